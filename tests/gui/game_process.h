#pragma once
// Runs the real program as a child process, as a user would from a shell (but with no shell in
// between), and collects what it printed; a scratch folder per test.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace kdgui {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

inline std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the game with these arguments (no shell in between), without the listed environment variables.
inline Outcome runGame(const std::vector<std::string>& args, const fs::path& scratch,
                       const std::vector<std::string>& unset = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        bool drop = false;
        for (const auto& u : unset) drop = drop || kv.rfind(u + "=", 0) == 0;
        if (!drop) env.push_back(kv);
    }
    std::vector<char*> argv, envp;
    std::string program = KD_APP_PATH;
    argv.push_back(program.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const fs::path outFile = scratch / "stdout.txt", errFile = scratch / "stderr.txt";

    const pid_t pid = fork();
    if (pid == 0) {
        const int o = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(o, 1);
        dup2(e, 2);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    Outcome r;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    r.out = slurp(outFile);
    r.err = slurp(errFile);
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
