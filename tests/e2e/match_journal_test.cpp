// The order of three whole matches' effects, kept in the tree: every progress write, every line the game
// logs, every scene switched in and every sound started, frame by frame and, within a frame, in the
// order they happened. A change that moves how the game's classes reach each other (events instead
// of calls) must leave this order alone; a change that means to alter it records it again:
//   KD_WRITE_JOURNAL=1 build/test/tests/kickduel_tests --gtest_filter='MatchJournal.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/Install.h"
#include "drivers/autoplay/Autoplay.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Subsystem.h"
#include "engine/log/Log.h"
#include "engine/store/MemoryStore.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kJournal = "fixtures/match_journal_seed7.txt";

struct Journal {
    std::vector<std::string> lines;
    long frame = 0;
    const kd::log::Capture* log = nullptr;
    std::size_t logSeen = 0;

    // The game's log lines so far go in first, so they keep their place among the other effects.
    void catchUp() {
        if (!log) return;
        const std::vector<kd::log::Line> all = log->lines();
        for (; logSeen < all.size(); ++logSeen)
            add(std::string(all[logSeen].isError ? "error " : "log ") + all[logSeen].text);
    }
    void add(const std::string& what) { lines.push_back(std::to_string(frame) + " " + what); }
    void effect(const std::string& what) {
        catchUp();
        add(what);
    }
};

// The game's progress, with every write put in the journal as it happens.
class JournalStore final : public kd::MemoryStore {
public:
    explicit JournalStore(Journal& journal) : journal_(journal) {}
    void setInt(std::string_view key, int v) override {
        journal_.effect("store " + std::string(key) + " = " + std::to_string(v));
        kd::MemoryStore::setInt(key, v);
    }
    void setString(std::string_view key, std::string_view v) override {
        journal_.effect("store " + std::string(key) + " = \"" + std::string(v) + "\"");
        kd::MemoryStore::setString(key, v);
    }

private:
    Journal& journal_;
};

// The sounds started in a frame, read right after the mixer has gathered them (added after the
// mixer, it comes after it in the frame): the end of the frame may free their sources.
class PlayJournal final : public kd::Subsystem {
public:
    PlayJournal(kd::Engine& engine, Journal& journal) : engine_(engine), journal_(journal) {}
    void tweens(float) override {
        const kd::AudioMixer* mixer = engine_.subsystem<kd::AudioMixer>();
        if (!mixer) return;
        for (const kd::AudioMixer::Voice& v : mixer->voices())
            if (v.restarted && v.source)
                journal_.effect("play " + v.source->object().name() + " " +
                                (v.source->clip ? v.source->clip->name : std::string("(none)")));
    }

private:
    kd::Engine& engine_;
    Journal& journal_;
};

std::string sourcePath() {
    return std::string(KD_TESTS_DIR) + "/" + kJournal;
}

// Three matches of the bot from a fresh game (seed 7), to the moment the third one's arena is left.
std::vector<std::string> playThreeMatches() {
    Journal journal;
    kd::log::Capture capture;
    journal.log = &capture;
    kd::Engine engine(std::make_unique<JournalStore>(journal));
    kd::Trackable listener;
    engine.addSceneLoadedListener(listener,
                                  [&](const std::string& name) { journal.effect("scene " + name); });
    engine.random().seed(7);
    kd::content::install(engine);
    engine.addSubsystem<PlayJournal>(engine, journal);
    kd::drivers::Autoplay bot(engine);
    bot.startMatch();
    int matches = 0;
    for (long f = 1; f <= 60L * 60 * 30; ++f) {
        journal.frame = f;
        bot.beforeFrame();
        engine.step(kFrame);
        journal.catchUp();
        if (bot.afterFrame() && ++matches == 3) return journal.lines;
    }
    ADD_FAILURE() << "three matches were not decided in 30 minutes of game time";
    return journal.lines;
}

TEST(MatchJournal, WholeMatchesKeepTheOrderOfTheirEffects) {
    const std::vector<std::string> played = playThreeMatches();
    if (std::getenv("KD_WRITE_JOURNAL")) {
        std::ofstream out(sourcePath());
        for (const std::string& l : played) out << l << "\n";
        ASSERT_GT(played.size(), 100u) << "a match writes progress, logs and plays sounds";
        GTEST_SKIP() << "journal written to " << sourcePath() << " (" << played.size() << " lines)";
    }
    std::ifstream in(sourcePath());
    ASSERT_TRUE(in) << sourcePath() << " is missing; record it with KD_WRITE_JOURNAL=1";
    std::vector<std::string> kept;
    for (std::string l; std::getline(in, l);) kept.push_back(l);
    // The first place where they part says more than the whole of both.
    const std::size_t n = std::min(kept.size(), played.size());
    for (std::size_t i = 0; i < n; ++i)
        ASSERT_EQ(played[i], kept[i]) << "the effects part at entry " << i << " of " << kept.size();
    EXPECT_EQ(played.size(), kept.size());
}

}  // namespace
