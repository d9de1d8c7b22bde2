#pragma once
// Runs the real program as a child process, as a user would from a shell (but with no shell in
// between), and collects what it printed and the memory it took; a scratch folder per test.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace kdgui {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;  // -1 when it did not exit by itself (killed by a signal)
    std::string out, err;
    long peakKb = 0;  // its peak resident memory in KiB (measureGame only)
};

inline std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The game started with these arguments (no shell in between), without the listed environment
// variables, its output going to files in `scratch` named after `name`. It runs beside the test
// until finish(); one still running when this goes is killed.
class RunningGame {
public:
    // With `peakFile`, the game's peak resident memory (KiB) is written there when it ends.
    RunningGame(const std::vector<std::string>& args, const fs::path& scratch,
                const std::vector<std::string>& unset = {}, const std::string& name = "",
                const fs::path& peakFile = {})
        : outFile_(scratch / (name + "stdout.txt")), errFile_(scratch / (name + "stderr.txt")) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string kv = *e;
            bool drop = false;
            for (const auto& u : unset) drop = drop || kv.rfind(u + "=", 0) == 0;
            if (!drop) env.push_back(kv);
        }
        std::vector<char*> argv, envp;
        std::string program = KD_APP_PATH;
        std::vector<std::string> copy = args;
        if (!peakFile.empty()) {
            // Through the small launcher: a child forked from this (larger) test would count this
            // process's pages in its own peak.
            copy.insert(copy.begin(), {peakFile.string(), program});
            program = KD_PEAK_MEMORY_PATH;
        }
        argv.push_back(program.data());
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            const int o = open(outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int e = open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(o, 1);
            dup2(e, 2);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
    }
    ~RunningGame() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            finish();
        }
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    pid_t pid() const { return pid_; }
    // Still running; an ended game is left for finish() to collect.
    bool running() const {
        siginfo_t info{};
        return pid_ > 0 && waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == 0;
    }
    void kill(int signal) {
        if (pid_ > 0) ::kill(pid_, signal);
    }
    // Waits for it to end; what it printed and how it ended.
    Outcome finish() {
        Outcome r;
        int status = 0;
        if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status))
            r.exitCode = WEXITSTATUS(status);
        pid_ = -1;
        r.out = slurp(outFile_);
        r.err = slurp(errFile_);
        return r;
    }

private:
    fs::path outFile_, errFile_;
    pid_t pid_ = -1;
};

// Runs the game to its end with these arguments, without the listed environment variables.
inline Outcome runGame(const std::vector<std::string>& args, const fs::path& scratch,
                       const std::vector<std::string>& unset = {}) {
    return RunningGame(args, scratch, unset).finish();
}

// Runs the game to its end and measures its peak resident memory.
inline Outcome measureGame(const std::vector<std::string>& args, const fs::path& scratch,
                           const std::vector<std::string>& unset = {}) {
    const fs::path peak = scratch / "peak.txt";
    Outcome r = RunningGame(args, scratch, unset, "", peak).finish();
    r.peakKb = std::atol(slurp(peak).c_str());
    return r;
}

inline std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    for (std::string l; std::getline(ss, l);) out.push_back(l);
    return out;
}

struct WindowTest : ::testing::Test {
    fs::path scratch;
    void SetUp() override {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        scratch = fs::temp_directory_path() /
                  ("kickduel-gui-" + std::to_string(getpid()) + "-" + std::to_string(stamp));
        fs::create_directories(scratch);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(scratch, ec);
    }
};

}  // namespace kdgui
