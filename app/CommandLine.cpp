#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <limits>
#include <string_view>

#ifndef KD_VERSION
#define KD_VERSION "0.0.0"
#endif

namespace kd::app {

namespace {

struct OptionInfo {
    std::string_view name;
    const char* valueName;  // nullptr: a switch without a value
    const char* help;
};

constexpr OptionInfo kOptions[] = {
    {"--help", nullptr, "show this help and exit"},
    {"--version", nullptr, "show the version and exit"},
    {"--data-dir", "DIR",
     "keep progress and the log in DIR (default: $XDG_DATA_HOME/kickduel or ~/.local/share/kickduel)"},
    {"--progress", nullptr, "print the stored progress, one 'key = value' per line, and exit"},
    {"--reset-progress", nullptr, "remove the stored progress (asks for --yes)"},
    {"--yes", nullptr, "confirm --reset-progress"},
    {"--screenshot", "FILE", "render the frames given by --frames, save the last one as a PNG and exit"},
    {"--frames", "N", "stop after N frames (with --screenshot: N steps of 1/60 s; default 60)"},
    {"--headless", nullptr, "play without a window"},
    {"--autoplay", nullptr, "let the game tap for the player"},
    {"--matches", "N", "with --headless --autoplay: play N matches"},
    {"--seed", "S", "seed the random generator with S (0 to 4294967295)"},
    {"--ca-file", "FILE", "trust the certificate authorities in FILE for HTTPS"},
    {"--catalogue", "URL", "read the cross-promotion catalogue from URL (https; default: the bundled one)"},
    {"--ad-unit", "ID", "the rewarded ad unit identifier"},
    {"--package", "ID", "the app's package identifier (its store page)"},
    {"--test-device", "ID", "the test device named in test ad requests"},
    {"--test-ads", "on|off", "mark ad requests as test requests (default: on)"},
    {"--scene", "NAME",
     "start at the scene NAME instead of the start scene (e.g. Levelentry: the stored level)"},
    {"--click", "F:X,Y",
     "at frame F, click the window at pixel X,Y, as the mouse would (repeatable; reports what it did)"},
    {"--record", "FILE", "write the seed, the options and every input of this run to FILE, to replay it"},
    {"--replay", "FILE", "play the run recorded in FILE again, in the window or with --headless"},
    {"--quality", "low|medium|high|auto",
     "how finely to draw, for this run (default: the settings page's choice; auto picks for the display)"},
    {"--frame-report", nullptr,
     "print when the first frame was shown and, at the end, how long frames took (headless: game time)"},
};

template <class T>
bool parseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

std::string inQuotes(std::string_view v) {
    std::string out;
    out.reserve(v.size() + 2);
    out += '\'';
    out += v;
    out += '\'';
    return out;
}

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    auto fail = [&](std::string line) {
        if (r.error.empty()) r.error = std::move(line);
    };

    for (std::size_t i = 0; i < args.size() && r.ok(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string> inlineValue;
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = std::string(arg.substr(eq + 1));
        }
        const OptionInfo* option = nullptr;
        for (const auto& s : kOptions)
            if (s.name == name) option = &s;
        if (!option) {
            if (arg.rfind("-", 0) == 0)
                fail("kickduel: unknown option " + inQuotes(name) + " (see --help)");
            else
                fail("kickduel: unexpected argument " + inQuotes(arg) + " (see --help)");
            break;
        }
        std::string value;
        if (option->valueName) {
            if (inlineValue)
                value = *inlineValue;
            else if (i + 1 < args.size())
                value = args[++i];
            else {
                fail("kickduel: " + std::string(name) + " needs a value " + option->valueName);
                break;
            }
            if (value.empty()) {
                fail("kickduel: " + std::string(name) + " needs a value " + option->valueName +
                     ", not an empty one");
                break;
            }
        } else if (inlineValue) {
            fail("kickduel: " + std::string(name) + " takes no value");
            break;
        }

        auto positive = [&](int& target) {
            int n = 0;
            if (!parseNumber(value, n) || n < 1)
                fail("kickduel: " + std::string(name) + " needs a whole number of at least 1, not " +
                     inQuotes(value));
            else
                target = n;
        };

        if (name == "--help")
            o.help = true;
        else if (name == "--version")
            o.version = true;
        else if (name == "--data-dir")
            o.dataDir = std::filesystem::path(value);
        else if (name == "--progress")
            o.progress = true;
        else if (name == "--reset-progress")
            o.resetProgress = true;
        else if (name == "--yes")
            o.yes = true;
        else if (name == "--screenshot")
            o.screenshot = std::filesystem::path(value);
        else if (name == "--frames")
            positive(o.frames);
        else if (name == "--headless")
            o.headless = true;
        else if (name == "--autoplay")
            o.autoplay = true;
        else if (name == "--matches") {
            int n = 0;
            positive(n);
            if (r.ok()) o.matches = n;
        } else if (name == "--seed") {
            std::uint32_t s = 0;
            if (!parseNumber(value, s))
                fail("kickduel: --seed needs a whole number from 0 to 4294967295, not " + inQuotes(value));
            else
                o.seed = s;
        } else if (name == "--ca-file")
            o.caFile = std::filesystem::path(value);
        else if (name == "--catalogue")
            o.catalogue = value;
        else if (name == "--ad-unit")
            o.adUnit = value;
        else if (name == "--package")
            o.package = value;
        else if (name == "--test-device")
            o.testDevice = value;
        else if (name == "--scene")
            o.scene = std::string(value);
        else if (name == "--click") {
            ScriptedClick c;
            const auto colon = value.find(':');
            const auto comma = value.find(',', colon == std::string_view::npos ? 0 : colon);
            if (colon == std::string_view::npos || comma == std::string_view::npos ||
                !parseNumber(value.substr(0, colon), c.frame) || c.frame < 1 ||
                !parseNumber(value.substr(colon + 1, comma - colon - 1), c.x) || c.x < 0 ||
                !parseNumber(value.substr(comma + 1), c.y) || c.y < 0)
                fail("kickduel: --click needs FRAME:X,Y with whole numbers (frame from 1), not " +
                     inQuotes(value));
            else
                o.clicks.push_back(c);
        } else if (name == "--record")
            o.record = std::filesystem::path(value);
        else if (name == "--replay")
            o.replay = std::filesystem::path(value);
        else if (name == "--quality") {
            if (const auto q = parseQualityChoice(value))
                o.quality = *q;
            else
                fail("kickduel: --quality needs low, medium, high or auto, not " + inQuotes(value));
        } else if (name == "--frame-report")
            o.frameReport = true;
        else if (name == "--test-ads") {
            if (value == "on")
                o.testAds = true;
            else if (value == "off")
                o.testAds = false;
            else
                fail("kickduel: --test-ads needs on or off, not " + inQuotes(value));
        }
    }
    if (!r.ok() || o.help || o.version) return r;

    // Combinations that cannot mean what was asked.
    if (o.yes && !o.resetProgress)
        fail("kickduel: --yes only confirms --reset-progress");
    else if (o.progress && o.resetProgress)
        fail("kickduel: --progress and --reset-progress do not go together");
    else if (o.headless && o.screenshot)
        fail("kickduel: --screenshot needs a window; it does not go with --headless");
    else if (o.headless && o.quality)
        fail("kickduel: --quality is about drawing; it does not go with --headless");
    else if (o.matches && !o.headless)
        fail("kickduel: --matches goes with --headless --autoplay");
    else if (o.record && o.replay)
        fail("kickduel: --record and --replay do not go together");
    else if (o.replay && (o.autoplay || o.seed || o.scene || o.matches || !o.clicks.empty()))
        fail(
            "kickduel: --replay plays the recorded seed, start and input; it does not go with --autoplay, "
            "--seed, --scene, --matches or --click");
    else if (o.replay && (o.progress || o.resetProgress))
        fail("kickduel: --replay does not go with --progress or --reset-progress");
    if (r.ok() && o.screenshot && o.frames == 0) o.frames = kDefaultScreenshotFrames;
    return r;
}

ParseResult parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseCommandLine(args);
}

std::string helpText() {
    std::string out =
        "Usage: kickduel [OPTION]...\n"
        "A turn-based kick-fighting game. Tap (click, touch or Space) to kick when the pin is centred.\n\n"
        "Options:\n";
    for (const auto& s : kOptions) {
        std::string left = "  " + std::string(s.name);
        if (s.valueName) left += std::string(" ") + s.valueName;
        if (left.size() < 22)
            left.resize(22, ' ');
        else
            left += "  ";
        out += left + s.help + "\n";
    }
    out +=
        "\nExit status: 0 on success, 1 when the game cannot run (no display, no OpenGL 3.3, a file that\n"
        "cannot be written), 2 for a bad command line or an unconfirmed reset.\n";
    return out;
}

std::string versionText() {
    return std::string("kickduel ") + KD_VERSION + "\n";
}

}  // namespace kd::app
