// A long session without a window: match after match, as kickduel --headless --autoplay plays
// them, printing the process's resident memory after 10, 100 and 1,000 matches (or the count
// given). Whatever the engine keeps for a match must go with the match, so memory levels off after
// the first matches; the run fails when it still grows by more than 2 MB between the 100th and the
// last match.
//
//   kickduel_bench_long_session [matches, default 1000] [seed, default 3]
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "content/Install.h"
#include "drivers/autoplay/Autoplay.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/progression/Database.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr double kGrowthLimitMb = 2.0;
constexpr float kMatchTimeLimit = 15.0f * 60.0f;  // game seconds: a match past it is stuck

// A "Vm...:" line of /proc/self/status, in MB.
double statusMb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::strtod(line.c_str() + key.size(), nullptr) / 1024.0;
    return -1.0;
}

}  // namespace

int main(int argc, char** argv) {
    const int matches = argc > 1 ? std::atoi(argv[1]) : 1000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 3u;
    if (matches < 1) {
        std::fprintf(stderr, "usage: %s [matches >= 1] [seed]\n", argv[0]);
        return 2;
    }
    kd::log::setStderrLevelErrorOnly(true);

    kd::Engine engine;
    engine.random().seed(seed);
    kd::content::install(engine);
    engine.subsystem<kd::AnimationSystem>()->setViewed(false);  // as headless: nobody looks
    kd::drivers::Autoplay bot(engine);
    bot.startMatch();

    std::printf("%8s %12s %12s %9s %11s %9s %9s\n", "matches", "resident MB", "heap MB", "objects",
                "components", "indexed", "seconds");
    const auto t0 = std::chrono::steady_clock::now();
    double residentAt100 = -1.0;
    int played = 0;
    float matchStarted = engine.clock().time();
    while (played < matches) {
        bot.beforeFrame();
        engine.step(kDt);
        if (bot.afterFrame()) {
            ++played;
            matchStarted = engine.clock().time();
            if (played == 10 || played == 100 || played == matches) {
                const kd::EngineCensus c = engine.census();
                const struct mallinfo2 heap = mallinfo2();
                const double resident = statusMb("VmRSS");
                if (played == 100) residentAt100 = resident;
                std::printf("%8d %12.1f %12.1f %9zu %11zu %9zu %9.1f\n", played, resident,
                            static_cast<double>(heap.uordblks) / (1024.0 * 1024.0), c.sceneObjects,
                            c.components, c.indexedComponents,
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
                std::fflush(stdout);
            }
        }
        if (engine.clock().time() - matchStarted > kMatchTimeLimit) {
            std::fprintf(stderr, "match %d was not decided within %.0f game seconds\n", played + 1,
                         static_cast<double>(kMatchTimeLimit));
            return 1;
        }
    }
    std::printf("peak resident %.1f MB\n", statusMb("VmHWM"));
    if (residentAt100 >= 0.0) {
        const double growth = statusMb("VmRSS") - residentAt100;
        std::printf("growth from match 100 to match %d: %.2f MB (limit %.1f MB)\n", matches, growth,
                    kGrowthLimitMb);
        if (growth > kGrowthLimitMb) return 1;
    }
    return 0;
}
