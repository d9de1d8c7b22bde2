// The fighter sound manager: the pool (first idle source, the first cut when all are busy), the
// clip ranges of every operation, the sound switch that only mutes, and the hurt voice a quarter
// second of scaled time after the hit, chosen by type and build at that moment, dropped with its
// fighter.
#include "tests/scene/sound_test_support.h"

#include <functional>
#include <tuple>

#include "game/sound/Playersoundmanager.h"

namespace soundtest {
namespace {

// Builds a manager by hand on clips of known length, so a test can tell from a clip's index and a
// source's time which sound went where. A test calls make() first, because manager and sources are
// empty until then, and then steps a frame so that the loop and mute settings are in place.
// Operations are called on the manager directly, while hurt voices run as a routine on a fighter
// and need engine time to pass. The last test leaves make() out and checks the clips and take
// ranges of the shipped template instead.
struct FighterSounds : SoundScene {
    Playersoundmanager* manager = nullptr;
    std::vector<kd::AudioSource*> sources;

    // Three sources; hits 1 s long, kicks 0.5 s, voices 0.3 s, so the pool can be watched.
    void make(const char* sound = "On", int sourceCount = 3) {
        // Stored before the manager exists, so that its start already finds the wanted value.
        Database::SetGetSoundstatus(sound);
        kd::SceneObject& o = engine->createObject("Playersoundmanager");
        // make() can run several times in one test. The pointers then follow the newest manager,
        // and those of the earlier rounds are dropped.
        sources.clear();
        for (int i = 0; i < sourceCount; ++i) {
            auto& s = engine->createObject("Source", &o).attach<kd::AudioSource>();
            s.loop = true;  // the manager sets them to not loop
            sources.push_back(&s);
        }
        manager = &o.attach<Playersoundmanager>();
        // The pool gets the same order as sources, so sources[0] is the first one the manager
        // tries.
        for (auto* s : sources) manager->Allaudiosources.emplace_back(s);
        // The array sizes match the ranges the tests expect: 5 kicks are 2 normal and 3 other, 7
        // hits are 3 high, 2 middle and 2 low, and 6 voices are 2 for each of 3 builds.
        manager->Kickactionclips = timedClips("kick", 5, 0.5f);
        manager->KickReactionclips = timedClips("hit", 7, 1.0f);
        manager->Playermoveclips = timedClips("move", 2, 0.2f);
        manager->Playerfall = timedClips("fall", 3, 0.6f);
        manager->Playerdead = timedClips("dead", 2, 1.0f);
        manager->Malekickreactionvoiceclips = timedClips("male", 6, 0.3f);
        manager->Femalekickreactionvoiceclips = timedClips("female", 6, 0.3f);
    }
    Voicefighter& fighter(Basescript::Playertype type, Basescript::Playerphysique build) {
        auto& f = engine->createObject("Fighter").attach<Voicefighter>();
        f.Currentplayertype = type;
        f.Currentplayerphysique = build;
        return f;
    }
    // Where a voice of `clips` plays now, or nullptr.
    kd::AudioSource* playing(const std::vector<kd::AudioClipPtr>& clips) {
        // Both conditions are needed, since a source can hold a clip without playing it. With
        // several matches the first in pool order is returned.
        for (auto* s : sources)
            if (s->isPlaying() && indexIn(clips, s->clip) >= 0) return s;
        return nullptr;
    }
};

TEST_F(FighterSounds, StartAppliesTheSwitchAndMakesEverySourceNonLooping) {
    make();
    EXPECT_EQ(Playersoundmanager::Instance(), manager);
    frames(1);
    for (auto* s : sources) EXPECT_FALSE(s->loop);
}

TEST_F(FighterSounds, PoolTakesTheFirstIdleSourceAndCutsTheFirstWhenAllAreBusy) {
    make();
    frames(1);
    manager->PlayHitsound(2);        // source 0, 1 s
    manager->CheckKickaction(true);  // source 1, 0.5 s
    manager->Playmovesound();        // source 2, 0.2 s
    EXPECT_EQ(indexIn(manager->KickReactionclips, sources[0]->clip) >= 0, true);
    EXPECT_GE(indexIn(manager->Kickactionclips, sources[1]->clip), 0);
    EXPECT_GE(indexIn(manager->Playermoveclips, sources[2]->clip), 0);
    // These frames must stay shorter than the 0.2 s move clip. Otherwise source 2 would be idle
    // and the next hit would go there instead of cutting source 0.
    frames(5);

    // All busy: a new hit cuts the first source; the other two go on.
    const float t1 = sources[1]->time(), t2 = sources[2]->time();
    manager->PlayHitsound(0);
    // No frame has run since the call, so a time of exactly 0 shows a restart, while the unchanged
    // times of the other two show they were left alone.
    EXPECT_FLOAT_EQ(sources[0]->time(), 0.0f);
    // Index 5 or 6 is a low hit. The high hit that held this source came from 0 to 2, so the clip
    // really was replaced.
    EXPECT_GE(indexIn(manager->KickReactionclips, sources[0]->clip), 5);
    EXPECT_FLOAT_EQ(sources[1]->time(), t1);
    EXPECT_FLOAT_EQ(sources[2]->time(), t2);

    // Once the step (0.2 s) has ended, its source is the first idle one.
    seconds(0.2);
    // Both preconditions matter: the 0.5 s kick must still run, so that source 2 is the first idle
    // one although it comes last in the pool.
    ASSERT_FALSE(sources[2]->isPlaying());
    ASSERT_TRUE(sources[1]->isPlaying());
    manager->Playfallsound();
    EXPECT_GE(indexIn(manager->Playerfall, sources[2]->clip), 0);
    EXPECT_TRUE(sources[0]->isPlaying() && indexIn(manager->KickReactionclips, sources[0]->clip) >= 5);
}

TEST_F(FighterSounds, EveryOperationDrawsInItsRange) {
    // With one source every call cuts the last sound, so sources[0]->clip is always the newest
    // draw and no frame is needed between calls.
    make("On", 1);
    frames(1);
    struct Case {
        const char* what;
        std::function<void()> call;
        const std::vector<kd::AudioClipPtr>* clips;
        std::set<int> expected;
    };
    // Status 0 takes the low range and 1 the middle one. The others tried, 2, 3 and -1, all end in
    // the high range, so an unexpected status still makes a sound.
    const std::vector<Case> cases = {
        {"low hit", [&] { manager->PlayHitsound(0); }, &manager->KickReactionclips, {5, 6}},
        {"middle hit", [&] { manager->PlayHitsound(1); }, &manager->KickReactionclips, {3, 4}},
        {"high hit", [&] { manager->PlayHitsound(2); }, &manager->KickReactionclips, {0, 1, 2}},
        {"hit status 3", [&] { manager->PlayHitsound(3); }, &manager->KickReactionclips, {0, 1, 2}},
        {"hit status -1", [&] { manager->PlayHitsound(-1); }, &manager->KickReactionclips, {0, 1, 2}},
        {"normal kick", [&] { manager->CheckKickaction(true); }, &manager->Kickactionclips, {0, 1}},
        {"other kick", [&] { manager->CheckKickaction(false); }, &manager->Kickactionclips, {2, 3, 4}},
        {"move", [&] { manager->Playmovesound(); }, &manager->Playermoveclips, {0, 1}},
        {"fall", [&] { manager->Playfallsound(); }, &manager->Playerfall, {0, 1, 2}},
        {"dead", [&] { manager->Playerdeadsound(); }, &manager->Playerdead, {0, 1}},
    };
    for (const Case& c : cases) {
        std::set<int> drawn;
        for (int i = 0; i < 60; ++i) {
            c.call();
            drawn.insert(indexIn(*c.clips, sources[0]->clip));
        }
        // Comparing whole sets fails both ways: on a clip from outside the range and on a take
        // that never came up in 60 draws.
        EXPECT_EQ(drawn, c.expected) << c.what;
    }
    // A shorter array than the range wants stays inside what it has.
    manager->KickReactionclips = timedClips("few", 2, 1.0f);
    for (int i = 0; i < 20; ++i) {
        // The low range wants indices 5 and 6, but only 0 and 1 exist. Either will do, as long as
        // a clip of this array is given.
        manager->PlayHitsound(0);
        EXPECT_GE(indexIn(manager->KickReactionclips, sources[0]->clip), 0);
    }
}

TEST_F(FighterSounds, NoTakeTwiceInARowEachPlayALittleOffAndNoneMovesTheFightsDraws) {
    make("On", 1);
    // A spread of 0.04 allows pitches from 0.96 to 1.04, on both sides of 1. The volume spread
    // only goes down: at a level of 0.8 and a spread of 0.2 it allows 0.64 to 0.8.
    manager->Pitchspread = 0.04f;
    manager->Volumespread = 0.2f;
    sources[0]->volume = 0.8f;
    frames(1);
    // Read after the first frame, so that draws made while starting up do not count against the
    // sounds.
    const std::uint64_t fightDraws = engine->random().draws();
    struct Case {
        const char* what;
        std::function<void()> call;
        const std::vector<kd::AudioClipPtr>* clips;
    };
    // Declared outside the table because the voice entry holds it by reference and plays it 40
    // times. A heavy fighter has just two takes, so they must alternate.
    Voicefighter& heavy = fighter(Basescript::Playertype::Femaletype, Basescript::Playerphysique::Heavy);
    const std::vector<Case> cases = {
        {"high hit", [&] { manager->PlayHitsound(2); }, &manager->KickReactionclips},
        {"middle hit", [&] { manager->PlayHitsound(1); }, &manager->KickReactionclips},
        {"normal kick", [&] { manager->CheckKickaction(true); }, &manager->Kickactionclips},
        {"voice",
         [&] {
             heavy.startRoutine(manager->PlayerHurtsound(&heavy));
             seconds(0.3);
         },
         &manager->Femalekickreactionvoiceclips},
    };
    for (const Case& c : cases) {
        // No clip of the array has index -1, so the first play has nothing to collide with.
        int last = -1;
        std::set<float> pitches;
        for (int i = 0; i < 40; ++i) {
            c.call();
            const int now = indexIn(*c.clips, sources[0]->clip);
            EXPECT_NE(now, last) << c.what << ", play " << i << ": the same take back to back";
            last = now;
            EXPECT_GE(sources[0]->pitch, 0.96f) << c.what;
            EXPECT_LE(sources[0]->pitch, 1.04f) << c.what;
            EXPECT_LE(sources[0]->volume, 0.8f) << c.what << ": never above the source's own level";
            // The bound holds over all the plays, so each volume must be worked out from the
            // source's own level. Scaling the previous play's volume would drift below 0.64. The
            // small tolerance is for float rounding.
            EXPECT_GE(sources[0]->volume, 0.8f * 0.8f - 1e-5f) << c.what;
            pitches.insert(sources[0]->pitch);
        }
        // Asks for more than half of the 40 pitches to differ, which leaves room for a few chance
        // matches.
        EXPECT_GT(pitches.size(), 20u) << c.what << ": every play its own pitch";
    }
    EXPECT_EQ(engine->random().draws(), fightDraws) << "the sounds draw from the presentation stream only";

    // The same seed, the same sounds.
    auto run = [](std::uint32_t seed) {
        // Each run has an engine of its own, seeded before the manager is created, so nothing
        // played earlier in this test can reach the result.
        kd::Engine e;
        e.addSubsystem<kd::NullMixer>(e);
        e.random().seed(seed);
        kd::SceneObject& o = e.createObject("Playersoundmanager");
        auto& src = e.createObject("Source", &o).attach<kd::AudioSource>();
        auto& m = o.attach<Playersoundmanager>();
        m.Allaudiosources.emplace_back(&src);
        m.KickReactionclips = timedClips("hit", 7, 1.0f);
        m.Pitchspread = 0.04f;
        m.Volumespread = 0.2f;
        e.step(kDt);
        std::vector<std::tuple<std::string, float, float>> heard;
        for (int i = 0; i < 12; ++i) {
            m.PlayHitsound(i % 3);
            // Keeps the clip's name and not its pointer, because each run makes its own clips and
            // pointers would differ even for the same sounds.
            heard.emplace_back(src.clip->name, src.pitch, src.volume);
        }
        return heard;
    };
    EXPECT_EQ(run(9), run(9));
    EXPECT_NE(run(9), run(10));
}

TEST_F(FighterSounds, SoundSwitchOnlyMutesSoundsStillTakeSourcesAndUnmuteAtOnce) {
    // Only the exact "On" switches sound on, so "on" and the empty string mute as "Off" does. The
    // manager of the last round stays muted for the steps below.
    for (const char* off : {"Off", "on", ""}) {
        make(off);
        frames(1);
        for (auto* s : sources) EXPECT_TRUE(s->mute) << "'" << off << "'";
    }
    manager->PlayHitsound(2);
    manager->CheckKickaction(true);
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_TRUE(sources[1]->isPlaying()) << "a silent hit still holds its source";
    frames(10);
    Database::SetGetSoundstatus("On");
    // No frame runs between this call and the checks, so the unmuting has to happen within the
    // call itself.
    manager->checkbgsoundstatus();
    for (auto* s : sources) EXPECT_FALSE(s->mute);
    EXPECT_GT(sources[0]->time(), 0.15f) << "the running hit is heard from where it is";

    // The music switch has no say over the fighters.
    Database::SetGetMusictatus("Off");
    manager->checkbgsoundstatus();
    for (auto* s : sources) EXPECT_FALSE(s->mute);
}

TEST_F(FighterSounds, HurtVoiceComesAQuarterSecondLaterByTypeAndBuild) {
    using T = Basescript::Playertype;
    using B = Basescript::Playerphysique;
    struct Case {
        T type;
        B build;
        bool male;
        std::set<int> expected;
    };
    // Each build owns two neighbouring takes, in the same layout for both voices: slim 0 and 1,
    // normal 2 and 3, heavy 4 and 5.
    const Case cases[] = {
        {T::MalePlayer, B::Slim, true, {0, 1}},    {T::MalePlayer, B::Normal, true, {2, 3}},
        {T::MalePlayer, B::Heavy, true, {4, 5}},   {T::Femaletype, B::Slim, false, {0, 1}},
        {T::Femaletype, B::Normal, false, {2, 3}}, {T::Femaletype, B::Heavy, false, {4, 5}},
    };
    make();
    frames(1);
    for (const Case& c : cases) {
        const auto& voices =
            c.male ? manager->Malekickreactionvoiceclips : manager->Femalekickreactionvoiceclips;
        std::set<int> drawn;
        for (int round = 0; round < 12; ++round) {
            Voicefighter& f = fighter(c.type, c.build);
            // The hit lasts 1 s and still sounds when the voice is due, so the voice has to find
            // another source, as it would in a fight.
            manager->PlayHitsound(2);
            const double hitAt = engine->clock().timePrecise();
            f.startRoutine(manager->PlayerHurtsound(&f));
            while (!playing(voices)) {
                // Ends the wait with a failure if the voice never comes; the loop would otherwise
                // run for ever.
                ASSERT_LT(engine->clock().timePrecise() - hitAt, 0.5) << "no voice came";
                frames(1);
            }
            EXPECT_NEAR(engine->clock().timePrecise() - hitAt, 0.26, 0.011) << "the first frame past 0.25 s";
            drawn.insert(indexIn(voices, playing(voices)->clip));
            // Must come after the clip is read and before the next round. A voice still playing
            // would satisfy the wait loop at once and spoil the measured delay.
            for (auto* s : sources) s->stop();
            engine->destroy(f.object());
        }
        EXPECT_EQ(drawn, c.expected);
    }
}

TEST_F(FighterSounds, HurtVoiceStretchesInSlowMotionAndTakesTheTypeAtTheMoment) {
    make();
    frames(1);
    Voicefighter& f = fighter(Basescript::Playertype::MalePlayer, Basescript::Playerphysique::Heavy);
    engine->clock().setGameSpeed(0.5f);  // the finishing kick
    const float realAt = engine->clock().realTime();
    f.startRoutine(manager->PlayerHurtsound(&f));
    // The routine has already been started as a heavy male. If it had read type and build at that
    // point, the male voice would play and the check in the loop would fail.
    f.Currentplayertype = Basescript::Playertype::Femaletype;  // changed during the wait
    f.Currentplayerphysique = Basescript::Playerphysique::Slim;
    while (!playing(manager->Femalekickreactionvoiceclips)) {
        ASSERT_FALSE(playing(manager->Malekickreactionvoiceclips));
        ASSERT_LT(engine->clock().realTime() - realAt, 1.0f);
        frames(1);
    }
    // 0.25 s at half speed is 0.5 s of real time, and the voice starts on the frame after that, so
    // the margin covers the frame step.
    EXPECT_NEAR(engine->clock().realTime() - realAt, 0.51f, 0.011f) << "0.25 s of game time at half speed";
    EXPECT_LT(
        indexIn(manager->Femalekickreactionvoiceclips, playing(manager->Femalekickreactionvoiceclips)->clip),
        2);
}

TEST_F(FighterSounds, NoVoiceWhenTheFighterIsHiddenOrTheManagerGoneFirst) {
    make();
    frames(1);
    Voicefighter& hidden = fighter(Basescript::Playertype::MalePlayer, Basescript::Playerphysique::Normal);
    hidden.startRoutine(manager->PlayerHurtsound(&hidden));
    frames(5);
    // Switching the object off ends its waiting routine for good and does not merely pause it. The
    // five frames before make sure the routine was already waiting.
    hidden.object().setOn(false);
    hidden.object().setOn(true);  // back before the voice was due: still none
    seconds(0.5);
    EXPECT_FALSE(playing(manager->Malekickreactionvoiceclips));

    Voicefighter& gone = fighter(Basescript::Playertype::MalePlayer, Basescript::Playerphysique::Normal);
    gone.startRoutine(manager->PlayerHurtsound(&gone));
    // Only the manager goes; the fighter stays, so its routine still comes to its end and has to
    // cope with there being no instance. The manager pointer must not be used after this.
    engine->destroy(manager->object());
    seconds(0.5);  // the routine wakes without its manager
    EXPECT_EQ(Playersoundmanager::Instance(), nullptr);
}

TEST_F(FighterSounds, TemplateCarriesEveryClipInItsPlace) {
    Database::SetGetSoundstatus("On");
    kd::SceneObject* o = engine->spawn(kd::content::kPlayersoundmanagerTemplate);
    ASSERT_TRUE(o);
    auto* m = o->findComponent<Playersoundmanager>();
    ASSERT_TRUE(m);
    EXPECT_EQ(Playersoundmanager::Instance(), m);
    EXPECT_GE(m->Allaudiosources.size(), 3u);
    for (const auto& s : m->Allaudiosources)
        EXPECT_EQ(s->object().parent(), o) << "the sources come with the copy";
    auto names = [](const std::vector<kd::AudioClipPtr>& clips) {
        std::vector<std::string> n;
        // A missing clip gets a name no stem matches, so it shows up as a failed comparison and
        // not as a null access.
        for (const auto& c : clips) n.push_back(c ? c->name : "(missing)");
        return n;
    };
    // Each kind's takes where its layout says, and only of that kind.
    auto within = [&](const std::vector<kd::AudioClipPtr>& clips, Playersoundmanager::Takes t,
                      const std::string& stem) {
        const auto n = names(clips);
        // A range runs from first up to but not including last, so last may equal the size. This
        // check also guards the indexing below, since a failure leaves the lambda.
        ASSERT_LE(t.last, static_cast<int>(n.size())) << stem;
        EXPECT_GE(t.last - t.first, 3) << stem << ": several takes";
        // "kick_" is also the start of "kick_power_", so the prefix alone would accept a boosted
        // kick among the normal ones. Looking for "power" separately tells them apart.
        const bool boosted = stem.find("power") != std::string::npos;
        for (int i = t.first; i < t.last; ++i) {
            const std::string& name = n[static_cast<std::size_t>(i)];
            // Searching backwards from position 0 can only match at the very start, so this tests
            // for a prefix.
            EXPECT_EQ(name.rfind(stem, 0), 0u) << name << " among " << stem;
            EXPECT_EQ(name.find("power") != std::string::npos, boosted) << name << " among " << stem;
        }
    };
    within(m->KickReactionclips, m->Hightakes, "hit_high_");
    within(m->KickReactionclips, m->Midtakes, "hit_mid_");
    within(m->KickReactionclips, m->Lowtakes, "hit_low_");
    within(m->Kickactionclips, m->Normalkicktakes, "kick_");
    within(m->Kickactionclips, m->Boostedkicktakes, "kick_power_");
    // The voice ranges follow from this one number. With 3 takes, slim is 0 to 2, normal 3 to 5
    // and heavy 6 to 8, so a take added to one build must be added to all of them.
    const int v = m->Voicetakes;
    EXPECT_GE(v, 3);
    for (const auto& [clips, gender] : {std::pair{&m->Malekickreactionvoiceclips, std::string("male")},
                                        std::pair{&m->Femalekickreactionvoiceclips, std::string("female")}}) {
        within(*clips, {0, v}, "voice_" + gender + "_slim_");
        within(*clips, {v, 2 * v}, "voice_" + gender + "_normal_");
        within(*clips, {2 * v, 3 * v}, "voice_" + gender + "_heavy_");
    }
    EXPECT_GT(m->Pitchspread, 0.0f);
    EXPECT_LE(m->Pitchspread, 0.06f) << "a spread, not another sound";
    EXPECT_GT(m->Volumespread, 0.0f);
    for (const auto* list : {&m->Playermoveclips, &m->Playerfall, &m->Playerdead}) {
        // Without this an empty list would pass, as the loop below would have nothing to check.
        ASSERT_FALSE(list->empty());
        for (const auto& c : *list) EXPECT_TRUE(c);
    }
}

}  // namespace
}  // namespace soundtest
