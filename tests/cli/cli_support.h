#pragma once
// Shared by the command-line tests: the real program run headless from a scratch folder, and the
// files the tests put in its data directory.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/SqliteStore.h"
#include "gui/game_process.h"

namespace kdcli {

namespace fs = std::filesystem;
using kdgui::lines;
using kdgui::Outcome;
using kdgui::runGame;
using kdgui::RunningGame;
using kdgui::slurp;

// No display: these runs must not need one.
inline const std::vector<std::string> kNoDisplay = {"DISPLAY", "WAYLAND_DISPLAY"};

struct Cli : kdgui::WindowTest {
    fs::path data() const { return scratch / "data"; }

    // A headless run of the bot on `dir` with a fixed seed, and whatever else is given.
    static std::vector<std::string> headless(const fs::path& dir, int matches,
                                             std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--headless", "--autoplay", "--matches",  std::to_string(matches),
                                         "--seed",     "5",          "--data-dir", dir.string()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    Outcome run(const std::vector<std::string>& args) { return runGame(args, scratch, kNoDisplay); }

    // Lines of the data directory's log that contain `text`.
    std::vector<std::string> logLines(const std::string& text, const fs::path& dir) const {
        std::vector<std::string> out;
        for (const std::string& l : lines(slurp(dir / "kickduel.log")))
            if (l.find(text) != std::string::npos) out.push_back(l);
        return out;
    }

    // Waits (at most `limit`, however loaded the machine) until `done` holds; whether it did.
    template <class F>
    static bool eventually(F done, std::chrono::seconds limit = std::chrono::seconds(120)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // Progress as a damaged or hand-edited file may hold it, in the game's own file layout.
    static void storeNumbers(const fs::path& dir, const std::vector<std::pair<std::string, int>>& values) {
        fs::create_directories(dir);
        kd::SqliteStore store(dir / "progress.db");
        for (const auto& [key, value] : values) store.setInt(key, value);
    }
};

}  // namespace kdcli
