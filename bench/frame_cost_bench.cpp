// What a frame of the game costs next to the least a window costs, measured side by side in one
// run: the game (`kickduel --frame-report`) and the empty-frame floor (`kickduel_floor`, the same
// OpenGL set-up clearing and swapping) are started in turn, each several times, and the medians are
// compared. Run it on purpose, under a display, e.g.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/kickduel_bench_frame_cost
//
// Options: --runs N (default 5), --quality Q (repeatable; default auto), --frames N (arena frames,
// default 600), --headless-only, --no-headless, --game PATH, --floor PATH.
//
// Figures, each the median of the runs:
//   arena frame     median interval between presented frames, --scene Theme1 with the bot playing
//   first frame     from starting the process to its first presented frame (the start scene)
//   peak memory     the process's peak resident set, in the arena and through the start and menu
//   headless        game seconds per wall second of --headless --autoplay --matches 20 --seed 3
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
    double firstFrameMs = -1.0;  // from the spawn to the "first-frame" line
    double wallMs = 0.0;         // from the spawn to the exit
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
            } else if (line.rfind("frame-report ", 0) == 0) {
                std::istringstream in(line.substr(13));
                for (std::string k, v; in >> k >> v;) r.report[k] = v;
            } else if (line.rfind("match ", 0) == 0) {
                r.matchLines += line + "\n";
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

struct Options {
    int runs = 5;
    int frames = 600;
    std::vector<std::string> qualities;
    bool window = true, headless = true;
    std::string game = KD_GAME_BINARY, floor = KD_FLOOR_BINARY;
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
            o.game = *v;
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

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: kickduel_bench_frame_cost [--runs N] [--quality Q]... [--frames N>=120] "
                     "[--headless-only | --no-headless] [--game PATH] [--floor PATH]\n");
        return 2;
    }
    if (o.window && !std::getenv("DISPLAY")) {
        std::fprintf(stderr,
                     "kickduel_bench_frame_cost: run it under a display (xvfb-run), or --headless-only\n");
        return 2;
    }
    const fs::path scratch = fs::temp_directory_path() / ("kickduel-frame-cost-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    const std::string data = (scratch / "data").string();
    const std::string frames = std::to_string(o.frames);

    auto floorRun = [&] { return runProgram({o.floor, "--frames", frames}); };
    auto arenaRun = [&](const std::string& q) {
        return runProgram({o.game, "--scene", "Theme1", "--autoplay", "--seed", "3", "--frames", frames,
                           "--quality", q, "--frame-report", "--data-dir", data});
    };
    // The start scene and the menu: the bot closes the menu's ad; the run ends before it presses Play.
    auto startRun = [&] {
        return runProgram({o.game, "--frames", "150", "--frame-report", "--data-dir", data});
    };
    auto headlessRun = [&] {
        const std::string dir = (scratch / "headless").string();
        fs::remove_all(dir);
        return runProgram({o.game, "--headless", "--autoplay", "--matches", "20", "--seed", "3",
                           "--frame-report", "--data-dir", dir});
    };

    std::printf("runs %d, arena frames %d (the first %d after the first left out)\n", o.runs, o.frames, 60);
    if (o.window) {
        // Once each, not counted: files in the cache, the data directory made, shaders compiled once.
        floorRun();
        startRun();
        arenaRun(o.qualities.front());

        std::vector<double> floorFrame, floorFirst, floorPeak, startFirst, startPeak;
        std::map<std::string, std::vector<double>> frame, p90, peak, draws, tris;
        std::map<std::string, std::string> drawn;
        for (int k = 0; k < o.runs; ++k) {
            const Run f = floorRun();
            if (f.ok) {
                floorFrame.push_back(field(f, "median-ms"));
                floorFirst.push_back(f.firstFrameMs);
                floorPeak.push_back(f.peakMb);
            }
            const Run s = startRun();
            if (s.ok) {
                startFirst.push_back(s.firstFrameMs);
                startPeak.push_back(s.peakMb);
            }
            for (const std::string& q : o.qualities) {
                const Run a = arenaRun(q);
                if (!a.ok) continue;
                frame[q].push_back(field(a, "median-ms"));
                p90[q].push_back(field(a, "p90-ms"));
                peak[q].push_back(a.peakMb);
                draws[q].push_back(field(a, "draws"));
                tris[q].push_back(field(a, "triangles"));
                drawn[q] = a.report.count("quality") ? a.report.at("quality") : "?";
            }
            std::fprintf(stderr, "run %d of %d done\n", k + 1, o.runs);
        }
        const double fl = median(floorFrame), ff = median(floorFirst), fp = median(floorPeak);
        std::printf("\n%-44s %12s %12s %8s  %s\n", "figure", "game", "floor", "ratio", "game's runs");
        for (const std::string& q : o.qualities) {
            const double g = median(frame[q]);
            const std::string name = "arena frame, median interval (" + q + " -> " + drawn[q] + ")";
            std::printf("%-44s %9.2f ms %9.2f ms %7.2fx  %s\n", name.c_str(), g, fl, fl > 0 ? g / fl : 0.0,
                        spread(frame[q], "%.2f..%.2f ms").c_str());
            std::printf("%-44s %9.2f ms\n", ("  90th percentile (" + q + ")").c_str(), median(p90[q]));
            std::printf("%-44s %9.0f\n", ("  draws per frame (" + q + ")").c_str(), median(draws[q]));
            std::printf("%-44s %9.0f\n", ("  triangles per frame (" + q + ")").c_str(), median(tris[q]));
            std::printf("%-44s %9.1f MB %9.1f MB %+7.1f MB  %s\n",
                        ("peak memory, first arena (" + q + ")").c_str(), median(peak[q]), fp,
                        median(peak[q]) - fp, spread(peak[q], "%.1f..%.1f MB").c_str());
        }
        const double sf = median(startFirst);
        std::printf("%-44s %9.1f ms %9.1f ms %7.2fx  %s\n", "process start -> first presented frame", sf, ff,
                    ff > 0 ? sf / ff : 0.0, spread(startFirst, "%.1f..%.1f ms").c_str());
        std::printf("%-44s %9.1f MB %9.1f MB %+7.1f MB  %s\n", "peak memory, start and menu",
                    median(startPeak), fp, median(startPeak) - fp,
                    spread(startPeak, "%.1f..%.1f MB").c_str());
    }
    if (o.headless) {
        std::vector<double> times;
        for (int k = 0; k < o.runs; ++k) {
            const Run h = headlessRun();
            const double game = field(h, "game-seconds");
            if (h.ok && game > 0) times.push_back(game / (h.wallMs / 1000.0));
        }
        std::printf("%-44s %9.0fx real time  %s\n\n", "headless, 20 matches, seed 3", median(times),
                    spread(times, "%.0f..%.0fx").c_str());
    }
    fs::remove_all(scratch);
    return 0;
}
