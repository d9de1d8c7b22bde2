// Recordings and replays: the file format both ways and its refusals, the pacer that turns wall
// time into fixed steps, the scripted input, and a small game recorded and replayed (faithfully,
// then by a "build" that plays the same input differently). And the web answers' timeline.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/FramePacer.h"
#include "app/Recordings.h"
#include "engine/core/Engine.h"
#include "engine/core/StateDigest.h"
#include "engine/replay/HttpTimeline.h"
#include "engine/replay/Recorder.h"
#include "engine/replay/Recording.h"
#include "engine/replay/Replayer.h"
#include "engine/services/ServiceDoubles.h"
#include "tools/file_size_limit.h"
#include "unit/store_tempdir.h"

namespace {

using Kind = kd::InputEvent::Kind;

// Values chosen to strain the text format: the largest 32-bit seed, option and progress texts with
// blanks, percent signs, a line break and a tab, digests with a leading zero and with all bits
// set, and floats such as 0.1f and 1e-7f that need enough digits to come back bit for bit. Frames
// never go down within a list, which the reader demands of events. Tests that take a copy may
// change it freely.
kd::Recording sample() {
    kd::Recording r;
    r.build = "kickduel 9.9 test";
    r.seed = 4294967295u;
    r.options = {{"mode", "window"}, {"scene", "Levelentry"}, {"catalogue", "file:///a b/100%.xml"}};
    // Keys are kept exactly, a trailing blank included; texts may hold anything.
    r.progress = {{"Powertutorialshown ", 1}, {"Totallevels", -7}, {"Name", std::string("a\nb%c d\t")}};
    r.events = {{0, {Kind::Screen, {720.0f, 1280.0f}}},
                {3, {Kind::Press, {640.25f, 0.1f}}},
                {3, {Kind::Release, {640.25f, 0.1f}}},
                {7, {Kind::Move, {-1.0f, 1e-7f}}}};
    r.answers = {{1, 0}, {7, 1}};
    r.checks = {{5, 0x0123456789abcdefull}, {7, 0xffffffffffffffffull}};
    r.end = kd::Recording::Check{9, 42};
    return r;
}

TEST(Recording, TextReadsBackAsTheSameRecording) {
    const kd::Recording r = sample();
    const std::string text = kd::writeRecording(r);
    kd::Recording back;
    std::string why;
    ASSERT_TRUE(kd::readRecording(text, back, why)) << why << "\n" << text;
    EXPECT_EQ(back.build, r.build);
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.options, r.options);
    EXPECT_EQ(back.progress, r.progress);
    ASSERT_EQ(back.events.size(), r.events.size());
    for (std::size_t i = 0; i < r.events.size(); ++i) {
        EXPECT_EQ(back.events[i].frame, r.events[i].frame);
        EXPECT_EQ(back.events[i].event, r.events[i].event) << i;  // floats exactly
    }
    ASSERT_EQ(back.answers.size(), 2u);
    EXPECT_EQ(back.answers[1].frame, 7u);
    EXPECT_EQ(back.answers[1].request, 1u);
    ASSERT_EQ(back.checks.size(), 2u);
    EXPECT_EQ(back.checks[0].digest, 0x0123456789abcdefull);
    ASSERT_TRUE(back.end);
    EXPECT_EQ(back.end->frame, 9u);
    // With an end line its frame is the count to play, so 9 here, although the last event is at
    // frame 7.
    EXPECT_EQ(back.framesToPlay(), 9u);
    EXPECT_EQ(back.option("scene"), "Levelentry");
    EXPECT_FALSE(back.option("matches"));
    // One item a line, each frame's events before its check.
    EXPECT_LT(text.find("frame 7 move"), text.find("check 7 "));
    // The tab in the stored name has to be written as an escape, so no raw tab is left in the
    // text. The line break beside it needs the same care, since the format holds one item a line.
    EXPECT_EQ(text.find('\t'), std::string::npos);
}

TEST(Recording, AFileCutShortReplaysAsFarAsItGoes) {
    kd::Recording r = sample();
    r.end.reset();
    kd::Recording back;
    std::string why;
    ASSERT_TRUE(kd::readRecording(kd::writeRecording(r), back, why)) << why;
    EXPECT_EQ(back.framesToPlay(), 8u) << "the last event, answer or check was at frame 7";
    EXPECT_FALSE(back.cutInALine);

    // Cut inside a line, as a full disk leaves it: every whole line is kept and the broken one is
    // not, even where what is left of it reads as a line ("frame 7 move -1 1.0" is a move to 1.0).
    // The recorder ends every line, so an end line without its line break was cut too.
    const std::string whole = kd::writeRecording(sample());
    struct Cut {
        std::string through;  // the file ends this many bytes past the start of this text
        std::size_t length;
        std::size_t events, checks, framesToPlay;
    };
    const Cut cuts[] = {
        {"check 7 ", 13, 4, 1, 8},
        {"frame 7 move -1 ", 19, 3, 1, 6},
        {"end 9 ", 10, 4, 2, 8},
        {"end 9 000000000000002a", 22, 4, 2, 8},
    };
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.through);
        const std::size_t at = whole.find(c.through);
        ASSERT_NE(at, std::string::npos);
        ASSERT_TRUE(kd::readRecording(whole.substr(0, at + c.length), back, why)) << why;
        EXPECT_TRUE(back.cutInALine);
        EXPECT_EQ(back.events.size(), c.events);
        EXPECT_EQ(back.checks.size(), c.checks);
        EXPECT_FALSE(back.end);
        EXPECT_EQ(back.framesToPlay(), c.framesToPlay);
    }
}

TEST(Recording, WhatIsNotARecordingIsRefusedWithItsLine) {
    const std::string head = "kickduel-recording 1\nseed 1\n";
    struct Case {
        std::string text;
        std::string says;
    };
    const Case cases[] = {
        {"", "line 1: this is not a kickduel recording"},
        {"PK\x03\x04 zip", "line 1: this is not a kickduel recording"},
        {"kickduel-recording 2\n", "line 1: a recording of format 2; this build reads format 1"},
        {head + "frame 3 kick 1 2\n", "line 3: a bad input event"},
        {head + "frame 3 press 1\n", "line 3: not a line of a recording"},
        {head + "frame -3 press 1 2\n", "line 3: a bad input event"},
        {head + "frame 5 press 1 2\nframe 4 press 1 2\n", "line 4: events out of frame order"},
        {head + "check 5 xyz\n", "line 3: a bad check"},
        {head + "check 5 00000000000000000\n", "line 3: a bad check"},
        {head + "end 5 0000000000000000\nframe 6 press 1 2\n", "line 4: nothing may follow the end line"},
        {head + "store int Totallevels 99999999999\n", "line 3: a bad stored number"},
        {head + "option scene Level%2\n", "line 3: a bad option"},
        {head + "seed 4294967296\n", "line 3: a bad seed"},
        {head + "DROP TABLE\n", "line 3: not a line of a recording"},
        // Numbers past what a run can hold: they would play for ever, or wrap the frame count to 0.
        {head + "end 18446744073709551615 0000000000000000\n", "line 3: a frame past 5184000"},
        {head + "end 5184001 0000000000000000\n", "line 3: a frame past 5184000"},
        {head + "check 5184000 0000000000000000\n", "line 3: a frame past 5184000"},
        {head + "frame 18446744073709551615 press 1 2\n", "line 3: a frame past 5184000"},
        {head + "frame 5184000 command next\n", "line 3: a frame past 5184000"},
        {head + "answer 18446744073709551615 0\n", "line 3: a frame past 5184000"},
        {head + "answer 5 18446744073709551615\n", "line 3: more than 1048576 web requests"},
        {head + "frame 3 press inf 2\n", "line 3: a position beyond 1000000"},
        {head + "frame 3 screen nan 2\n", "line 3: a position beyond 1000000"},
        {head + "frame 3 move 1 -1e7\n", "line 3: a position beyond 1000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        kd::Recording r;
        std::string why;
        EXPECT_FALSE(kd::readRecording(c.text, r, why));
        EXPECT_EQ(why.rfind(c.says, 0), 0u) << why;
    }
}

TEST(Recording, LoadingRefusesAMissingOrOversizedFile) {
    kdtest::TempDir dir;
    kd::Recording r;
    std::string why;
    EXPECT_FALSE(kd::loadRecording(dir / "none.rec", r, why));
    EXPECT_NE(why.find("none.rec"), std::string::npos);
    const auto big = dir / "big.rec";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is resized. Its first line is a proper one, which leaves the size as the reason
    // for the refusal.
    std::ofstream(big) << "kickduel-recording 1\n";
    std::filesystem::resize_file(big, kd::Recording::kMaxFileBytes + 1);  // sparse: nothing is written
    EXPECT_FALSE(kd::loadRecording(big, r, why));
    EXPECT_NE(why.find("longer than"), std::string::npos) << why;
}

TEST(ReplayOptions, TheRecordingsStartSeedAndServicesStandAndAWindowOpensAtTheRecordedSize) {
    kd::Recording r = sample();
    r.options.emplace_back("test_ads", "off");
    kd::app::Options o;
    o.autoplay = true;
    std::string why;
    ASSERT_TRUE(kd::app::replayOptions(r, o, why)) << why;
    EXPECT_EQ(o.seed, r.seed);
    EXPECT_EQ(o.scene, "Levelentry");
    EXPECT_FALSE(o.autoplay) << "the recorded input plays, not the bot";
    EXPECT_EQ(o.catalogue, "file:///a b/100%.xml");
    EXPECT_EQ(o.testAds, false);
    EXPECT_TRUE(o.replaySettings) << "the data directory's settings file is not read";
    ASSERT_TRUE(o.window) << "the portrait size the recorded window began with";
    EXPECT_EQ(o.window->width, 720);
    EXPECT_EQ(o.window->height, 1280);

    kd::app::Options headless;
    headless.headless = true;
    ASSERT_TRUE(kd::app::replayOptions(r, headless, why));
    EXPECT_FALSE(headless.window);

    // The system's wish for reduced motion comes from the recording, whatever this machine says;
    // a recording from before there was one asked for nothing.
    EXPECT_EQ(headless.prefersReducedMotion, false);
    r.options.emplace_back("prefers_reduced_motion", "on");
    kd::app::Options reduced;
    reduced.prefersReducedMotion = false;
    ASSERT_TRUE(kd::app::replayOptions(r, reduced, why));
    EXPECT_EQ(reduced.prefersReducedMotion, true);

    r.options.emplace_back("teleport", "on");
    kd::app::Options later;
    EXPECT_FALSE(kd::app::replayOptions(r, later, why));
    EXPECT_NE(why.find("teleport"), std::string::npos) << why;
}

// All but the last case cover four seconds of wall time, hence 240 steps of a sixtieth. At 60 Hz
// with 4 ms of jitter the frames last about 12.7 and 20.7 ms in turn; simply adding up time would
// give 0 steps and then 2, yet each frame must get exactly 1. In the last case half a second would
// be 30 steps, but a frame gets at most 8, so 8 frames make 64 and the remaining time is dropped
// rather than carried over.
TEST(FramePacer, WallTimeBecomesWholeStepsOfASixtiethWithoutJudder) {
    struct Case {
        const char* what;
        double frameSeconds;  // the wall time between presented frames
        double jitter;        // alternately added and taken away
        int frames;
        int minSteps, maxSteps;  // per presented frame, after the first few
        int totalSteps;          // over all frames (±1)
    };
    const Case cases[] = {
        {"60 Hz", 1.0 / 60.0, 0.004, 240, 1, 1, 240},
        {"30 Hz", 1.0 / 30.0, 0.003, 120, 2, 2, 240},
        {"144 Hz", 1.0 / 144.0, 0.0005, 576, 0, 1, 240},
        {"a slow machine, 10 frames a second", 0.1, 0.0, 40, 6, 6, 240},
        {"a stalling machine, 2 frames a second", 0.5, 0.0, 8, 8, 8, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kd::app::FramePacer pacer;
        int total = 0;
        for (int i = 0; i < c.frames; ++i) {
            const int n = pacer.due(c.frameSeconds + (i % 2 ? c.jitter : -c.jitter));
            total += n;
            // The first four frames may be uneven while the pacer settles. They still count
            // towards the total, so no time may be lost there beyond the one step allowed.
            if (i < 4) continue;
            EXPECT_GE(n, c.minSteps) << i;
            EXPECT_LE(n, c.maxSteps) << i;
        }
        EXPECT_NEAR(total, c.totalSteps, 1);
    }
}

// The press is seen as an event at once, while the unchanged size leaves none. Ending the frame
// clears the events and the "went down" state but not the held state, which lasts until a release.
// Once the input is scripted, the ordinary setters change nothing and only play() gets through.
TEST(ScriptedInput, OnlyReplayedEventsReachItAndEachFramesEventsAreKeptUntilItEnds) {
    kd::Input in;
    in.pressPointer({10, 20});
    in.setScreenSize({1280, 720});  // unchanged: no event
    ASSERT_EQ(in.pendingEvents().size(), 1u);
    EXPECT_EQ(in.pendingEvents()[0], (kd::InputEvent{Kind::Press, {10, 20}}));
    in.endFrame();
    EXPECT_TRUE(in.pendingEvents().empty());
    EXPECT_FALSE(in.pointerWentDown());
    EXPECT_TRUE(in.pointerHeld());

    in.setScripted(true);
    in.releasePointer();
    in.movePointer({5, 5});
    in.setScreenSize({100, 100});
    EXPECT_TRUE(in.pointerHeld()) << "the app's writes are dropped while a replay drives the input";
    EXPECT_EQ(in.screenSize(), glm::vec2(1280, 720));
    in.play({Kind::Release, {0, 0}});
    in.play({Kind::Screen, {720, 1280}});
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_EQ(in.screenSize(), glm::vec2(720, 1280));
    // Two, the played ones: the release, move and resize tried before them were dropped without
    // leaving events behind.
    EXPECT_EQ(in.pendingEvents().size(), 2u);
}

// A tiny game: every tap moves the object to the tapped point and draws a number, so the state
// depends on the input, its frame and the random generator.
struct Follower : kd::ComponentOf<Follower> {
    void onFrame() override {
        kd::Input& in = engine().input();
        if (!in.pointerWentDown()) return;
        const float drawn = engine().random().range(0.0f, 1.0f);
        object().transform().setPositionInParent({in.pointerPosition().x, in.pointerPosition().y, drawn});
    }
};

struct TinyGame {
    kd::Engine engine;
    TinyGame() {
        engine.random().seed(11);
        engine.createObject("Follower").attach<Follower>();
    }
};

TEST(Replay, ARecordedRunReplaysToTheSameStateAndAChangedOnePartsAtItsNextCheck) {
    kdtest::TempDir dir;
    const auto file = dir / "tiny.rec";
    kd::Recording header;
    header.build = "test";
    header.seed = 11;
    std::uint64_t recordedEnd = 0;
    {
        TinyGame g;
        kd::Recorder rec;
        std::string why;
        ASSERT_TRUE(rec.open(file, header, why)) << why;
        for (int f = 0; f < 150; ++f) {
            if (f % 25 == 3) g.engine.input().pressPointer({float(f), float(2 * f)});
            rec.beforeFrame(g.engine);
            g.engine.step(1.0f / 60.0f);
            rec.afterFrame(g.engine);
        }
        const auto end = rec.close(g.engine);
        ASSERT_TRUE(end) << *rec.failure();
        recordedEnd = end->digest;
        EXPECT_EQ(recordedEnd, kd::stateDigest(g.engine));
    }
    kd::Recording r;
    std::string why;
    ASSERT_TRUE(kd::loadRecording(file, r, why)) << why;
    EXPECT_EQ(r.events.size(), 6u);
    EXPECT_EQ(r.checks.size(), 2u) << "frames 59 and 119";
    ASSERT_TRUE(r.end);
    EXPECT_EQ(r.end->frame, 150u);

    auto replay = [](const kd::Recording& rec, std::string& parted) {
        TinyGame g;
        kd::Replayer player(rec);
        while (!player.finished(g.engine)) {
            player.beforeFrame(g.engine);
            g.engine.input().pressPointer({1, 1});  // a person's clicks in the window: ignored
            g.engine.step(1.0f / 60.0f);
            if (!player.afterFrame(g.engine, parted)) return false;
        }
        return kd::stateDigest(g.engine) == rec.end->digest;
    };
    std::string parted;
    EXPECT_TRUE(replay(r, parted)) << parted;

    // The same recording played by a "build" that misses the tap at frame 78 (its generator then
    // draws one number less): the replay stops at the next check, frame 119, and says so.
    kd::Recording changed = r;
    std::erase_if(changed.events, [](const kd::Recording::TimedEvent& e) { return e.frame == 78; });
    EXPECT_FALSE(replay(changed, parted));
    EXPECT_NE(parted.find("recorded by test"), std::string::npos) << parted;
    EXPECT_NE(parted.find("at frame 119"), std::string::npos) << parted;
}

// Requests are known by their number in the order of the get calls: slow is 0 and fast is 1. The
// first half notes at which frame each answer came, and the second feeds those notes to a new
// timeline with its own engine, whose frame count starts afresh.
TEST(HttpTimeline, AnswersReachTheGameAtTheirRecordedFramesWhenTheyCameOrNot) {
    kd::Engine engine;
    auto step = [&] { engine.step(1.0f / 60.0f); };
    // Recording: a request that hangs for three frames, then is answered.
    std::vector<kd::Recording::Answer> noted;
    {
        auto fake = std::make_unique<kd::doubles::FakeHttpClient>();
        fake->hanging.push_back("https://a/slow");
        fake->body("https://a/fast", "fast");
        // The timeline takes ownership of the fake client, so a plain pointer is kept to finish
        // the hanging request later. It may be used only while the timeline lives, which the
        // enclosing block ensures.
        auto* raw = fake.get();
        kd::HttpTimeline timeline(std::move(fake), engine.clock());
        auto slow = timeline.get({"https://a/slow"});
        auto fast = timeline.get({"https://a/fast"});
        for (int f = 0; f < 3; ++f) {
            timeline.poll(false);
            step();
        }
        kd::HttpResult ok;
        ok.status = 200;
        ok.body = "slow";
        // The slow request is the only one left hanging, so it is the front one. Finishing it
        // after three steps, just before a poll, gives it a later frame than the fast one.
        raw->pending.front()->finish(ok);
        timeline.poll(false);
        EXPECT_TRUE(slow->done() && fast->done());
        // The notes are taken out before the block ends and the timeline is destroyed with them.
        noted = timeline.takeNoted();
    }
    ASSERT_EQ(noted.size(), 2u);
    EXPECT_EQ(noted[0].request, 1u) << "the fast one first";
    EXPECT_EQ(noted[1].request, 0u);
    const std::uint64_t slowFrame = noted[1].frame;

    // Replay: this time the slow one answers at once, but it is held back to its recorded frame.
    kd::Engine again;
    auto fake = std::make_unique<kd::doubles::FakeHttpClient>();
    fake->body("https://a/slow", "slow");
    fake->body("https://a/fast", "fast");
    kd::HttpTimeline timeline(std::move(fake), again.clock(), noted);
    // The requests must be made in the same order as in the recording, because the notes name them
    // by number and not by address.
    auto slow = timeline.get({"https://a/slow"});
    auto fast = timeline.get({"https://a/fast"});
    while (again.clock().frameCount() < slowFrame) {
        timeline.poll(false);
        EXPECT_FALSE(slow->done()) << "frame " << again.clock().frameCount();
        again.step(1.0f / 60.0f);
    }
    // The loop stops on reaching the recorded frame without polling there, so this poll is the one
    // that lets the slow answer through.
    timeline.poll(false);
    EXPECT_TRUE(slow->done());
    EXPECT_TRUE(fast->done());
    EXPECT_EQ(slow->result().body, "slow");
}

}  // namespace

using kdtest::FileSizeLimit;

TEST(Recorder, AFileItCannotWriteStopsItWithTheReasonAndNoEnd) {
    kdtest::TempDir dir;
    kd::Recording header;
    header.build = "test";
    std::string why;

    // Opening never waits for a reader, and writes into no FIFO, device or folder.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");
    for (const auto& [file, says] : {std::pair{dir / "fifo", "is a FIFO, not a regular file"},
                                     std::pair{std::filesystem::path("/dev/null"), "is a character device"},
                                     std::pair{dir / "folder", "Is a directory"}}) {
        kd::Recorder rec;
        EXPECT_FALSE(rec.open(file, header, why)) << file;
        EXPECT_NE(why.find(file.string()), std::string::npos) << why;
        EXPECT_NE(why.find(says), std::string::npos) << why;
        EXPECT_FALSE(rec.isOpen());
    }

    // The disk fills after a few seconds of play: the write that fails says so, the run is told to
    // stop, and no end is claimed for a file that holds only part of the run.
    const auto file = dir / "full.rec";
    TinyGame g;
    kd::Recorder rec;
    ASSERT_TRUE(rec.open(file, header, why)) << why;
    bool stopped = false;
    {
        const FileSizeLimit limit(200);
        for (int f = 0; f < 600 && !stopped; ++f) {
            g.engine.input().pressPointer({float(f), 1.0f});
            rec.beforeFrame(g.engine);
            g.engine.step(1.0f / 60.0f);
            stopped = !rec.afterFrame(g.engine);
        }
        EXPECT_TRUE(stopped) << "the recorder never noticed that its writes failed";
        EXPECT_FALSE(rec.close(g.engine)) << "an end for a recording that was not written";
    }
    ASSERT_TRUE(rec.failure());
    EXPECT_EQ(*rec.failure(), "cannot write the recording " + file.string() + ": File too large");
    EXPECT_LE(std::filesystem::file_size(file), 200u);
}
