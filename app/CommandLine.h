#pragma once
// The command line of `kickduel`, read with CLI11; the values are checked here so that every fault
// gets the game's own one-line message. Plain C++ (no SDL) so it is tested headless.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderQuality.h"

namespace kd::app {

// A click the window gets at a given frame, as if from the mouse (scripted input).
struct ScriptedClick {
    int frame = 0;
    int x = 0;
    int y = 0;
};

// A key pressed and let go at a given frame, as if from the keyboard (scripted input). `name` is one
// of the keys the game answers to (see keyNames()), with "Alt+" or "Shift+" before it for a chord.
struct ScriptedKey {
    int frame = 0;
    std::string name;
};

// A game-controller button pressed and let go at a given frame on a virtual controller; the names
// "attach" and "detach" plug that controller in and pull it out.
struct ScriptedPad {
    int frame = 0;
    std::string button;
};

// The window loses the focus at `frame` and gets it back `frames` presented frames later.
struct ScriptedUnfocus {
    int frame = 0;
    int frames = 0;
};

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

struct Options {
    bool help = false;
    bool version = false;
    bool progress = false;       // print the stored progress and exit
    bool resetProgress = false;  // remove the stored progress (only with `yes`)
    bool yes = false;
    bool noLock = false;  // go on where the data directory cannot be locked
    bool headless = false;
    bool autoplay = false;
    bool weakKicks = false;  // --weak-kicks: the bot plays to lose
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> dataRoot;  // where the game's own files are (see DataRoot.h)
    std::optional<std::filesystem::path> screenshot;
    int frames = 0;            // > 0: stop after this many frames (fixed 1/60 s steps with a screenshot)
    std::vector<int> shots;    // --shots: more frames to photograph on the way, ascending, no repeats
    bool momentShots = false;  // --moment-shots: photograph the matches' key moments on the way
    std::optional<int> matches;
    std::optional<std::uint32_t> seed;
    std::optional<std::filesystem::path> caFile;
    std::vector<ScriptedClick> clicks;       // --click, in the order given
    std::vector<ScriptedKey> keys;           // --key, in the order given
    std::vector<ScriptedPad> pads;           // --pad, in the order given
    std::optional<ScriptedUnfocus> unfocus;  // --unfocus
    bool fullscreen = false;                 // --fullscreen: start on the whole desktop
    std::optional<WindowSize> window;        // --window WxH (or --size): the window's (or screenshot's) size
    std::optional<std::string> scene;        // --scene: start there instead of the start scene
    std::optional<std::filesystem::path> record;  // --record: write this run down
    std::optional<std::filesystem::path> replay;  // --replay: play a recorded run again
    std::optional<QualityChoice> quality;         // --quality: how finely to draw (this run only)
    bool frameReport = false;                     // --frame-report: print the presented frames' timing
    // The settings of the build that reach outside; each overrides the data directory's settings file.
    std::optional<std::string> catalogue;   // the catalogue's address
    std::optional<std::string> adUnit;      // the rewarded ad unit identifier
    std::optional<std::string> package;     // the app's package identifier
    std::optional<std::string> testDevice;  // the test device identifier
    std::optional<bool> testAds;            // --test-ads on|off
    // --prefer-reduced-motion on|off: the system's wish, the default of the reduced-motion setting.
    std::optional<bool> prefersReducedMotion;
    // Not on the command line; a replay sets them from its recording, whose service settings then
    // stand alone (the data directory's settings file is not read).
    std::optional<std::string> storePage, storeScheme;
    bool replaySettings = false;
};

struct ParseResult {
    Options options;
    std::string error;  // one line naming the bad option or value; empty when the line was good
    bool ok() const { return error.empty(); }
};

// Both `--name value` and `--name=value` are accepted; a later option overrides an earlier one.
ParseResult parseCommandLine(const std::vector<std::string>& args);  // without the program name
ParseResult parseCommandLine(int argc, const char* const* argv);

std::string helpText();
std::string versionText();

// Where the photograph of `frame` goes when `--shots` asks for more than the last frame: the
// screenshot's name with the frame number before its extension ("ko.png" → "ko-00900.png").
std::filesystem::path shotPath(const std::filesystem::path& screenshot, int frame);
// Where the photograph of a match's moment goes: "ko.png" → "ko-00900-knockout.png".
std::filesystem::path momentShotPath(const std::filesystem::path& screenshot, int frame,
                                     const std::string& moment);

// The keys --key takes, and the controller buttons --pad takes.
const std::vector<std::string>& keyNames();
const std::vector<std::string>& padButtonNames();

// The smallest and largest window --window asks for, per side.
inline constexpr int kMinWindowSide = 160;
inline constexpr int kMaxWindowSide = 8192;

// Frames a screenshot run renders when `--frames` is not given.
inline constexpr int kDefaultScreenshotFrames = 60;
// The exit code for a bad command line.
inline constexpr int kUsageExit = 2;
// The exit code of a replay that parted from its recording (this build plays it differently).
inline constexpr int kReplayPartedExit = 3;
// The exit code when another kickduel has the data directory (a game, a replay or a reset), or it
// cannot be locked.
inline constexpr int kBusyExit = 4;

}  // namespace kd::app
