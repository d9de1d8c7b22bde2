/*
 * Turns the text of the themes file into a vector of arenas and checks it on the way. parseThemes
 * walks the document from the top, wraps each JSON object in a JsonFields that carries the file
 * name and a readable position, and hands each look to readLook, which in turn uses readSky and
 * readMaterial. Counts, scene names and duplicate look names are checked in parseThemes, key lists
 * and number ranges by the reader of the object concerned. MaterialLook::make is a separate step
 * that turns a parsed material into one for rendering.
 */
#include "content/data/ThemeTable.h"

#include <set>

#include "content/data/JsonFields.h"

namespace kd::content {

// The colour goes in through makeMaterial and the other seven fields are copied afterwards, so a
// field added to MaterialLook needs a line here as well as in readMaterial.
MaterialPtr MaterialLook::make() const {
    auto m = makeMaterial(color);
    m->emissive = emissive;
    m->pattern = pattern;
    m->patternColor = patternColor;
    m->patternScale = patternScale;
    m->patternGlow = patternGlow;
    m->rim = rim;
    m->unlit = unlit;
    return m;
}

namespace {

MaterialLook readMaterial(const JsonFields& f) {
    f.onlyThese(
        {"color", "emissive", "pattern", "patternColor", "patternScale", "patternGlow", "rim", "unlit"});
    MaterialLook m;
    m.color = f.colourAlpha("color");
    m.emissive = f.colour("emissive", glm::vec3(0.0f));
    // The chosen index is cast straight to the enum, so the names must stand in the order of the
    // MaterialPattern enumerators.
    m.pattern = static_cast<MaterialPattern>(
        f.choice("pattern", {"None", "Checker", "Stripes", "Rings", "Windows"}, 0));
    // Left out, the colour stays at the struct's opaque black.
    if (f.has("patternColor")) m.patternColor = f.colourAlpha("patternColor");
    m.patternScale = f.number("patternScale", 0.01f, 1000.0f, 1.0f);
    m.patternGlow = f.number("patternGlow", 0.0f, 1.0f, 0.0f);
    m.rim = f.number("rim", 0.0f, 1.0f, 1.0f);
    m.unlit = f.flag("unlit", false);
    return m;
}

SkyMaterial readSky(const JsonFields& f) {
    f.onlyThese({"top", "horizon", "ground", "exponent", "sunDirection", "sunColor", "sunSize"});
    SkyMaterial s;
    s.top = f.colour("top");
    s.horizon = f.colour("horizon");
    s.ground = f.colour("ground");
    s.exponent = f.number("exponent", 0.05f, 20.0f, 1.0f);
    // The direction is stored as written and not normalised; without the key the default of
    // SkyMaterial stays.
    if (f.has("sunDirection")) {
        const Json& d = f.array("sunDirection");
        if (d.size() != 3 || !d[0].is_number() || !d[1].is_number() || !d[2].is_number())
            f.fail("sunDirection", "expected three numbers [x, y, z] (all 0: no sun)");
        s.sunDirection = {d[0].get<float>(), d[1].get<float>(), d[2].get<float>()};
    }
    s.sunColor = f.colour("sunColor", s.sunColor);
    s.sunSize = f.number("sunSize", 0.0f, 1.0f, s.sunSize);
    return s;
}

ArenaLook readLook(const JsonFields& f, const std::string& file) {
    f.onlyThese({"name", "camera", "background", "light", "fill", "fillColor", "back", "sky", "fog",
                 "ambient", "rim", "materials", "enable"});
    ArenaLook look;
    look.name = f.text("name");
    look.clear = static_cast<CameraBackdrop>(f.choice("camera", {"Sky", "PlainColor"}));
    look.background = glm::vec4(f.colour("background"), 1.0f);
    look.light = f.number("light", 0.0f, 10.0f);
    // Passing the member itself as the fallback keeps the defaults in ArenaLook alone, such as
    // 0.38 here.
    look.fill = f.number("fill", 0.0f, 10.0f, look.fill);
    look.fillColor = f.colour("fillColor", look.fillColor);
    look.back = f.number("back", 0.0f, 10.0f, look.back);
    // An empty object counts like a missing key: look.sky stays unset.
    if (f.has("sky") && !f.object("sky").empty())
        look.sky = readSky(JsonFields(f.object("sky"), file, f.where() + ", sky"));
    look.fog = f.colour("fog");
    look.ambient = f.colour("ambient");
    look.rimStrength = f.number("rim", 0.0f, 2.0f, look.rimStrength);
    if (f.has("materials")) {
        const Json& mats = f.object("materials");
        for (auto it = mats.begin(); it != mats.end(); ++it)
            look.materials.emplace_back(
                it.key(),
                readMaterial(JsonFields(it.value(), file, f.where() + ", material \"" + it.key() + "\"")));
    }
    if (f.has("enable")) {
        const Json& list = f.array("enable");
        for (const Json& n : list) {
            if (!n.is_string() || n.get<std::string>().empty())
                f.fail("enable", "expected a list of decoration names");
            look.enable.push_back(n.get<std::string>());
        }
    }
    return look;
}

}  // namespace

std::vector<ArenaTheme> parseThemes(const std::string& text, const std::string& file) {
    const Json doc = parseJsonFile(text, file);
    const JsonFields top(doc, file, "top level");
    top.onlyThese({"arenas"});
    const Json& arenas = top.array("arenas");
    if (arenas.size() != kArenaCount)
        top.fail("arenas", "there are " + std::to_string(kArenaCount) + " arenas, not " +
                               std::to_string(arenas.size()));
    std::vector<ArenaTheme> out;
    for (std::size_t k = 0; k < arenas.size(); ++k) {
        // Positions count arenas from one and looks from zero: the first look of the first arena
        // is "arena 1 (Theme1), look 0".
        const std::string where = "arena " + std::to_string(k + 1);
        const JsonFields row(arenas[k], file, where);
        row.onlyThese({"scene", "name", "looks"});
        ArenaTheme t;
        t.scene = row.text("scene");
        // Position decides the scene: entry 0 must be Theme1 and entry 4 Theme5, so reordering the
        // arenas in the file is an error.
        if (t.scene != "Theme" + std::to_string(k + 1))
            row.fail("scene", "arena " + std::to_string(k + 1) + " is the scene \"Theme" +
                                  std::to_string(k + 1) + "\"");
        t.name = row.text("name");
        const Json& looks = row.array("looks");
        // This has to come before the loop, because looks[v] indexes a fixed array of
        // kLooksPerArena elements.
        if (looks.size() != kLooksPerArena)
            row.fail("looks", "an arena has " + std::to_string(kLooksPerArena) + " looks, not " +
                                  std::to_string(looks.size()));
        // A fresh set for each arena, so two arenas may share a look name but the looks of one may
        // not.
        std::set<std::string> names;
        for (std::size_t v = 0; v < looks.size(); ++v) {
            const JsonFields lf(looks[v], file, where + " (" + t.scene + "), look " + std::to_string(v));
            t.looks[v] = readLook(lf, file);
            if (!names.insert(t.looks[v].name).second)
                lf.fail("name", "\"" + t.looks[v].name + "\" is used twice");
        }
        out.push_back(std::move(t));
    }
    return out;
}

}  // namespace kd::content
