// A writer killed at a random moment loses no frame it had finished and leaves no half frame.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>

#include "engine/store/SqliteStore.h"
#include "store_tempdir.h"

extern char** environ;

namespace {

struct Round {
    int lastReported = 0;  // the last frame the writer said was committed
    bool killed = false;
};

// Runs the writer on `file` for `runFor`, then kills it with SIGKILL and collects what it printed.
Round runAndKill(const std::filesystem::path& file, std::string mode, std::chrono::milliseconds runFor) {
    Round round;
    int out[2];
    if (pipe(out) != 0) return round;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = KD_STORE_WRITER, path = file.string();
    char* argv[] = {program.data(), path.data(), mode.data(), nullptr};
    pid_t child = 0;
    int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        ADD_FAILURE() << "cannot start " << program;
        return round;
    }

    std::string printed;
    auto drain = [&](int timeoutMs) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        char buffer[4096];
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) return false;
        printed.append(buffer, static_cast<std::size_t>(n));
        return true;
    };
    // The random delay counts from the first finished frame, so a slow start on a busy machine
    // still leaves the writer time to write. Keep reading, so a full pipe never holds it back.
    auto startLimit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (printed.find('\n') == std::string::npos && std::chrono::steady_clock::now() < startLimit)
        drain(10);
    auto deadline = std::chrono::steady_clock::now() + runFor;
    while (std::chrono::steady_clock::now() < deadline) drain(1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    round.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    while (drain(100)) {
    }
    close(out[0]);

    // Only whole lines count: a number cut off by the kill was never fully reported.
    std::size_t end = printed.rfind('\n');
    if (end != std::string::npos) {
        std::size_t start = printed.rfind('\n', end - 1);
        start = (start == std::string::npos) ? 0 : start + 1;
        round.lastReported = std::stoi(printed.substr(start, end - start));
    }
    return round;
}

// Both durabilities keep frames whole against a process crash; they differ only in power loss.
class StoreCrash : public testing::TestWithParam<const char*> {};

TEST_P(StoreCrash, AKilledWriterLosesNoFinishedFrameAndLeavesNoHalfFrame) {
    kdtest::TempDir dir;
    std::filesystem::path file = dir / "progress.db";
    std::mt19937 rng(std::random_device{}());
    std::uniform_int_distribution<int> delayMs(30, 250);

    int level = 0;
    for (int r = 0; r < 5; ++r) {
        int ms = delayMs(rng);
        SCOPED_TRACE("round " + std::to_string(r) + ", killed after " + std::to_string(ms) + " ms");
        Round round = runAndKill(file, GetParam(), std::chrono::milliseconds(ms));
        ASSERT_TRUE(round.killed) << "the writer ended before it was killed";
        ASSERT_GT(round.lastReported, level) << "the writer made no progress";

        kd::SqliteStore store(file);  // reopening recovers whatever the kill left behind
        level = store.getInt("level", 0);
        // Every reported frame is there; at most the one being reported when the kill came is newer.
        EXPECT_GE(level, round.lastReported);
        EXPECT_LE(level, round.lastReported + 1);
        // All keys come from the same frame.
        EXPECT_EQ(store.getInt("coins", -1), level * 10);
        EXPECT_EQ(store.getString("name", ""), "frame-" + std::to_string(level));
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(store.getString("slot" + std::to_string(i), ""),
                      std::string(200, char('a' + level % 26)))
                << "slot" << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sync, StoreCrash, testing::Values("full", "normal"));

}  // namespace
