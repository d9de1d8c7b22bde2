/*
 * Loads and saves the window's size, position and fullscreen flag as a small JSON object. Reading
 * fills a local placement and copies it to the caller only after every field has passed, so a bad
 * file gives the defaults and one reason, not a mixture. Writing builds a second file beside the
 * target and renames it into place. The two functions share only the key names, which must stay
 * the same in both.
 */
#include "app/WindowPlacement.h"

#include <nlohmann/json.hpp>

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
    // Checked before anything is read, so memory use stays bounded: 65536 bytes pass, 65537 do
    // not.
    if (ec || size > kMaxFileBytes) {
        why = "The window settings " + file.string() + " are not used: " + (ec ? ec.message() : "too large");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Without exceptions, malformed or empty text comes back as a discarded value, which the check
    // below turns into a reason.
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    auto reject = [&](const std::string& what) {
        why = "The window settings " + file.string() + " are not used: " + what;
        out = WindowPlacement{};
        return false;
    };
    if (!in || j.is_discarded() || !j.is_object()) return reject("not a JSON object");
    WindowPlacement p;
    // An absent key passes and leaves the target alone, so {"width": 800} gives 800 by 720. A
    // fraction such as 800.0 is refused, as it is not stored as an integer.
    auto number = [&](const char* name, int lo, int hi, int& target) {
        if (!j.contains(name)) return true;
        const auto& v = j[name];
        if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi) return false;
        target = static_cast<int>(v.get<long long>());
        return true;
    };
    if (!number("width", kMinWindowSide, kMaxWindowSide, p.width) ||
        !number("height", kMinWindowSide, kMaxWindowSide, p.height))
        return reject("width and height are whole numbers from " + std::to_string(kMinWindowSide) + " to " +
                      std::to_string(kMaxWindowSide));
    int x = 0, y = 0;
    // The first test is true when exactly one of the two keys is present.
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

bool writeWindowPlacement(const std::filesystem::path& file, const WindowPlacement& p, std::string& why) {
    nlohmann::json j;
    j["width"] = p.width;
    j["height"] = p.height;
    // Half a position is left out, because the reader refuses x without y.
    if (p.x && p.y) {
        j["x"] = *p.x;
        j["y"] = *p.y;
    }
    j["fullscreen"] = p.fullscreen;
    const std::filesystem::path temp = file.string() + ".new";
    {
        // The inner scope closes the stream before the rename; Windows may refuse to rename a file
        // that is still open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << j.dump(2) << '\n';
        // Flushing here brings out a full disk while the old file is still untouched.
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
