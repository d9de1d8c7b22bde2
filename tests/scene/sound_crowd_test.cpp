// The audience: its cheer timer (a little over 2 s, then 5 to 7 s apart, frozen while the match is
// decided or input locked), the list of crowd members, the member's 49-in-99 cheer, the poses,
// the ragdoll switch, full stands of spectators built from the five templates, and a crowd that
// follows the fight: an answer to each landed kick by its weight, quieter while the meter swings.
#include "tests/scene/sound_test_support.h"

#include <cmath>
#include <map>

#include <glm/geometric.hpp>

#include "content/crowd/CrowdAnimations.h"
#include "content/crowd/Spectators.h"
#include "engine/animation/Animator.h"
#include "game/match/Changecharanimations.h"
#include "game/match/RagDoll.h"
#include "game/match/poses.h"
#include "game/sound/Audiencecontroller.h"
#include "game/sound/Gamesoundmanager.h"
#include "game/sound/Playersoundmanager.h"

namespace soundtest {
namespace {

// A crowd member that only counts what it is asked.
class Countingmember : public kd::ComponentOf<Countingmember, Changecharanimations> {
public:
    int cheers = 0;
    // Null means only count. When set, it points to a list owned by the test, which must outlive
    // this member and is shared by several members so that it shows the order of their cheers.
    std::vector<int>* order = nullptr;
    int id = 0;
    void Playanimation() override {
        ++cheers;
        if (order) order->push_back(id);
    }
};

// Both pointers are null until makeController() runs and belong to the engine. A test that
// destroys their objects must call makeController() again, or set the pointer anew, before using
// them.
struct Crowd : SoundScene {
    Audiencecontroller* controller = nullptr;
    Countingmember* spy = nullptr;

    // The controller has to come first: creating one empties the shared audience list, so a spy
    // attached before it would be dropped and would count no cheers.
    void makeController() {
        controller = &engine->createObject("Audience").attach<Audiencecontroller>();
        spy = &engine->createObject("Spy").attach<Countingmember>();
    }
    // Steps of `dt` until the spy has been asked `n` more times; returns the game times it was.
    std::vector<double> cheerTimes(int n, float dt) {
        std::vector<double> at;
        const int target = spy->cheers + n;
        // One time is noted per step in which the count rose, so `dt` sets how finely the times
        // are measured.
        while (spy->cheers < target) {
            const int before = spy->cheers;
            engine->step(dt);
            if (spy->cheers != before) at.push_back(engine->clock().timePrecise());
            // A timer that has stopped ends the loop at 1000 s of game time, with fewer than `n`
            // results instead of a hang. Forty cheers at most 7.125 s apart need 285 s, well
            // inside that.
            if (engine->clock().timePrecise() > 1000.0) break;
        }
        return at;
    }
};

TEST_F(Crowd, ALandedKickGetsAnAnswerByItsWeightTheMusicMakesRoomAndTheMeterHushesTheStands) {
    Database::SetGetMusictatus("On");
    Database::SetGetSoundstatus("On");
    auto* sounds = engine->spawn(kd::content::kBgsoundManagerTemplate)->findComponent<Gamesoundmanager>();
    auto* fighters =
        engine->spawn(kd::content::kPlayersoundmanagerTemplate)->findComponent<Playersoundmanager>();
    kd::SceneObject& meter = engine->createObject("Meter");
    // The meter starts switched off, so the answers are first heard at full volume. The second
    // half of the test switches it on.
    meter.setOn(false);
    auto& director = engine->createObject("Gamemanager").attach<Gamemanager>();
    director.Playermeterobj = &meter;
    makeController();
    // The controller takes its sound manager from the instance on its first frame, so the checks
    // below need this step.
    frames(1);
    ASSERT_EQ(controller->Bgsoundmanager.get(), sounds);
    ASSERT_EQ(Audiencecontroller::Instance(), controller);
    kd::AudioSource& answers = *sounds->Allaudiosources[3];
    struct Case {
        int level;
        bool boosted;
        const char* answer;
    };
    // Unboosted, the kick's level picks the answer of the same number. The last case shows the
    // boost at work: level 1 gets answer 3 instead of answer 1.
    for (const Case c : {Case{1, false, "crowd_answer_1"}, Case{2, false, "crowd_answer_2"},
                         Case{3, false, "crowd_answer_3"}, Case{1, true, "crowd_answer_3"}}) {
        fighters->Kicklanded(c.level, c.boosted);
        frames(1);
        EXPECT_TRUE(answers.isPlaying()) << c.level << (c.boosted ? " boosted" : "");
        EXPECT_EQ(answers.clip->name, c.answer) << c.level << (c.boosted ? " boosted" : "");
        EXPECT_LT(mixer->duckGain(kd::AudioBus::Music), 0.9f) << "the music dips under the hit";
    }
    seconds(1.0);
    EXPECT_FLOAT_EQ(mixer->duckGain(kd::AudioBus::Music), 1.0f) << "and comes back behind it";

    // While the player aims the stands quieten, and after the tap they come back.
    const float full = answers.volume;
    // `full` was read with the meter off, after the last answer. Half a second with the meter on
    // must bring the volume below 60 percent of it, and the same time with it off must restore it.
    meter.setOn(true);
    seconds(0.5);
    EXPECT_LT(answers.volume, full * 0.6f);
    meter.setOn(false);
    seconds(0.5);
    EXPECT_FLOAT_EQ(answers.volume, full);
}

// The test relies on 0.125 being exact in binary: 16 steps add up to 2.0 with no rounding, so the
// strict comparison with 2 s can be checked on the very frame. With sixtieths of a second the sum
// could fall on either side.
TEST_F(Crowd, FirstCheerJustPastTwoSecondsThenEveryFiveToSeven) {
    makeController();
    // Eighth-second frames land exactly on 2 s: that frame is not past it yet.
    for (int i = 0; i < 16; ++i) engine->step(0.125f);
    EXPECT_EQ(spy->cheers, 0) << "timer equal to 2 s: no cheer yet";
    engine->step(0.125f);
    EXPECT_EQ(spy->cheers, 1) << "the first frame past it";

    // Gaps can serve as map keys because sums of eighths are exact, so equal waits give equal
    // doubles. A wait of 5, 6 or 7 whole seconds ends one frame late, since the timer must pass
    // it: 5 + 0.125 = 5.125. Three keys therefore mean that all three waits turned up.
    std::map<double, int> gaps;
    double last = engine->clock().timePrecise();
    for (double t : cheerTimes(40, 0.125f)) {
        ++gaps[t - last];
        last = t;
    }
    EXPECT_EQ(gaps.size(), 3u);
    for (const auto& [gap, count] : gaps) {
        const bool known =
            std::fabs(gap - 5.125) < 1e-6 || std::fabs(gap - 6.125) < 1e-6 || std::fabs(gap - 7.125) < 1e-6;
        EXPECT_TRUE(known) << "gap " << gap;
    }
}

TEST_F(Crowd, TimerStandsStillWhileTheMatchIsDecidedOrInputLocked) {
    // Each flag is tried alone in its own round, so either one must be enough to stop the timer.
    for (kd::EngineValue<bool>* flag : {&Gamemanager::Inputrestricted, &Gamemanager::Stopchecking}) {
        makeController();
        for (int i = 0; i < 12; ++i) engine->step(0.125f);  // 1.5 s on the timer
        *flag = true;
        // These are 20 s of game time, far beyond the 2 s limit, so a timer that still ran would
        // have cheered.
        for (int i = 0; i < 160; ++i) engine->step(0.125f);
        EXPECT_EQ(spy->cheers, 0);
        EXPECT_FLOAT_EQ(controller->timervalue, 1.5f);
        *flag = false;
        // Four steps take the timer from 1.5 to exactly 2.0, and the fifth takes it to 2.125. A
        // timer reset by the lock would stand at only 0.625 by then and not cheer.
        for (int i = 0; i < 4; ++i) engine->step(0.125f);
        EXPECT_EQ(spy->cheers, 0) << "2 s exactly";
        engine->step(0.125f);
        EXPECT_EQ(spy->cheers, 1) << "the remaining time has passed";
        // The old pair goes before the next round, which makes its own. The frame lets the engine
        // deal with the removal first.
        engine->destroy(controller->object());
        engine->destroy(spy->object());
        frames(1);
    }
}

TEST_F(Crowd, MembersJoinWhileEnabledCheerInOrderAndANewControllerStartsAfresh) {
    std::vector<int> order;
    std::vector<Countingmember*> members;
    for (int i = 0; i < 3; ++i) {
        auto& m = engine->createObject("Member").attach<Countingmember>();
        m.id = i;
        m.order = &order;
        members.push_back(&m);
    }
    makeController();  // onCreated clears the list: the members made before it are dropped
    spy->id = 9;
    spy->order = &order;
    EXPECT_EQ(Audiencecontroller::Totalaudience->size(), 1u);
    // Joining happens on being enabled, so switching each object off and on puts the dropped
    // members back, behind the spy.
    for (auto* m : members) {
        m->object().setOn(false);
        m->object().setOn(true);
    }
    // Disabling the component alone, with its object still on, also takes a member off the list:
    // the spy plus three members less one leaves 3.
    members[1]->setEnabled(false);
    EXPECT_EQ(Audiencecontroller::Totalaudience->size(), 3u);
    controller->Playanimations();
    // The order is that of joining: the spy (9) joined when it was made, then 0 and 2. Member 1
    // was disabled and is not asked.
    EXPECT_EQ(order, (std::vector<int>{9, 0, 2}));

    // The clap goes with every cheer, by the clap rules; with nobody in the list only the clap.
    Database::SetGetMusictatus("On");
    auto* sounds = engine->spawn(kd::content::kBgsoundManagerTemplate)->findComponent<Gamesoundmanager>();
    engine->destroy(controller->object());
    frames(1);
    controller = &engine->createObject("Audience2").attach<Audiencecontroller>();
    // The members and the spy still exist and are enabled, yet the list is empty: a new controller
    // does not collect those who joined before it.
    EXPECT_TRUE(Audiencecontroller::Totalaudience->empty());
    frames(1);
    EXPECT_EQ(controller->Bgsoundmanager.get(), sounds) << "taken from the instance on the first frame";
    controller->Playanimations();
    EXPECT_TRUE(sounds->Allaudiosources[1]->isPlaying());
    EXPECT_FALSE(sounds->Allaudiosources[1]->mute);
}

TEST_F(Crowd, MemberCheersOnMoreThanFiftyWithOneOfItsTwoTriggers) {
    kd::content::registerSpectatorTemplates(*engine);
    kd::SceneObject* s = engine->spawn("Character1");
    ASSERT_TRUE(s);
    auto* member = s->findComponent<Changecharanimations>();
    auto* anim = s->findComponent<kd::Animator>();
    ASSERT_TRUE(member && anim);
    EXPECT_EQ(member->Playeranim.get(), anim);
    EXPECT_EQ(member->Triggername, "Cheer");
    struct Case {
        double roll, which;
        const char* trigger;
    };
    // The first number fed is the roll and must be above 50, so 50 fails and 51 passes; of 1 to 99
    // that leaves 49 values. The second number picks the trigger: 1 gives Cheer1, 2 gives Cheer2.
    for (const Case c :
         {Case{50, 1, nullptr}, Case{1, 2, nullptr}, Case{51, 1, "Cheer1"}, Case{99, 2, "Cheer2"}}) {
        // No frame runs inside this loop to use up a trigger, so one set by the case before would
        // still be there.
        anim->clearCue("Cheer1");
        anim->clearCue("Cheer2");
        // A failed roll may leave its second number unread. Without clearing, that number would be
        // taken as the roll of the next case.
        engine->random().clearFed();
        engine->random().feed({c.roll, c.which});
        member->Playanimation();
        EXPECT_EQ(anim->isTriggerSet("Cheer1"), c.trigger && std::string(c.trigger) == "Cheer1") << c.roll;
        EXPECT_EQ(anim->isTriggerSet("Cheer2"), c.trigger && std::string(c.trigger) == "Cheer2") << c.roll;
    }
    engine->random().clearFed();
}

TEST_F(Crowd, PosesKeepAValidValueAndReplaceOthersWithOneToEleven) {
    kd::content::registerSpectatorTemplates(*engine);
    struct Case {
        int given;
        int fed;  // the draw, when one is made
        int expected;
    };
    // Values from 1 to 12 are kept and others are replaced by a draw from 1 to 11. So 12 holds
    // when given but is never drawn, while 0, -4 and 13 take the number fed.
    for (const Case c : {Case{12, 3, 12}, Case{1, 3, 1}, Case{0, 7, 7}, Case{-4, 11, 11}, Case{13, 2, 2}}) {
        kd::SceneObject* s = engine->spawn("Character1");
        // The pose must be set before the first frame, which is when it is checked and passed to
        // the animator.
        s->findComponent<poses>()->pose = c.given;
        engine->random().clearFed();
        engine->random().feed({double(c.fed)});
        frames(1);
        EXPECT_EQ(s->findComponent<poses>()->pose, c.expected) << c.given;
        EXPECT_EQ(s->findComponent<kd::Animator>()->getInteger("pose"), c.expected) << c.given;
        engine->random().clearFed();
        // A body left over with pose 12 would be picked up by the search below and break its upper
        // limit of 11.
        engine->destroy(*s);
    }
    // Unfed, the draws stay within 1..11.
    std::set<int> drawn;
    for (int i = 0; i < 60; ++i) engine->spawn("Character2");
    frames(1);
    for (const auto& o : engine->objects())
        if (auto* p = o->findComponent<poses>(); p && o->activeInTree()) drawn.insert(p->pose);
    // The set is sorted, so its first and last elements are the smallest and largest pose drawn.
    EXPECT_GE(*drawn.begin(), 1);
    EXPECT_LE(*drawn.rbegin(), 11);
    EXPECT_GE(drawn.size(), 8u);
}

TEST_F(Crowd, RagDollSwitchesTheAnimatorOffOnTheFirstFramePastItsTime) {
    kd::SceneObject& body = engine->createObject("Dummy");
    auto& anim = body.attach<kd::Animator>(kd::content::crowdController());
    body.attach<RagDoll>();
    // Feeding after the attach still works because the time is drawn on the first frame. Twenty
    // steps of 0.125 s then reach exactly 2.5 s, and the next one passes it.
    engine->random().feed({2.5});
    for (int i = 0; i < 20; ++i) engine->step(0.125f);
    EXPECT_FLOAT_EQ(body.findComponent<RagDoll>()->time, 2.5f);
    EXPECT_TRUE(anim.enabled()) << "2.5 s exactly";
    engine->step(0.125f);
    EXPECT_FALSE(anim.enabled());
    anim.setEnabled(true);
    engine->step(0.125f);
    EXPECT_FALSE(anim.enabled()) << "and again on every later frame";

    std::vector<float> times;
    for (int i = 0; i < 30; ++i) {
        auto& r = engine->createObject("Dummy").attach<RagDoll>();
        frames(1);
        times.push_back(r.time);
    }
    for (float t : times) {
        EXPECT_GE(t, 1.0f);
        EXPECT_LE(t, 4.0f);
    }
}

TEST_F(Crowd, StandsFillWithSpectatorsWhoFaceTheRingPoseAndCheer) {
    kd::content::registerSpectatorTemplates(*engine);
    kd::content::StandsLayout layout;
    // A centre away from the origin tells facing the ring apart from facing the middle of the
    // world.
    layout.centre = {2.0f, 0.0f, -1.0f};
    const auto seats = kd::content::seatPositions(layout);
    ASSERT_GT(seats.size(), 60u) << "a full stand";
    Audiencecontroller& controller = kd::content::buildStands(*engine, layout);
    EXPECT_EQ(controller.Charactersinstantionpositions.size(), seats.size());
    frames(1);

    std::map<std::string, int> kinds;
    std::vector<kd::SceneObject*> spectators;
    for (const auto& o : engine->objects())
        if (o->findComponent<Changecharanimations>() && o->parent() == nullptr) spectators.push_back(o.get());
    ASSERT_EQ(spectators.size(), seats.size());
    EXPECT_EQ(Audiencecontroller::Totalaudience->size(), seats.size());
    for (std::size_t i = 0; i < spectators.size(); ++i) {
        kd::SceneObject* s = spectators[i];
        ++kinds[s->name()];
        const glm::vec3 at = s->transform().position();
        // Comparing by index relies on the stands being filled in seat order and on the engine
        // listing its objects in that same order.
        EXPECT_NEAR(glm::length(at - seats[i]), 0.0f, 1e-4f);
        glm::vec3 toCentre = layout.centre - at;
        // Seats are raised, so the height is dropped: an upright spectator turns only sideways. A
        // dot product above 0.999 allows about 2.6 degrees of error.
        toCentre.y = 0.0f;
        EXPECT_GT(glm::dot(s->transform().forward(), glm::normalize(toCentre)), 0.999f) << "faces the ring";
        EXPECT_NEAR(s->transform().up().y, 1.0f, 1e-4f) << "upright";
        EXPECT_GT(at.y, layout.floorY) << "up in the stands";
    }
    EXPECT_EQ(kinds.size(), 5u) << "all five spectator kinds appear";

    // Within a few frames every spectator holds its pose; a cheer plays and returns to it.
    frames(20);
    kd::Animator* anim = spectators[0]->findComponent<kd::Animator>();
    const int pose = spectators[0]->findComponent<poses>()->pose;
    EXPECT_EQ(anim->currentStateName(), kd::content::crowdPoseState(pose));
    anim->cue("Cheer1");
    frames(3);
    EXPECT_EQ(anim->currentStateName(), "Cheer1");
    // The cheer must have run out and the animator gone back to the pose by now. The next trigger
    // is then tested from the pose and not from the middle of a cheer.
    seconds(1.3);
    EXPECT_EQ(anim->currentStateName(), kd::content::crowdPoseState(pose));
    anim->cue("Cheer2");
    frames(3);
    EXPECT_EQ(anim->currentStateName(), "Cheer2");
}

}  // namespace
}  // namespace soundtest
