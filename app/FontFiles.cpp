/*
 * Asks fontconfig for four faces, then fills each gap from another face or a bundled file.
 * loadConfig supplies the configuration, match answers with a path only for the family asked for,
 * and findFontFiles combines the answers. A failed configuration is just a note, since the bundled
 * fonts may still do. The result has all four paths or none.
 */
#include "app/FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <system_error>

namespace kd::app {

namespace {

struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// Family names are compared without regard to case, as their spelling may vary between font and
// request.
bool sameName(const char* a, const char* b) {
    return FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(a), reinterpret_cast<const FcChar8*>(b)) == 0;
}

// The file of `family` at `weight`, or empty when fontconfig would only offer another family (it
// always answers with something).
std::string match(FcConfig* config, const char* family, int weight) {
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return {};
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions must run before FcFontMatch: the first applies the configuration's rules,
    // the second fills in the properties still unset.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr found(FcFontMatch(config, pattern.get(), &result));
    if (!found || result != FcResultMatch) return {};
    bool familyMatches = false;
    FcChar8* name = nullptr;
    // A font can list several family names, for instance one per language, so a hit on any of them
    // counts.
    for (int i = 0; FcPatternGetString(found.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i)
        familyMatches = familyMatches || sameName(reinterpret_cast<const char*>(name), family);
    FcChar8* file = nullptr;
    if (!familyMatches || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
    std::error_code ec;
    // The string belongs to the `found` pattern, so it is copied before that pattern is freed on
    // return.
    const std::string path = reinterpret_cast<const char*>(file);
    // Fontconfig may answer from its cache, so the file is checked on disk before it is accepted.
    return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

ConfigPtr loadConfig(const FontSearch& search, std::string& error) {
    if (!search.fontconfigFile) {
        ConfigPtr c(FcInitLoadConfigAndFonts());
        if (!c) error = "fontconfig cannot read the system's font configuration";
        return c;
    }
    // An own configuration starts empty, so only what the given file brings in can match, whatever
    // fonts the machine has.
    ConfigPtr c(FcConfigCreate());
    const std::string file = search.fontconfigFile->string();
    // FcTrue makes a missing file an error. Parsing only collects the settings; FcConfigBuildFonts
    // then scans the font directories, and without it there would be no fonts to match.
    if (!c || !FcConfigParseAndLoad(c.get(), reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue) ||
        !FcConfigBuildFonts(c.get())) {
        error = "fontconfig cannot read " + file;
        return nullptr;
    }
    return c;
}

}  // namespace

FontChoice findFontFiles(const FontSearch& search) {
    FontChoice out;
    FontFiles f;
    std::string configError;
    // Four separate queries, so one family or weight may be missing while the others are found.
    // The configuration can go after this block because match returns copies.
    if (ConfigPtr config = loadConfig(search, configError)) {
        f.caption = match(config.get(), "League Spartan", FC_WEIGHT_SEMIBOLD);
        f.captionBold = match(config.get(), "League Spartan", FC_WEIGHT_EXTRABOLD);
        f.body = match(config.get(), "DejaVu Sans", FC_WEIGHT_REGULAR);
        f.bodyBold = match(config.get(), "DejaVu Sans", FC_WEIGHT_BOLD);
    } else {
        out.notes.push_back(configError);
    }

    // The bundled faces stand in for what the system lacks.
    const std::filesystem::path bundled = search.dataRoot / "fonts";
    std::error_code ec;
    auto bundledFile = [&](const char* name) {
        const std::filesystem::path p = bundled / name;
        return std::filesystem::is_regular_file(p, ec) ? p.string() : std::string();
    };
    // What fontconfig found, before any face borrows from another.
    const FontFiles system = f;
    // For each face: the other weight of its family, then the nearest face of the other family,
    // then the bundled face.
    struct Face {
        // `file` points into `f`, which the loop fills, while `borrow` points into the untouched
        // snapshot, so the order of the faces does not affect what each one borrows.
        std::string* file;
        const char* what;
        const std::string* borrow[3];
        const char* bundledName;
    };
    const Face faces[] = {
        {&f.caption, "caption", {&system.captionBold, &system.bodyBold, &system.body}, "DejaVuSans-Bold.ttf"},
        {&f.captionBold,
         "bold caption",
         {&system.caption, &system.bodyBold, &system.body},
         "DejaVuSans-Bold.ttf"},
        {&f.body, "text", {&system.bodyBold, &system.caption, &system.captionBold}, "DejaVuSans.ttf"},
        {&f.bodyBold,
         "bold text",
         {&system.body, &system.captionBold, &system.caption},
         "DejaVuSans-Bold.ttf"},
    };
    for (const Face& face : faces) {
        if (!face.file->empty()) continue;
        std::string from;
        // The first non-empty candidate wins. If only the regular text face was found, caption
        // passes over captionBold and bodyBold and takes body.
        for (const std::string* b : face.borrow)
            if (from.empty()) from = *b;
        if (from.empty()) from = bundledFile(face.bundledName);
        // A bold face settles for the bundled regular file when the bold one is absent; for the
        // text face this repeats the same lookup.
        if (from.empty()) from = bundledFile("DejaVuSans.ttf");
        if (from.empty()) continue;
        *face.file = from;
        out.notes.push_back(std::string("Font for ") + face.what + " not found by fontconfig; using " + from);
    }
    // One system face is enough to fill all four, so this is reached only when fontconfig found
    // none and the bundled files leave a gap. The notes gathered so far are still returned.
    if (f.caption.empty() || f.captionBold.empty() || f.body.empty() || f.bodyBold.empty()) {
        out.error = "no font found: fontconfig finds neither League Spartan nor DejaVu Sans, and " +
                    bundled.string() + " has none (install fonts-league-spartan and fonts-dejavu-core)";
        return out;
    }
    out.files = f;
    return out;
}

}  // namespace kd::app
