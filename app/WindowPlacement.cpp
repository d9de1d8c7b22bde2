/*
 * Reads, fits and writes the stored window size and position. Reading checks each value into a
 * local placement and hands it over only once all have passed, so a bad file never leaves a
 * half-filled result. Fitting is pure arithmetic on display rectangles and touches no file.
 * Writing leaves out a position that is not set, which reading accepts as absent.
 */
#include "app/WindowPlacement.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/CommandLine.h"

namespace kd::app {

namespace {

// Well past any desktop, but far from overflowing what the window system takes.
constexpr int kMaxCoordinate = 100000;
// A settings file is a few dozen bytes; anything this large is not one.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

}  // namespace

bool readWindowPlacement(const std::filesystem::path& file, WindowPlacement& out, std::string& why) {
    out = WindowPlacement{};
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFileBytes) {
        why = "The window settings " + file.string() + " are not used: " + (ec ? ec.message() : "too large");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, malformed text comes back as a discarded value. An empty or unopened
    // file takes the same route, so the check below covers them all.
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    auto reject = [&](const std::string& what) {
        why = "The window settings " + file.string() + " are not used: " + what;
        out = WindowPlacement{};
        return false;
    };
    if (!in || j.is_discarded() || !j.is_object()) return reject("not a JSON object");
    WindowPlacement p;
    // A missing key succeeds and leaves the target at its default. A value such as 1280.0 is
    // refused, since JSON stores it as a float.
    auto number = [&](const char* name, int lo, int hi, int& target) {
        if (!j.contains(name)) return true;
        const auto& v = j[name];
        if (!v.is_number_integer()) return false;
        // An unsigned number past the signed range would read as a negative one.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(hi)) return false;
        // The range is tested as long long, before the cast to int could cut the value down.
        if (v.get<long long>() < lo || v.get<long long>() > hi) return false;
        target = static_cast<int>(v.get<long long>());
        return true;
    };
    if (!number("width", kMinWindowSide, kMaxWindowSide, p.width) ||
        !number("height", kMinWindowSide, kMaxWindowSide, p.height))
        return reject("width and height are whole numbers from " + std::to_string(kMinWindowSide) + " to " +
                      std::to_string(kMaxWindowSide));
    int x = 0, y = 0;
    if (j.contains("x") != j.contains("y") || !number("x", -kMaxCoordinate, kMaxCoordinate, x) ||
        !number("y", -kMaxCoordinate, kMaxCoordinate, y))
        return reject("x and y go together, as whole numbers");
    if (j.contains("x")) {
        p.x = x;
        p.y = y;
    }
    if (j.contains("fullscreen")) {
        if (!j["fullscreen"].is_boolean()) return reject("fullscreen is true or false");
        p.fullscreen = j["fullscreen"].get<bool>();
    }
    out = p;
    return true;
}

// For a 1366 x 728 area the room is 1229 x 655. The height limits the width to 655 * 16 / 9 =
// 1164, and the result is 1164 x 654, provided kMinWindowSide is lower.
WindowSize firstWindowSize(const DisplayArea& usable) {
    // At most 1280 x 720 and nine tenths of the area (a title bar and a frame fit round it), 16:9.
    const int roomW = std::max(kMinWindowSide, usable.w * 9 / 10);
    const int roomH = std::max(kMinWindowSide, usable.h * 9 / 10);
    const int w = std::min({1280, roomW, roomH * 16 / 9});
    return {w, std::max(kMinWindowSide, w * 9 / 16)};
}

WindowPlacement fitPlacement(WindowPlacement p, const std::vector<DisplayArea>& usable) {
    if (usable.empty()) return p;
    // The display the window's middle is on (or its top-left corner, or the first display).
    const DisplayArea* on = nullptr;
    // The right and bottom edges are exclusive, so with displays starting at 0 and 1920, x = 1920
    // belongs to the second only.
    auto displayAt = [&](long x, long y) -> const DisplayArea* {
        for (const DisplayArea& d : usable)
            if (x >= d.x && x < long(d.x) + d.w && y >= d.y && y < long(d.y) + d.h) return &d;
        return nullptr;
    };
    if (p.x && p.y) {
        on = displayAt(long(*p.x) + p.width / 2, long(*p.y) + p.height / 2);
        if (!on) on = displayAt(*p.x, *p.y);
    }
    if (!on) on = &usable.front();
    // The inner max keeps the upper bound from dropping below the lower one, which std::clamp
    // requires even on a tiny display.
    p.width = std::clamp(p.width, kMinWindowSide, std::max(kMinWindowSide, on->w));
    p.height = std::clamp(p.height, kMinWindowSide, std::max(kMinWindowSide, on->h));
    // Runs after the size is settled, because the limits depend on it: 1280 wide on a 1920 display
    // at 0, a stored x of 900 becomes 640. A window larger than the area lines up with its
    // top-left corner.
    if (p.x && p.y) {
        p.x = std::clamp(*p.x, on->x, std::max(on->x, on->x + on->w - p.width));
        p.y = std::clamp(*p.y, on->y, std::max(on->y, on->y + on->h - p.height));
    }
    return p;
}

bool writeWindowPlacement(const std::filesystem::path& file, const WindowPlacement& p, std::string& why) {
    nlohmann::json j;
    j["width"] = p.width;
    j["height"] = p.height;
    if (p.x && p.y) {
        j["x"] = *p.x;
        j["y"] = *p.y;
    }
    j["fullscreen"] = p.fullscreen;
    // Next to the target, so the rename stays within one directory.
    const std::filesystem::path temp = file.string() + ".new";
    {
        // The block closes the stream before the rename, and the explicit flush brings out write
        // errors while the old file is still untouched.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << j.dump(2) << '\n';
        if (!out.flush()) {
            why = "The window settings cannot be written to " + temp.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        why = "The window settings cannot be written to " + file.string();
        return false;
    }
    return true;
}

}  // namespace kd::app
