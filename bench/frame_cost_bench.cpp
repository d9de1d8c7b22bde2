// What a frame of the game costs next to the least a window costs, measured side by side in one
// run: the game (`kickduel --frame-report`) and the empty-frame floor (`kickduel_floor`, the same
// OpenGL set-up clearing and swapping) are started in turn, each several times, and the medians are
// compared. Run it on purpose, under a display, e.g.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/kickduel_bench_frame_cost
//
// Options: --runs N (default 5), --quality Q (repeatable; default auto), --frames N (arena frames,
// default 600), --headless-only, --no-headless, --game PATH, --floor PATH, and --compare LABEL=PATH
// (repeatable): other builds of the game measured in the same runs, turn about, so a before and an
// after see the same load on the machine.
//
// Figures, each the median of the runs, each next to the floor's from the same runs (the game and
// the floor are started turn about, so both see the same load; the load average is printed):
//   arena frame     median interval between presented frames, --scene Theme1 with the bot playing
//   first frame     from starting the process to the game's first presented frame (the start
//                   scene; the loading frame the window shows before it is reported beside it),
//                   against the floor's first frame
//   peak memory     the process's peak resident set, in the arena and through the start and menu
//   headless        --headless --autoplay --matches 20 --seed 3: fight seconds (from each arena's
//                   start to its knock-out) per wall second, and all game seconds (menus and result
//                   screens too) per wall second
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Run {
    bool ok = false;
    double firstFrameMs = -1.0;    // from the spawn to the "first-frame" line
    double loadingFrameMs = -1.0;  // from the spawn to the "loading-frame" line
    double fightSeconds = 0.0;     // the match lines' seconds, added up
    double wallMs = 0.0;           // from the spawn to the exit
    double peakMb = 0.0;
    std::map<std::string, std::string> report;  // the last report line's fields
    std::string matchLines;
};

// Runs a program, reading its standard output as it comes; standard error goes to /dev/null.
Run runProgram(const std::vector<std::string>& args) {
    Run r;
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return r;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, pipeFd[1], 1);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&fa, pipeFd[0]);
    std::vector<char*> argv;
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const auto t0 = Clock::now();
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(pipeFd[1]);
    if (rc != 0) {
        close(pipeFd[0]);
        std::fprintf(stderr, "cannot start %s: %s\n", args[0].c_str(), std::strerror(rc));
        return r;
    }
    std::string pending;
    char buf[4096];
    for (;;) {
        const ssize_t n = read(pipeFd[0], buf, sizeof buf);
        if (n <= 0) break;
        pending.append(buf, std::size_t(n));
        for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            if (line == "frame-report first-frame") {
                r.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            } else if (line == "frame-report loading-frame") {
                r.loadingFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            } else if (line.rfind("frame-report ", 0) == 0) {
                std::istringstream in(line.substr(13));
                for (std::string k, v; in >> k >> v;) r.report[k] = v;
            } else if (line.rfind("match ", 0) == 0) {
                r.matchLines += line + "\n";
                if (const auto at = line.find(" seconds "); at != std::string::npos)
                    r.fightSeconds += std::atof(line.c_str() + at + 9);
            }
        }
    }
    close(pipeFd[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    r.peakMb = double(usage.ru_maxrss) / 1024.0;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!r.ok) std::fprintf(stderr, "%s did not finish cleanly (status %d)\n", args[0].c_str(), status);
    return r;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

double field(const Run& r, const char* key) {
    const auto it = r.report.find(key);
    return it == r.report.end() ? 0.0 : std::atof(it->second.c_str());
}

std::string spread(const std::vector<double>& v, const char* fmt) {
    if (v.empty()) return "-";
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    char b[96];
    std::snprintf(b, sizeof b, fmt, *lo, *hi);
    return b;
}

// The machine's load average over the last minute, which moves every figure here.
double loadAverage() {
    double one = 0.0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &one) != 1) one = 0.0;
        std::fclose(f);
    }
    return one;
}

struct Game {
    std::string label, path;
};

struct Options {
    int runs = 5;
    int frames = 600;
    std::vector<std::string> qualities;
    bool window = true, headless = true;
    std::vector<Game> games{{"game", KD_GAME_BINARY}};
    std::string floor = KD_FLOOR_BINARY;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 < argc) return std::string(argv[++i]);
            return std::nullopt;
        };
        if (a == "--runs") {
            const auto v = value();
            if (!v || (o.runs = std::atoi(v->c_str())) < 1) return false;
        } else if (a == "--frames") {
            const auto v = value();
            if (!v || (o.frames = std::atoi(v->c_str())) < 120) return false;
        } else if (a == "--quality") {
            const auto v = value();
            if (!v) return false;
            o.qualities.push_back(*v);
        } else if (a == "--game") {
            const auto v = value();
            if (!v) return false;
            o.games.front().path = *v;
        } else if (a == "--compare") {
            // LABEL=PATH: another build, measured in the same runs (e.g. the one before a change).
            const auto v = value();
            const auto eq = v ? v->find('=') : std::string::npos;
            if (eq == std::string::npos || eq == 0) return false;
            o.games.push_back({v->substr(0, eq), v->substr(eq + 1)});
        } else if (a == "--floor") {
            const auto v = value();
            if (!v) return false;
            o.floor = *v;
        } else if (a == "--headless-only") {
            o.window = false;
        } else if (a == "--no-headless") {
            o.headless = false;
        } else {
            return false;
        }
    }
    if (o.qualities.empty()) o.qualities.push_back("auto");
    return true;
}

struct Figures {
    std::vector<double> startFirst, startLoading, startPeak, headless, headlessFight;
    std::map<std::string, std::vector<double>> frame, p90, cpu, mainCpu, peak, draws, tris;
    std::map<std::string, std::string> drawn;
};

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: kickduel_bench_frame_cost [--runs N] [--quality Q]... [--frames N>=120] "
                     "[--headless-only | --no-headless] [--game PATH] [--compare LABEL=PATH]... "
                     "[--floor PATH]\n");
        return 2;
    }
    if (o.window && !std::getenv("DISPLAY")) {
        std::fprintf(stderr,
                     "kickduel_bench_frame_cost: run it under a display (xvfb-run), or --headless-only\n");
        return 2;
    }
    const fs::path scratch = fs::temp_directory_path() / ("kickduel-frame-cost-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    const std::string frames = std::to_string(o.frames);

    auto floorRun = [&] { return runProgram({o.floor, "--frames", frames}); };
    auto dataOf = [&](std::size_t g) { return (scratch / ("data" + std::to_string(g))).string(); };
    auto arenaRun = [&](std::size_t g, const std::string& q) {
        return runProgram({o.games[g].path, "--scene", "Theme1", "--autoplay", "--seed", "3", "--frames",
                           frames, "--quality", q, "--frame-report", "--data-dir", dataOf(g)});
    };
    // The start scene and the menu's first moments; the run ends before anyone presses Play.
    auto startRun = [&](std::size_t g) {
        return runProgram({o.games[g].path, "--frames", "150", "--frame-report", "--data-dir", dataOf(g)});
    };
    auto headlessRun = [&](std::size_t g) {
        const std::string dir = (scratch / "headless").string();
        fs::remove_all(dir);
        return runProgram({o.games[g].path, "--headless", "--autoplay", "--matches", "20", "--seed", "3",
                           "--frame-report", "--data-dir", dir});
    };

    std::printf("runs %d, arena frames %d (the first %d after the first left out)\n", o.runs, o.frames, 60);
    std::vector<Figures> fig(o.games.size());
    std::vector<double> floorFrame, floorFirst, floorPeak, floorCpu, load;
    if (o.window) {
        // Once each, not counted: files in the cache, the data directories made.
        floorRun();
        for (std::size_t g = 0; g < o.games.size(); ++g) {
            startRun(g);
            arenaRun(g, o.qualities.front());
        }
        for (int k = 0; k < o.runs; ++k) {
            load.push_back(loadAverage());
            const Run f = floorRun();
            if (f.ok) {
                floorFrame.push_back(field(f, "median-ms"));
                floorCpu.push_back(field(f, "cpu-ms"));
                floorFirst.push_back(f.firstFrameMs);
                floorPeak.push_back(f.peakMb);
            }
            for (std::size_t g = 0; g < o.games.size(); ++g) {
                Figures& F = fig[g];
                const Run s = startRun(g);
                if (s.ok) {
                    F.startFirst.push_back(s.firstFrameMs);
                    F.startLoading.push_back(s.loadingFrameMs);
                    F.startPeak.push_back(s.peakMb);
                }
                for (const std::string& q : o.qualities) {
                    const Run a = arenaRun(g, q);
                    if (!a.ok) continue;
                    F.frame[q].push_back(field(a, "median-ms"));
                    F.p90[q].push_back(field(a, "p90-ms"));
                    F.cpu[q].push_back(field(a, "cpu-ms"));
                    F.mainCpu[q].push_back(field(a, "main-ms"));
                    F.peak[q].push_back(a.peakMb);
                    F.draws[q].push_back(field(a, "draws"));
                    F.tris[q].push_back(field(a, "triangles"));
                    F.drawn[q] = a.report.count("quality") ? a.report.at("quality") : "?";
                }
            }
            std::fprintf(stderr, "run %d of %d done\n", k + 1, o.runs);
        }
    }
    if (o.headless)
        for (int k = 0; k < o.runs; ++k)
            for (std::size_t g = 0; g < o.games.size(); ++g) {
                load.push_back(loadAverage());
                const Run h = headlessRun(g);
                const double game = field(h, "game-seconds");
                if (h.ok && game > 0) fig[g].headless.push_back(game / (h.wallMs / 1000.0));
                if (h.ok && h.fightSeconds > 0)
                    fig[g].headlessFight.push_back(h.fightSeconds / (h.wallMs / 1000.0));
            }

    const double fl = median(floorFrame), ff = median(floorFirst), fp = median(floorPeak);
    std::printf("load average (1 min) at the runs' starts: %s\n", spread(load, "%.1f..%.1f").c_str());
    if (o.window) std::printf("floor: processor time per frame %.2f ms\n", median(floorCpu));
    for (std::size_t g = 0; g < o.games.size(); ++g) {
        Figures& F = fig[g];
        std::printf("\n%s: %s\n", o.games[g].label.c_str(), o.games[g].path.c_str());
        if (o.window) {
            std::printf("%-46s %12s %12s %9s  %s\n", "figure", "game", "floor", "ratio", "game's runs");
            for (const std::string& q : o.qualities) {
                const double m = median(F.frame[q]);
                const std::string name = "arena frame, median interval (" + q + " -> " + F.drawn[q] + ")";
                std::printf("%-46s %9.2f ms %9.2f ms %8.2fx  %s\n", name.c_str(), m, fl,
                            fl > 0 ? m / fl : 0.0, spread(F.frame[q], "%.2f..%.2f ms").c_str());
                std::printf("%-46s %9.2f ms\n", ("  90th percentile (" + q + ")").c_str(), median(F.p90[q]));
                std::printf("%-46s %9.2f ms\n",
                            ("  processor time per frame, all threads (" + q + ")").c_str(),
                            median(F.cpu[q]));
                std::printf("%-46s %9.2f ms\n", ("  of which the main thread (" + q + ")").c_str(),
                            median(F.mainCpu[q]));
                std::printf("%-46s %9.0f\n", ("  draws per frame (" + q + ")").c_str(), median(F.draws[q]));
                std::printf("%-46s %9.0f\n", ("  triangles per frame (" + q + ")").c_str(),
                            median(F.tris[q]));
                std::printf("%-46s %9.1f MB %9.1f MB %8.2fx  %+.1f MB, %s\n",
                            ("peak memory, first arena (" + q + ")").c_str(), median(F.peak[q]), fp,
                            fp > 0 ? median(F.peak[q]) / fp : 0.0, median(F.peak[q]) - fp,
                            spread(F.peak[q], "%.1f..%.1f MB").c_str());
            }
            const double sf = median(F.startFirst);
            std::printf("%-46s %9.1f ms %9.1f ms %8.2fx  %s\n", "process start -> the game's first frame", sf,
                        ff, ff > 0 ? sf / ff : 0.0, spread(F.startFirst, "%.1f..%.1f ms").c_str());
            const double sl = median(F.startLoading);
            std::printf("%-46s %9.1f ms %9.1f ms %8.2fx  %s\n", "  (the loading frame before it)", sl, ff,
                        ff > 0 ? sl / ff : 0.0, spread(F.startLoading, "%.1f..%.1f ms").c_str());
            std::printf("%-46s %9.1f MB %9.1f MB %8.2fx  %+.1f MB, %s\n", "peak memory, start and menu",
                        median(F.startPeak), fp, fp > 0 ? median(F.startPeak) / fp : 0.0,
                        median(F.startPeak) - fp, spread(F.startPeak, "%.1f..%.1f MB").c_str());
        }
        if (o.headless) {
            std::printf("%-46s %9.0fx real time  %s\n", "headless, 20 matches, seed 3: fight seconds",
                        median(F.headlessFight), spread(F.headlessFight, "%.0f..%.0fx").c_str());
            std::printf("%-46s %9.0fx real time  %s\n", "  all game seconds (menus, results too)",
                        median(F.headless), spread(F.headless, "%.0f..%.0fx").c_str());
        }
    }
    std::printf("\n");
    fs::remove_all(scratch);
    return 0;
}
