/*
 * Turns the program's arguments into an Options value or a single error line, and writes the help
 * from the same option table. Parsing runs in three stages: CLI11 splits the words and collects
 * raw text, a loop over the table checks and converts the values, and a last chain refuses
 * combinations that contradict each other. A fault in one stage keeps the later ones from running,
 * and the options may then be half filled, so a caller has to look at the result's error first.
 * The path helpers at the end derive the names of extra pictures from the screenshot's own.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "game/services/ServiceSettings.h"
#include "kickduel/Version.h"

namespace kd::app {

namespace {

// The headings --help shows the options under: the player's first.
enum class Group { Player, Automation, Services };

// One row of the option table, read both by parseCommandLine to register the option and by
// helpText to print it. A row alone does not give an option an effect: the parser picks the target
// field by comparing the name, so a new row also needs its branch there, or its value is accepted
// and dropped.
struct OptionInfo {
    std::string_view name;
    const char* valueName;  // nullptr: a switch without a value
    const char* help;
    bool repeatable = false;  // every value is kept, in order (else the last one counts)
    Group group = Group::Player;
    const char* shortName = nullptr;  // "-h"
};

constexpr Group kAuto = Group::Automation;
constexpr Group kServices = Group::Services;

// The order of the rows counts twice: helpText prints them in this order within a group, and
// parseCommandLine checks values in it, so of two bad values the one whose row comes first is
// reported.
constexpr OptionInfo kOptions[] = {
    {"--help", nullptr, "show this help and exit", false, Group::Player, "-h"},
    {"--version", nullptr, "show the version and exit", false, Group::Player, "-V"},
    {"--fullscreen", nullptr, "start on the whole screen (F11 or Alt+Enter switch back and forth)"},
    {"--window", "WxH", "open the window W by H pixels (e.g. 720x1280 for an upright one)"},
    {"--size", "WxH", "the same as --window"},
    {"--quality", "low|medium|high|auto",
     "how finely to draw, for this run (default: the settings page's choice; auto picks for the display)"},
    {"--prefer-reduced-motion", "on|off",
     "what the system says of motion: reduced motion is on by default with on, until the settings choose "
     "(the page passes the browser's prefers-reduced-motion)"},
    {"--data-dir", "DIR",
     "keep everything the game writes (progress, settings, window, log, caches) in DIR instead of the "
     "XDG folders (~/.local/share/kickduel and the like)"},
    {"--progress", nullptr, "print the stored progress, one 'key = value' per line, and exit"},
    {"--reset-progress", nullptr, "remove the stored progress (asks for --yes)"},
    {"--yes", nullptr, "confirm --reset-progress"},
    {"--no-lock", nullptr,
     "start even where the data directory cannot be locked (another kickduel on it may then undo this "
     "one's progress: at your own risk)"},
    {"--headless", nullptr, "play without a window (with --autoplay or --replay)", false, kAuto},
    {"--autoplay", nullptr, "let the game tap for the player", false, kAuto},
    {"--weak-kicks", nullptr,
     "with --autoplay: the bot taps the meter far from its centre and buys nothing, so it loses its "
     "first matches (to photograph the fail screen)",
     false, kAuto},
    {"--matches", "N", "with --headless --autoplay: play N matches", false, kAuto},
    {"--seed", "S", "seed the random generator with S (0 to 4294967295)", false, kAuto},
    {"--scene", "NAME",
     "start at the scene NAME instead of the start scene (e.g. Levelentry: the stored level)", false, kAuto},
    {"--screenshot", "FILE", "render the frames given by --frames, save the last one as a PNG and exit",
     false, kAuto},
    {"--frames", "N", "stop after N frames (with --screenshot: N steps of 1/60 s; default 60)", false, kAuto},
    {"--shots", "LIST",
     "with --screenshot, also photograph these frames (e.g. 300,900-1200/10) as FILE-<frame>.png", false,
     kAuto},
    {"--moment-shots", nullptr,
     "with --screenshot, also photograph each match's key moments (each kind of kick: its wind-up, "
     "impact and the reaction; the knock-out, the victory, the result) as FILE-<frame>-<moment>.png",
     false, kAuto},
    {"--click", "F:X,Y",
     "at frame F, click the window at pixel X,Y, as the mouse would (repeatable; reports what it did)", true,
     kAuto},
    {"--key", "F:NAME",
     "at frame F, press the key NAME (Space, Return, Escape, Tab, Up, Down, Left, Right, F11; Alt+ or "
     "Shift+ before it for a chord), as the keyboard would (repeatable)",
     true, kAuto},
    {"--pad", "F:BUTTON",
     "at frame F, press BUTTON (a, b, dpup, dpdown, dpleft, dpright, start) on a virtual game "
     "controller; attach and detach plug it in and pull it out (repeatable)",
     true, kAuto},
    {"--unfocus", "F:N", "at frame F, the window loses the focus for N frames (the game pauses meanwhile)",
     false, kAuto},
    {"--record", "FILE", "write the seed, the options and every input of this run to FILE, to replay it",
     false, kAuto},
    {"--replay", "FILE", "play the run recorded in FILE again, in the window or with --headless", false,
     kAuto},
    {"--frame-report", nullptr,
     "print when the first frame was shown and, at the end, how long frames took (headless: game time)",
     false, kAuto},
    {"--data-root", "DIR",
     "read the game's own files (tables, sounds, catalogue) from DIR (default: found beside the program "
     "or in the XDG data folders; also $KICKDUEL_DATA_ROOT)",
     false, kAuto},
    {"--catalogue", "URL",
     "read the cross-promotion catalogue from URL (https, or a local file; default: the bundled one)", false,
     kServices},
    {"--ca-file", "FILE", "trust the certificate authorities in FILE for HTTPS", false, kServices},
    {"--ad-unit", "ID", "the rewarded ad unit identifier", false, kServices},
    {"--package", "ID", "the app's package identifier (its store page)", false, kServices},
    {"--test-device", "ID", "the test device named in test ad requests", false, kServices},
    {"--test-ads", "on|off", "mark ad requests as test requests (default: on)", false, kServices},
};

template <class T>
bool parseNumber(std::string_view text, T& out) {
    // Succeeds only when the whole text is the number. from_chars skips no blanks and takes no
    // plus sign, and reports a value that does not fit T. On "12x" it stops at the x, so p is not
    // the end and the result is false, though out already holds 12.
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// A value as it is named in an error line: control characters shown as '?', so the line stays one.
std::string inQuotes(std::string_view v) {
    std::string shown(v);
    // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative there,
    // thus below 0x20, and would turn into question marks.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return "'" + shown + "'";
}

// Frame numbers: "300", "900-1200" (every frame), "900-1200/10" (every tenth), comma-separated.
// Sorted and without repeats; false for a bad item or for more frames than a run should write.
bool parseFrameList(std::string_view text, std::vector<int>& out) {
    constexpr std::size_t kMostShots = 10000;
    out.clear();
    while (!text.empty()) {
        const auto comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        // Cutting the item off before it is checked lets the loop end when the text runs out. An
        // empty item, as in ",300", fails in parseNumber below.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        int step = 1;
        if (const auto slash = item.find('/'); slash != std::string_view::npos) {
            // A step of 0 would keep the loop below on the same frame, and a negative one would
            // walk away from its end.
            if (!parseNumber(item.substr(slash + 1), step) || step < 1) return false;
            item = item.substr(0, slash);
        }
        int first = 0, last = 0;
        // A leading minus is read as a range with an empty start, so "-5" fails here on the empty
        // first number.
        if (const auto dash = item.find('-'); dash != std::string_view::npos) {
            if (!parseNumber(item.substr(0, dash), first) || !parseNumber(item.substr(dash + 1), last))
                return false;
        } else if (!parseNumber(item, first)) {
            return false;
        } else {
            last = first;
        }
        if (first < 1 || last < first) return false;
        // The end is included only when a step lands on it: 900-1200/10 gives 31 frames up to
        // 1200, while 1-10/4 gives 1, 5 and 9.
        for (long f = first; f <= last; f += step) {
            out.push_back(static_cast<int>(f));
            // Checked while filling, so a range like 1-2000000000 stops after 10001 entries and
            // does not fill the memory first. Repeated frames count towards the limit, as they are
            // removed only afterwards.
            if (out.size() > kMostShots) return false;
        }
    }
    // std::unique drops only neighbouring repeats, so the sort has to come first. parseCommandLine
    // also relies on the order when it takes the last entry as the highest frame.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return !out.empty();
}

// "F:REST" with F a whole number from 1; false when the frame part is not one.
bool splitFrame(std::string_view value, int& frame, std::string_view& rest) {
    // Splits at the first colon; any later one stays in the rest. The rest is a view into value
    // and must not outlive it. On failure it is left untouched, which callers use by starting from
    // an empty view.
    const auto colon = value.find(':');
    if (colon == std::string_view::npos || !parseNumber(value.substr(0, colon), frame) || frame < 1)
        return false;
    rest = value.substr(colon + 1);
    return true;
}

bool listed(const std::vector<std::string>& names, std::string_view name) {
    // The comparison is exact, case included: "space" is not "Space".
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}

}  // namespace

const std::vector<std::string>& keyNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The error line for --key spells the same names out by hand and has to follow a change
    // made here.
    static const std::vector<std::string> names = {"Space", "Return", "Escape", "Tab", "Up",
                                                   "Down",  "Left",   "Right",  "F11"};
    return names;
}

const std::vector<std::string>& padButtonNames() {
    // attach and detach stand among the buttons so that one lookup accepts both presses and
    // plugging. The error line for --pad repeats this list as text.
    static const std::vector<std::string> names = {"a",    "b",      "x",      "y",       "back",   "start",
                                                   "dpup", "dpdown", "dpleft", "dpright", "attach", "detach"};
    return names;
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    auto fail = [&](std::string line) {
        // Only the first fault is kept. Code below can therefore call fail again without hiding
        // the more precise line that came before it.
        if (r.error.empty()) r.error = std::move(line);
    };

    // CLI11 reads the words: both "--name value" and "--name=value", switches, repeats. Values are
    // taken as text and checked below, so each fault gets the game's own line.
    CLI::App cli("kickduel", "kickduel");
    // Called without arguments, this removes CLI11's built-in help flag. Otherwise its --help
    // would clash with the one registered from the table.
    cli.set_help_flag();
    // Unknown words are collected for remaining() and do not throw, so they can be reported below
    // in the game's own wording.
    cli.allow_extras(true);
    std::vector<std::pair<const OptionInfo*, CLI::Option*>> registered;
    for (const OptionInfo& info : kOptions) {
        // CLI11 takes both spellings in one comma-separated string, so the row for help registers
        // as "-h,--help".
        const std::string name = info.shortName ? std::string(info.shortName) + "," + std::string(info.name)
                                                : std::string(info.name);
        // A value is optional to CLI11 (0 to 1), so that a missing one reaches the check below.
        // Without extra arguments an option cannot swallow the words after its value. Switches
        // refuse the "--name=value" form, which raises the ArgumentMismatch caught below.
        CLI::Option* opt = info.valueName ? cli.add_option(name)->expected(0, 1)->allow_extra_args(false)
                                          : cli.add_flag(name)->disable_flag_override();
        // By default CLI11 throws when an option with a value is repeated. Keeping all the values
        // lets the table decide whether the last one or the whole list counts.
        opt->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        registered.emplace_back(&info, opt);
    }
    // Arguments in the order given, for CLI11 (which reads them from the back).
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        // CLI11 uses up the vector it is given. It gets the reversed copy, while args stays whole
        // for the searches below that look at the words as they were typed.
        cli.parse(reversed);
    } catch (const CLI::ArgumentMismatch&) {
        // The only mismatch left to CLI11 is a value given to a switch.
        for (const std::string& a : args)
            for (const OptionInfo& info : kOptions)
                if (!info.valueName && a.rfind(std::string(info.name) + "=", 0) == 0)
                    fail("kickduel: " + std::string(info.name) + " takes no value");
        // A fallback for a mismatch that the search above could not tie to a switch. When the
        // search found one, fail has already kept that line and ignores this.
        fail("kickduel: a switch was given a value (see --help)");
        return r;
    } catch (const CLI::ParseError& e) {
        fail(std::string("kickduel: ") + e.what() + " (see --help)");
        return r;
    }
    if (const auto extra = cli.remaining(); !extra.empty()) {
        const std::string& first = extra.front();
        // Only the part before the equals sign is named, so "--colour=red" is reported as
        // '--colour'. Without an equals sign find returns npos and substr keeps the whole word.
        const std::string name = first.substr(0, first.find('='));
        if (first.rfind("-", 0) == 0)
            fail("kickduel: unknown option " + inQuotes(name) + " (see --help)");
        else
            fail("kickduel: unexpected argument " + inQuotes(first) + " (see --help)");
        return r;
    }

    // Each given value, option by option, in the order of the table.
    for (const auto& [info, opt] : registered) {
        // Stops at the first option with a fault, since later messages would be dropped by fail
        // anyway.
        if (!r.ok()) break;
        // An option that was not given leaves its field in Options at the default.
        if (opt->count() == 0) continue;
        const std::string name(info->name);
        // A switch can only turn its field on, so giving it twice is the same as giving it once.
        if (!info->valueName) {
            if (name == "--help")
                o.help = true;
            else if (name == "--version")
                o.version = true;
            else if (name == "--progress")
                o.progress = true;
            else if (name == "--reset-progress")
                o.resetProgress = true;
            else if (name == "--yes")
                o.yes = true;
            else if (name == "--no-lock")
                o.noLock = true;
            else if (name == "--headless")
                o.headless = true;
            else if (name == "--autoplay")
                o.autoplay = true;
            else if (name == "--weak-kicks")
                o.weakKicks = true;
            else if (name == "--moment-shots")
                o.momentShots = true;
            else if (name == "--fullscreen")
                o.fullscreen = true;
            else if (name == "--frame-report")
                o.frameReport = true;
            continue;
        }
        const std::vector<std::string>& given = opt->results();
        // CLI11 gives an empty value both for "--name" with nothing after it and for "--name=" or
        // "--name ''"; the words themselves tell which.
        bool missing = given.size() < opt->count();
        for (const std::string& v : given) missing = missing || v.empty();
        if (missing) {
            bool saidEmpty = false;
            // For the words "--scene" and "" the second one is empty, so the message adds that an
            // empty value will not do. A lone "--scene" at the end gets the plain message.
            for (std::size_t i = 0; i < args.size(); ++i)
                saidEmpty = saidEmpty || args[i] == name + "=" ||
                            (args[i] == name && i + 1 < args.size() && args[i + 1].empty());
            fail("kickduel: " + name + " needs a value " + info->valueName +
                 (saidEmpty ? ", not an empty one" : ""));
            break;
        }
        // A later value overrides an earlier one, except for the repeatable options.
        const std::vector<std::string> values =
            info->repeatable ? given : std::vector<std::string>{given.back()};

        for (const std::string& value : values) {
            // Writes the target only after the check, so "0", "-3" or "5x" leave it as it was and
            // record the error.
            auto positive = [&](int& target) {
                int n = 0;
                if (!parseNumber(value, n) || n < 1)
                    fail("kickduel: " + name + " needs a whole number of at least 1, not " + inQuotes(value));
                else
                    target = n;
            };
            if (name == "--data-dir")
                o.dataDir = std::filesystem::path(value);
            else if (name == "--data-root")
                o.dataRoot = std::filesystem::path(value);
            else if (name == "--screenshot")
                o.screenshot = std::filesystem::path(value);
            else if (name == "--frames")
                positive(o.frames);
            else if (name == "--matches") {
                // The count goes through a local so that matches stays unset when the text is bad;
                // the checks further down read a set value as the option having been given.
                int n = 0;
                positive(n);
                if (r.ok()) o.matches = n;
            } else if (name == "--seed") {
                // The unsigned 32-bit type does the range check: parseNumber refuses both "-1" and
                // "4294967296" without a comparison here.
                std::uint32_t s = 0;
                if (!parseNumber(value, s))
                    fail("kickduel: --seed needs a whole number from 0 to 4294967295, not " +
                         inQuotes(value));
                else
                    o.seed = s;
            } else if (name == "--shots") {
                if (!parseFrameList(value, o.shots))
                    fail(
                        "kickduel: --shots needs frame numbers from 1 like 300,900-1200/10 (at most 10000), "
                        "not " +
                        inQuotes(value));
            } else if (name == "--window" || name == "--size") {
                WindowSize w;
                // Splits at the first x: "720x1280" gives 720 and 1280, while "1x2x3" leaves "2x3"
                // as the height and fails. Both spellings fill the same field, and --size comes
                // later in the table, so it wins over --window whatever their order on the command
                // line.
                const auto x = value.find('x');
                const std::string_view v = value;
                if (x == std::string::npos || !parseNumber(v.substr(0, x), w.width) ||
                    !parseNumber(v.substr(x + 1), w.height) || w.width < kMinWindowSide ||
                    w.height < kMinWindowSide || w.width > kMaxWindowSide || w.height > kMaxWindowSide)
                    fail("kickduel: " + name + " needs WIDTHxHEIGHT with whole numbers from " +
                         std::to_string(kMinWindowSide) + " to " + std::to_string(kMaxWindowSide) + ", not " +
                         inQuotes(value));
                else
                    o.window = w;
            } else if (name == "--ca-file")
                o.caFile = std::filesystem::path(value);
            else if (name == "--catalogue") {
                std::string why;
                // On failure, why carries the reason that the error line puts in brackets after
                // the value.
                if (auto address = catalogueAddress(value, why))
                    o.catalogue = std::move(*address);
                else
                    fail("kickduel: --catalogue needs an https address or a local file, not " +
                         inQuotes(value) + " (" + why + ")");
            } else if (name == "--ad-unit")
                o.adUnit = value;
            else if (name == "--package")
                o.package = value;
            else if (name == "--test-device")
                o.testDevice = value;
            else if (name == "--scene")
                o.scene = value;
            else if (name == "--click") {
                ScriptedClick c;
                std::string_view rest;
                // When no frame could be read, rest is still empty, so the comma search is
                // harmless and the test below ends at its first term. "90:640,360" gives frame 90,
                // x 640 and y 360; no upper bound for the pixel is checked here.
                const bool framed = splitFrame(value, c.frame, rest);
                const auto comma = rest.find(',');
                if (!framed || comma == std::string_view::npos || !parseNumber(rest.substr(0, comma), c.x) ||
                    c.x < 0 || !parseNumber(rest.substr(comma + 1), c.y) || c.y < 0)
                    fail("kickduel: --click needs FRAME:X,Y with whole numbers (frame from 1), not " +
                         inQuotes(value));
                else
                    o.clicks.push_back(c);
            } else if (name == "--key") {
                ScriptedKey k;
                std::string_view rest;
                std::string_view key;
                if (splitFrame(value, k.frame, rest)) {
                    key = rest;
                    // The prefixes come off in this order, once each: "Alt+Shift+Tab" leaves "Tab"
                    // and passes, while "Shift+Alt+Tab" leaves "Alt+Tab" and is refused. If the
                    // frame was bad, key stays empty and the test below fails.
                    for (std::string_view chord : {"Alt+", "Shift+"})
                        if (key.rfind(chord, 0) == 0) key.remove_prefix(chord.size());
                }
                if (key.empty() || !listed(keyNames(), key))
                    fail(
                        "kickduel: --key needs FRAME:NAME (frame from 1; NAME one of Space, Return, Escape, "
                        "Tab, "
                        "Up, Down, Left, Right, F11, maybe after Alt+ or Shift+), not " +
                        inQuotes(value));
                else {
                    // The name is stored with its chord prefix; the stripped key served only for
                    // the lookup.
                    k.name = std::string(rest);
                    o.keys.push_back(k);
                }
            } else if (name == "--pad") {
                ScriptedPad p;
                std::string_view rest;
                if (!splitFrame(value, p.frame, rest) || !listed(padButtonNames(), rest))
                    fail(
                        "kickduel: --pad needs FRAME:BUTTON (frame from 1; BUTTON one of a, b, x, y, back, "
                        "start, "
                        "dpup, dpdown, dpleft, dpright, attach, detach), not " +
                        inQuotes(value));
                else {
                    p.button = std::string(rest);
                    o.pads.push_back(p);
                }
            } else if (name == "--unfocus") {
                ScriptedUnfocus u;
                std::string_view rest;
                // "120:30" means frame 120 for 30 frames. A length of 0 is refused, as is a frame
                // of 0 by splitFrame.
                if (!splitFrame(value, u.frame, rest) || !parseNumber(rest, u.frames) || u.frames < 1)
                    fail("kickduel: --unfocus needs FRAME:FRAMES with whole numbers from 1, not " +
                         inQuotes(value));
                else
                    o.unfocus = u;
            } else if (name == "--record")
                o.record = std::filesystem::path(value);
            else if (name == "--replay")
                o.replay = std::filesystem::path(value);
            else if (name == "--quality") {
                if (const auto q = parseQualityChoice(value))
                    o.quality = *q;
                else
                    fail("kickduel: --quality needs low, medium, high or auto, not " + inQuotes(value));
            } else if (name == "--prefer-reduced-motion") {
                if (value == "on" || value == "off")
                    o.prefersReducedMotion = value == "on";
                else
                    fail("kickduel: --prefer-reduced-motion needs on or off, not " + inQuotes(value));
            } else if (name == "--test-ads") {
                if (value == "on")
                    o.testAds = true;
                else if (value == "off")
                    o.testAds = false;
                else
                    fail("kickduel: --test-ads needs on or off, not " + inQuotes(value));
            }
        }
    }
    // Help and version skip the checks on combinations, so "--help --yes" still shows the help. A
    // malformed value has been reported before this point and wins over both.
    if (!r.ok() || o.help || o.version) return r;

    // Combinations that cannot mean what was asked.
    const bool scriptedWindowInput = !o.keys.empty() || !o.pads.empty() || o.unfocus.has_value();
    // The first rule that matches gives the message, so the order decides when several are broken.
    // For --shots the last entry is the highest, as the list is sorted: 300,1200 with --frames 600
    // is refused because 1200 lies past 600. A frame count of 0 stands for not given, which
    // --frames itself cannot produce.
    if (o.yes && !o.resetProgress)
        fail("kickduel: --yes only confirms --reset-progress");
    else if (o.progress && o.resetProgress)
        fail("kickduel: --progress and --reset-progress do not go together");
    else if (o.headless && o.screenshot)
        fail("kickduel: --screenshot needs a window; it does not go with --headless");
    else if (o.headless && o.quality)
        fail("kickduel: --quality is about drawing; it does not go with --headless");
    else if (!o.shots.empty() && !o.screenshot)
        fail("kickduel: --shots goes with --screenshot (it names the pictures)");
    else if (o.momentShots && !o.screenshot)
        fail("kickduel: --moment-shots goes with --screenshot (it names the pictures)");
    else if (!o.shots.empty() && o.frames > 0 && o.shots.back() > o.frames)
        fail("kickduel: --shots asks for frame " + std::to_string(o.shots.back()) + ", past --frames " +
             std::to_string(o.frames));
    else if (o.headless && (o.fullscreen || o.window))
        fail("kickduel: --fullscreen and --window need a window; they do not go with --headless");
    else if (o.headless && (scriptedWindowInput || !o.clicks.empty()))
        fail("kickduel: --click, --key, --pad and --unfocus need a window; they do not go with --headless");
    else if (o.matches && !o.headless)
        fail("kickduel: --matches goes with --headless --autoplay");
    else if (o.weakKicks && !o.autoplay)
        fail("kickduel: --weak-kicks goes with --autoplay (it says how the bot plays)");
    else if (o.record && o.replay)
        fail("kickduel: --record and --replay do not go together");
    else if (o.replay && (o.autoplay || o.seed || o.scene || o.matches || !o.clicks.empty() ||
                          !o.keys.empty() || !o.pads.empty()))
        fail(
            "kickduel: --replay plays the recorded seed, start and input; it does not go with --autoplay, "
            "--seed, --scene, --matches, --click, --key or --pad");
    else if (o.replay && (o.progress || o.resetProgress))
        fail("kickduel: --replay does not go with --progress or --reset-progress");
    // Fills in the length only once the combinations have passed, so a default is never compared
    // with the shots. With --shots 300,900 and no --frames the run lasts 900 frames, just enough
    // for the last picture.
    if (r.ok() && o.screenshot && o.frames == 0)
        o.frames = o.shots.empty() ? kDefaultScreenshotFrames : o.shots.back();
    return r;
}

ParseResult parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to leave out the program's name; with an argc of 0 the list is simply empty.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseCommandLine(args);
}

namespace {

// `text` in lines of at most 80 columns, the first after `first` (padded to the help column when
// shorter), the others indented to that column.
std::string wrapped(const std::string& first, std::string_view text) {
    constexpr std::size_t kWidth = 80, kColumn = 24;
    std::string out = first, line;
    // At least two spaces must separate the option from its help. A left part of 22 characters
    // still shares the line, and one of 23 gets a line of its own.
    if (out.size() + 2 > kColumn) {
        out += "\n";
        line.assign(kColumn, ' ');
    } else {
        line = out + std::string(kColumn - out.size(), ' ');
        // The left part has moved into line, which is added to out later; keeping it here as well
        // would print it twice.
        out.clear();
    }
    std::size_t used = kColumn;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
        // With 70 columns used, a word of 9 ends at exactly 80 and stays, and one of 10 moves
        // down. The first condition says that the line already holds a word: a word too long for
        // any line is then put on its own and runs over, with no blank line before it.
        if (used > kColumn && used + 1 + word.size() > kWidth) {
            out += line + "\n";
            line.assign(kColumn, ' ');
            used = kColumn;
        }
        if (used > kColumn) {
            line += ' ';
            ++used;
        }
        line += word;
        used += word.size();
    }
    // The loop adds a line to out only when the next one begins, so the last is still pending
    // here.
    return out + line + "\n";
}

}  // namespace

std::string helpText() {
    std::string out =
        "Usage: kickduel [OPTION]...\n"
        "A turn-based kick-fighting game. Tap (click, touch, Space or Enter) to kick\n"
        "when the pin is near the centre. Arrows and Tab move between buttons, Enter\n"
        "presses one, Esc goes back or pauses, Esc twice on the menu quits; F11 or\n"
        "Alt+Enter switch fullscreen. A game controller works too: A kicks and\n"
        "presses, B goes back.\n";
    const std::pair<Group, const char*> headings[] = {
        {Group::Player, "Options:"},
        {Group::Automation, "Automated play, pictures and recordings (for testing):"},
        {Group::Services, "Outside services (the cross-promotion catalogue, ads, the store):"},
    };
    // The headings set the order of the sections. An option whose group had no heading here would
    // not be printed at all.
    for (const auto& [group, heading] : headings) {
        out += std::string("\n") + heading + "\n";
        for (const auto& s : kOptions) {
            if (s.group != group) continue;
            // For --window this builds "  --window WxH", 14 characters, which wrapped pads with 10
            // spaces up to the help column.
            std::string left = "  ";
            if (s.shortName) left += std::string(s.shortName) + ", ";
            left += std::string(s.name);
            if (s.valueName) left += std::string(" ") + s.valueName;
            out += wrapped(left, s.help);
        }
    }
    out +=
        "\nFiles: progress in $XDG_DATA_HOME/kickduel (~/.local/share/kickduel), the\n"
        "log and the window's place in $XDG_STATE_HOME/kickduel, settings.json in\n"
        "$XDG_CONFIG_HOME/kickduel, the shader cache in $XDG_CACHE_HOME/kickduel.\n"
        "Environment: KICKDUEL_DATA_ROOT names the folder of the game's own files.\n"
        "\nExit status: 0 on success, 1 when the game cannot run (no display, no\n"
        "OpenGL 3.3, no game data, a file that cannot be written or read), 2 for a bad\n"
        "command line or an unconfirmed reset, 3 when a replay parts from its\n"
        "recording, 4 when another kickduel uses the same folders.\n";
    return out;
}

std::filesystem::path shotPath(const std::filesystem::path& screenshot, int frame) {
    char number[16];
    // Zero padding keeps the files in frame order when sorted by name, up to frame 99999. For
    // "out/run.png" and frame 300 the result is "out/run-00300.png"; the folder stays. The buffer
    // holds the dash and the longest int.
    std::snprintf(number, sizeof number, "-%05d", frame);
    std::filesystem::path out = screenshot;
    out.replace_filename(screenshot.stem().string() + number + screenshot.extension().string());
    return out;
}

std::filesystem::path momentShotPath(const std::filesystem::path& screenshot, int frame,
                                     const std::string& moment) {
    // Builds on shotPath, so a moment's picture sorts next to the plain one of its frame:
    // "run-00300.png" with the moment "win" becomes "run-00300-win.png". The moment goes into the
    // name unchanged.
    std::filesystem::path out = shotPath(screenshot, frame);
    out.replace_filename(out.stem().string() + "-" + moment + screenshot.extension().string());
    return out;
}

std::string versionText() {
    return std::string("kickduel ") + kVersion + "\n";
}

}  // namespace kd::app
