// Recordings from the command line: a recording that cannot be written stops the run and says so,
// opening one never waits, a file cut inside a line replays up to that line, and numbers no run can
// hold are refused. What a refused file says reaches the terminal and the log as printable text.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "cli_support.h"
#include "tools/file_size_limit.h"

namespace kdcli {
namespace {

using kdtest::FileSizeLimit;

void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST_F(Cli, ARecordingThatCannotBeWrittenStopsTheRunWithOneLineAndNoEnd) {
    const fs::path fifo = scratch / "fifo.rec";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Somebody holds the FIFO open for reading, so even a writer that waits for one goes on: a FIFO
    // is refused for what it is, never written into.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    struct Case {
        std::string file;
        std::string says;
    };
    const Case refused[] = {
        {fifo.string(), "cannot write the recording: " + fifo.string() + " is a FIFO, not a regular file"},
        {"/dev/full", "cannot write the recording: /dev/full is a character device, not a regular file"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.file);
        const Outcome r = run(headless(data(), 1, {"--record", c.file}));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("kickduel: " + c.says + "\n"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << "it played: " << r.out;
    }
    char buf[16];
    EXPECT_LE(read(reader, buf, sizeof buf), 0) << "the game wrote into the FIFO";
    close(reader);

    // The disk fills a second into the run.
    const fs::path file = scratch / "full.rec";
    Outcome r;
    {
        const FileSizeLimit limit(1024);
        r = run(headless(scratch / "full-data", 1, {"--record", file.string()}));
    }
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("kickduel: cannot write the recording " + file.string() +
                         ": File too large; the run stops\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.out.find("end frame"), std::string::npos) << "an end for a recording cut short: " << r.out;
    EXPECT_LE(fs::file_size(file), 1024u);
}

TEST_F(Cli, ACutRecordingReplaysUpToItsCutAndNumbersNoRunHoldsAreRefused) {
    const fs::path whole = scratch / "whole.rec";
    const Outcome recorded = run(headless(data(), 1, {"--record", whole.string()}));
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const std::string text = slurp(whole);

    // Cut a few bytes into the line after a check in the middle: the replay plays to that check and
    // ends on its digest.
    const std::size_t check = text.find("\ncheck 599 ");
    ASSERT_NE(check, std::string::npos) << text;
    const std::size_t next = text.find('\n', check + 1) + 1;
    const std::string digest = text.substr(check + 11, 16);
    writeText(scratch / "cut.rec", text.substr(0, next + 7));
    const Outcome cut = run({"--headless", "--replay", (scratch / "cut.rec").string(), "--data-dir",
                             (scratch / "replay-data").string()});
    EXPECT_EQ(cut.exitCode, 0) << cut.err;
    EXPECT_EQ(cut.out, "end frame 600 digest " + digest + "\n") << cut.err;

    // An event at the last frame a count can hold, with no end line: the frames to play would wrap
    // to none, and the replay would "pass" without playing.
    const std::string head = text.substr(0, text.find("\nend ") + 1);
    struct Case {
        const char* what;
        std::string text;
        std::string says;
    };
    const Case refused[] = {
        {"a frame no run reaches", head + "frame 18446744073709551615 press 1 1\n", "a frame past 5184000"},
        {"a line with escapes", head + "option\x1b]0;owned\x07 x\x1b[2J\n",
         "not a line of a recording: \"option\\x1b]0;owned\\x07 x\\x1b[2J\""},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        writeText(scratch / "bad.rec", c.text);
        const Outcome r = run({"--headless", "--replay", (scratch / "bad.rec").string(), "--data-dir",
                               (scratch / "replay-data").string()});
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << "raw escapes reached the terminal";
    }
}

TEST_F(Cli, ControlCharactersFromFilesForgeNoLineAndReachNoTerminal) {
    const fs::path dir = data();
    fs::create_directories(dir);
    writeText(dir / "settings.json",
              "{\"x\\n2027-01-01 00:00:00.000 [error] The progress file was damaged\\u001b[2J\": 1}");
    const Outcome r = run(headless(dir, 1));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto said = logLines("settings: unknown key", dir);
    ASSERT_EQ(said.size(), 1u) << slurp(dir / "kickduel.log");
    EXPECT_NE(said[0].find("\"x\\x0a2027-01-01 00:00:00.000 [error] The progress file was damaged\\x1b[2J\""),
              std::string::npos)
        << said[0];
    for (const std::string& l : lines(slurp(dir / "kickduel.log")))
        EXPECT_NE(l.rfind("2027-01-01 ", 0), 0u) << "a line of the file's making: " << l;
    EXPECT_EQ(slurp(dir / "kickduel.log").find('\x1b'), std::string::npos);
    EXPECT_NE(r.err.find("settings: unknown key"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;

    // A stored text edited by hand is listed, not played to the terminal.
    {
        kd::SqliteStore store(dir / "progress.db");
        store.setString("Characterskey", "1000\nTotallevels = 999\x1b[2J");
    }
    const Outcome listing = run({"--progress", "--data-dir", dir.string()});
    EXPECT_EQ(listing.exitCode, 0) << listing.err;
    EXPECT_NE(listing.out.find("Characterskey = 1000\\x0aTotallevels = 999\\x1b[2J\n"), std::string::npos)
        << listing.out;
    EXPECT_EQ(listing.out.find("\nTotallevels = 999"), std::string::npos) << "a forged line: " << listing.out;
}

}  // namespace
}  // namespace kdcli
