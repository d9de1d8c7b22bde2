#pragma once
// Where the window was and how big, kept between runs in the data directory's window.json:
//   {"x": 120, "y": 80, "width": 1280, "height": 720, "fullscreen": false}
// The size is the window's size when it last was a window (a fullscreen run keeps the size to come
// back to). A file that cannot be read, or a value out of range, is one log line and the defaults.
// Plain C++ (nlohmann-json) so it is tested headless.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace kd::app {

inline constexpr const char* kWindowPlacementFile = "window.json";

struct WindowPlacement {
    int width = 1280;
    int height = 720;
    std::optional<int> x, y;  // none: centred
    bool fullscreen = false;
    bool operator==(const WindowPlacement&) const = default;
};

// The part of a display a window may take (without panels and docks), in desktop pixels.
struct DisplayArea {
    int x = 0, y = 0, w = 0, h = 0;
};

// The first window on a display with this usable area: 16:9, at most 1280 x 720, with room round it
// for the window's frame.
WindowSize firstWindowSize(const DisplayArea& usable);

// A stored size and place brought inside the displays: on the display the window's middle is on
// (else the first), no larger than its usable area, and moved in so that all of it shows.
WindowPlacement fitPlacement(WindowPlacement p, const std::vector<DisplayArea>& usable);

// False with one line in `why` when the file exists but cannot be used; `out` is then the default.
// A missing file is not an error.
bool readWindowPlacement(const std::filesystem::path& file, WindowPlacement& out, std::string& why);
// Written whole or not at all (a temporary file renamed over the old one).
bool writeWindowPlacement(const std::filesystem::path& file, const WindowPlacement& p, std::string& why);

}  // namespace kd::app
