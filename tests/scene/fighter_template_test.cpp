// The procedural fighter: its clips fire the operations the game relies on at the right moments,
// its kicks land low, middle and high on an opponent at the fighting distance, its reactions and
// walk move it, its graph returns to idle, and its ragdoll holds together when it falls.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/data/GameData.h"
#include "content/fighter/Face.h"
#include "content/fighter/Fighter.h"
#include "content/fighter/FighterClips.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

using kd::content::FighterBuild;
using kd::content::FighterLook;
using kd::content::FighterParts;
using kd::content::KickHeight;

constexpr float kDt = 1.0f / 60.0f;

// The graph over the source tree's fighter_clips.json, read once for these tests.
const kd::AnimationGraphPtr& clipsGraph() {
    static const kd::AnimationGraphPtr graph =
        kd::content::loadFighterController(kd::content::dataDirectory());
    return graph;
}
constexpr float kFightingDistance = 5.0f;

// Receives the clips' operations by name and answers them as the game does: the end of an action
// clears the action's integers (the fighter's Endofaction resets its counters to -1).
struct OpLog : kd::ComponentOf<OpLog> {
    struct Entry {
        std::string op;
        glm::vec3 leftFoot, rightFoot;
    };
    FighterParts* parts = nullptr;
    std::vector<Entry> got;

    bool receive(std::string_view op) override {
        got.push_back({std::string(op), parts->leftFoot->transform().position(),
                       parts->rightFoot->transform().position()});
        if (op == "Endofaction")
            for (const char* p :
                 {"Lowkickcount", "Midkickcount", "Highkickcount", "Lowkickhit", "Midkickhit", "Highkickhit"})
                parts->animator->setInteger(p, -1);
        return true;
    }
    std::vector<std::string> gameOps() const {  // the ones the game's scripts act on
        std::vector<std::string> out;
        for (const auto& e : got)
            if (e.op == "CheckHitanim" || e.op == "Endofaction" || e.op == "Funnyactions")
                out.push_back(e.op);
        return out;
    }
};

struct Rig {
    kd::Engine engine;
    FighterParts f;
    OpLog* log = nullptr;

    explicit Rig(FighterBuild build = FighterBuild::Normal, bool physics = false) {
        if (physics) engine.addSubsystem<kd::PhysicsWorld>();
        engine.addSubsystem<kd::AnimationSystem>(engine);
        FighterLook look;
        look.build = build;
        f = kd::content::buildFighter(engine, look, clipsGraph());
        log = &f.root->attach<OpLog>();
        log->parts = &f;
        engine.step(kDt);
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.step(kDt);
    }
    // Plays until an Endofaction (or the frame limit); returns the frames played.
    int playAction(const char* param, int value, int limit = 240) {
        const std::size_t before = log->got.size();
        f.animator->setInteger(param, value);
        for (int i = 1; i <= limit; ++i) {
            step();
            for (std::size_t k = before; k < log->got.size(); ++k)
                if (log->got[k].op == "Endofaction") return i;
        }
        return limit;
    }
};

const char* buildName(FighterBuild b) {
    return b == FighterBuild::Slim ? "slim" : b == FighterBuild::Heavy ? "heavy" : "normal";
}

// ------------------------------------------------------------------ kicks

struct KickCase {
    KickHeight height;
    int variant;
    FighterBuild build;
};

void PrintTo(const KickCase& c, std::ostream* os) {
    *os << kd::content::kickParameter(c.height) << "=" << c.variant << " " << buildName(c.build);
}

std::vector<KickCase> allKicks() {
    std::vector<KickCase> out;
    for (FighterBuild b : {FighterBuild::Slim, FighterBuild::Normal, FighterBuild::Heavy})
        for (KickHeight h : {KickHeight::Low, KickHeight::Middle, KickHeight::High})
            for (int v = 0; v < kd::content::kickVariantCount(h); ++v) out.push_back({h, v, b});
    return out;
}

class FighterKick : public ::testing::TestWithParam<KickCase> {};

TEST_P(FighterKick, LandsAtItsHeightThenEndsAndComesBack) {
    const KickCase& c = GetParam();
    Rig rig(c.build);
    const glm::vec3 start = rig.f.root->transform().position();
    rig.playAction(kd::content::kickParameter(c.height), c.variant);

    ASSERT_EQ(rig.log->gameOps(), (std::vector<std::string>{"CheckHitanim", "Endofaction"}));
    const OpLog::Entry* impact = nullptr;
    for (const auto& e : rig.log->got)
        if (e.op == "CheckHitanim") impact = &e;
    // The game takes the higher foot as the kicking one.
    const glm::vec3 foot = impact->leftFoot.y > impact->rightFoot.y ? impact->leftFoot : impact->rightFoot;
    switch (c.height) {
        case KickHeight::Low:  // the opponent's shins
            EXPECT_GT(foot.y, 0.5f);
            EXPECT_LT(foot.y, 1.5f);
            break;
        case KickHeight::Middle:  // its belly, between hips and chest
            EXPECT_GT(foot.y, 2.1f);
            EXPECT_LT(foot.y, 3.1f);
            break;
        case KickHeight::High:  // its head
            EXPECT_GT(foot.y, 3.9f);
            EXPECT_LT(foot.y, 5.0f);
            break;
    }
    // An opponent stands 5 ahead: the kicking ankle is within a body's half width of its middle, so
    // the foot is on it.
    const float reach = std::hypot(foot.x, foot.z - kFightingDistance);
    EXPECT_LT(reach, 1.0f) << "foot at " << foot.x << ", " << foot.y << ", " << foot.z;

    // The step in is taken back: the fighter ends where it started, in its guard.
    const glm::vec3 end = rig.f.root->transform().position();
    EXPECT_NEAR(end.z, start.z, 0.02f);
    EXPECT_NEAR(end.x, start.x, 0.02f);
    rig.step(2);
    EXPECT_EQ(rig.f.animator->currentStateName(), "Stance");
}

INSTANTIATE_TEST_SUITE_P(EveryVariantAndBuild, FighterKick, ::testing::ValuesIn(allKicks()));

TEST(FighterTemplate, KickHeightsAreDistinctAndPowerKicksAreBigger) {
    // Averages per height over the variants, and the power kicks' windup and lunge.
    std::map<KickHeight, float> meanHeight;
    std::map<std::string, int> frames;
    for (KickHeight h : {KickHeight::Low, KickHeight::Middle, KickHeight::High}) {
        float sum = 0;
        for (int v = 0; v < kd::content::kickVariantCount(h); ++v) {
            Rig r;
            const int n = r.playAction(kd::content::kickParameter(h), v);
            frames[std::string(kd::content::kickParameter(h)) + std::to_string(v)] = n;
            for (const auto& e : r.log->got)
                if (e.op == "CheckHitanim") sum += std::max(e.leftFoot.y, e.rightFoot.y);
        }
        meanHeight[h] = sum / static_cast<float>(kd::content::kickVariantCount(h));
    }
    EXPECT_GT(meanHeight[KickHeight::Middle] - meanHeight[KickHeight::Low], 1.0f);
    EXPECT_GT(meanHeight[KickHeight::High] - meanHeight[KickHeight::Middle], 1.0f);
    // A power kick takes longer (a bigger windup) than any other kick of its height.
    for (int v = 0; v <= 16; ++v) {
        if (v == 14) continue;
        EXPECT_GT(frames["Midkickcount14"], frames["Midkickcount" + std::to_string(v)]) << v;
    }
    for (int v = 0; v <= 10; ++v)
        EXPECT_GT(frames["Highkickcount11"], frames["Highkickcount" + std::to_string(v)]) << v;
}

// ------------------------------------------------------------------ reactions

struct ReactionCase {
    const char* param;
    int variant;
    bool power;
};

void PrintTo(const ReactionCase& c, std::ostream* os) {
    *os << c.param << "=" << c.variant;
}

std::vector<ReactionCase> allReactions() {
    std::vector<ReactionCase> out;
    for (int v = 0; v <= 6; ++v) out.push_back({"Lowkickhit", v, v >= 5});
    for (int v = 0; v <= 10; ++v) out.push_back({"Midkickhit", v, v == 10});
    for (int v = 0; v <= 16; ++v) out.push_back({"Highkickhit", v, v >= 11});
    return out;
}

class FighterReaction : public ::testing::TestWithParam<ReactionCase> {};

TEST_P(FighterReaction, ReadsAsAHitPushesBackAndEnds) {
    const ReactionCase& c = GetParam();
    Rig rig;
    rig.f.root->transform().setWorldAngles({0, 180, 0});  // facing -z, as the opponent does
    const int frames = rig.playAction(c.param, c.variant);
    EXPECT_EQ(rig.log->gameOps(), (std::vector<std::string>{"Endofaction"}));
    EXPECT_LT(frames, 100);  // well under two seconds: the turn goes on
    // Pushed away from the kicker, along its own back: +z here.
    const float push = rig.f.root->transform().position().z;
    if (c.power) {
        EXPECT_GT(push, 1.0f);
        EXPECT_LT(push, 2.0f);
    } else {
        EXPECT_GT(push, 0.2f);
        EXPECT_LT(push, 0.9f);
    }
    // The face showed the hit and is back to normal by the end.
    bool hitFace = false;
    for (const auto& e : rig.log->got) hitFace = hitFace || e.op == "Facehit";
    EXPECT_TRUE(hitFace);
    EXPECT_EQ(rig.f.face->expression(), kd::content::FaceExpression::Normal);
    rig.step(2);
    EXPECT_EQ(rig.f.animator->currentStateName(), "Stance");
}

INSTANTIATE_TEST_SUITE_P(EveryVariant, FighterReaction, ::testing::ValuesIn(allReactions()));

// ------------------------------------------------------------------ walk, idles, victories

TEST(FighterTemplate, WalkMovesTowardTheFacingWhileTheTriggerIsSetEachFrame) {
    Rig rig;
    rig.f.root->transform().setWorldAngles({0, 90, 0});  // facing +x
    for (int i = 0; i < 60; ++i) {
        rig.f.animator->cue("Walk");
        rig.step();
        ASSERT_EQ(rig.f.animator->currentStateName(), "Walk") << "frame " << i;
    }
    const glm::vec3 walked = rig.f.root->transform().position();
    EXPECT_GT(walked.x, 2.0f);  // about 2.5 units a second
    EXPECT_LT(walked.x, 3.0f);
    EXPECT_NEAR(walked.z, 0.0f, 1e-3f);
    rig.f.animator->clearCue("Walk");
    rig.step();
    EXPECT_EQ(rig.f.animator->currentStateName(), "Stance");
    rig.step(30);
    EXPECT_NEAR(rig.f.root->transform().position().x, walked.x, 0.08f);  // stopped (a frame of fade)
}

TEST(FighterTemplate, KickStartsAtOnceEvenWhileWalking) {
    Rig rig;
    for (int i = 0; i < 10; ++i) {
        rig.f.animator->cue("Walk");
        rig.step();
    }
    rig.f.animator->cue("Walk");  // still set in the frame the kick comes
    rig.f.animator->setInteger("Highkickcount", 0);
    rig.step();
    EXPECT_EQ(rig.f.animator->currentStateName(), "HighKick0");
}

TEST(FighterTemplate, IdlesFollowIdlecountAndAnAnticPlaysOnce) {
    Rig rig;
    std::vector<std::string> idleStates;
    for (int v = 0; v <= 5; ++v) {
        rig.f.animator->setInteger("Idlecount", v);
        rig.step(30);
        idleStates.push_back(rig.f.animator->currentStateName());
        EXPECT_EQ(idleStates.back(), "Idle" + std::to_string(v));
    }
    for (int v = 6; v <= 13; ++v) {
        rig.f.animator->setInteger("Idlecount", 0);
        rig.step(20);
        rig.f.animator->setInteger("Idlecount", v);  // an antic, as Funnyactions sets it
        rig.step();
        EXPECT_EQ(rig.f.animator->currentStateName(), "Antic" + std::to_string(v));
        rig.step(200);  // longer than any antic: it played once and the guard holds
        EXPECT_EQ(rig.f.animator->currentStateName(), "Stance") << v;
    }
}

TEST(FighterTemplate, LongIdlesAskForAnAnticAtTheEndOfAPass) {
    for (int v = 0; v <= 5; ++v) {
        Rig rig;
        rig.f.animator->setInteger("Idlecount", v);
        rig.step(60 * 4);
        int funny = 0;
        for (const auto& op : rig.log->gameOps()) funny += op == "Funnyactions" ? 1 : 0;
        if (v == 2 || v == 5) {
            EXPECT_GE(funny, 1) << v;
        } else {
            EXPECT_EQ(funny, 0) << v;
        }
    }
}

TEST(FighterTemplate, VictoryLoopsUntilItIsCleared) {
    for (int v = 0; v <= 3; ++v) {
        Rig rig;
        rig.f.animator->setInteger("Victory", v);
        rig.step(300);
        EXPECT_EQ(rig.f.animator->currentStateName(), "Victory" + std::to_string(v));
        EXPECT_EQ(rig.f.face->expression(), kd::content::FaceExpression::Victory);
        EXPECT_TRUE(rig.log->gameOps().empty());
        rig.f.animator->setInteger("Victory", -1);  // the revive's reset
        rig.step();
        EXPECT_EQ(rig.f.animator->currentStateName(), "Stance");
    }
}

TEST(FighterTemplate, EveryParameterValueTheGameSetsPlaysAClip) {
    const auto& c = *clipsGraph();
    for (const auto& r : kd::content::fighterParameterRanges()) {
        const int p = c.findParameter(r.name);
        ASSERT_GE(p, 0) << r.name;
        EXPECT_EQ(c.parameters[p].type, kd::ParameterType::Integer);
        EXPECT_EQ(c.parameters[p].defaultValue, -1) << r.name;
        for (int v = r.first; v <= r.last; ++v) {
            Rig rig;
            if (std::string(r.name) == "Idlecount" && v >= 6) {
                rig.f.animator->setInteger("Idlecount", 0);  // antics start from an idle
                rig.step();
            }
            rig.f.animator->setInteger(r.name, v);
            rig.step();
            const int s = rig.f.animator->currentState();
            ASSERT_GE(s, 0);
            EXPECT_NE(rig.f.animator->currentStateName(), "Stance") << r.name << "=" << v;
            EXPECT_TRUE(c.states[s].clip) << r.name << "=" << v;
        }
    }
    const int walk = c.findParameter("Walk");
    ASSERT_GE(walk, 0);
    EXPECT_EQ(c.parameters[walk].type, kd::ParameterType::Trigger);
}

// ------------------------------------------------------------------ the object tree

TEST(FighterTemplate, PartsAreWiredForTheGame) {
    for (FighterBuild b : {FighterBuild::Slim, FighterBuild::Normal, FighterBuild::Heavy}) {
        Rig rig(b, /*physics=*/true);
        const FighterParts& f = rig.f;
        SCOPED_TRACE(buildName(b));
        EXPECT_EQ(f.root->layer(), 8);
        ASSERT_TRUE(f.capsule);
        EXPECT_EQ(f.capsule->radius(), 2.0f);
        EXPECT_EQ(f.root->findComponent<kd::RigidBody>(), nullptr);  // the game adds the fighter's body
        EXPECT_EQ(f.animator->bone(kd::BoneId::LeftFoot), f.leftFoot);
        EXPECT_EQ(f.animator->bone(kd::BoneId::RightFoot), f.rightFoot);
        EXPECT_EQ(f.animator->bone(kd::BoneId::Head), f.head);
        for (int i = 0; i < static_cast<int>(kd::kBoneIdCount); ++i)
            EXPECT_NE(f.animator->bone(static_cast<kd::BoneId>(i)), nullptr) << i;

        ASSERT_EQ(f.bodyParts.size(), 11u);
        int joints = 0;
        for (kd::RigidBody* rb : f.bodyParts) {
            EXPECT_TRUE(rb->movedByCode());
            EXPECT_FALSE(rb->hasGravity());
            EXPECT_TRUE(rb->inWorld());
            EXPECT_EQ(rb->object().layer(), 9);
            if (auto* j = rb->object().findComponent<kd::Joint>()) {
                ++joints;
                ASSERT_TRUE(j->connectedBody());
                // Joined to the nearest body part up the tree.
                kd::SceneObject* up = rb->object().parent();
                while (up && !up->findComponent<kd::RigidBody>()) up = up->parent();
                EXPECT_EQ(&j->connectedBody()->object(), up);
            }
        }
        EXPECT_EQ(joints, 10);  // every part but the hips

        // Standing about 5 tall, feet on the floor.
        float top = 0;
        for (const auto& o : rig.engine.objects())
            if (o->name() == "Skull") top = o->transform().position().y + 0.6f;
        EXPECT_GT(top, 4.7f);
        EXPECT_LT(top, 5.3f);
        EXPECT_NEAR(f.leftFoot->transform().position().y, 0.28f, 0.06f);

        ASSERT_EQ(f.fireEffects.size(), 3u);
        ASSERT_EQ(f.defenceEffects.size(), 1u);
        for (auto* o : f.fireEffects) EXPECT_FALSE(o->isOn());
        for (auto* o : f.defenceEffects) EXPECT_FALSE(o->isOn());
        // The flames ride on the leg the power kicks use.
        EXPECT_EQ(f.fireEffects[0]->parent(), f.animator->bone(kd::BoneId::RightLowerLeg));
    }
}

TEST(FighterTemplate, TemplateCopiesAreWholeFightersOfTheirOwn) {
    kd::Engine engine;
    engine.addSubsystem<kd::PhysicsWorld>();
    engine.addSubsystem<kd::AnimationSystem>(engine);
    engine.templates().add("Fighter", [](kd::Engine& e) -> kd::SceneObject& {
        return *kd::content::buildFighter(e, FighterLook{}, clipsGraph()).root;
    });
    kd::SceneObject* a = engine.spawn("Fighter");
    kd::SceneObject* b = engine.spawn("Fighter");
    ASSERT_TRUE(a && b);
    b->transform().setPosition({0, 0, 5});
    b->transform().setWorldAngles({0, 180, 0});
    const FighterParts pa = kd::content::fighterPartsOf(*a);
    const FighterParts pb = kd::content::fighterPartsOf(*b);
    EXPECT_EQ(pa.bodyParts.size(), 11u);
    EXPECT_EQ(pa.fireEffects.size(), 3u);
    EXPECT_EQ(pa.defenceEffects.size(), 1u);
    ASSERT_TRUE(pa.face && pb.face);
    for (kd::RigidBody* rb : pb.bodyParts) EXPECT_TRUE(rb->inWorld());
    // Each copy's animator and face drive that copy's bones.
    EXPECT_EQ(pb.animator->bone(kd::BoneId::RightFoot), pb.rightFoot);
    pa.animator->setInteger("Highkickcount", 0);
    for (int i = 0; i < 18; ++i) engine.step(kDt);
    EXPECT_GT(pa.rightFoot->transform().position().y, 3.5f);
    EXPECT_LT(pb.rightFoot->transform().position().y, 0.6f);
    pb.face->setExpression(kd::content::FaceExpression::Hit);
    EXPECT_FALSE(pb.face->part(kd::content::Face::LeftEye)->isOn());  // squeezed shut
    EXPECT_TRUE(pa.face->part(kd::content::Face::LeftEye)->isOn());
    EXPECT_EQ(pb.face->part(kd::content::Face::LeftEye)->parent()->parent(), pb.head);
}

TEST(FighterTemplate, RagdollFallsAndSettlesInOnePiece) {
    Rig rig(FighterBuild::Normal, /*physics=*/true);
    kd::SceneObject& floor = rig.engine.createObject("Floor");
    floor.attach<kd::BoxCollider>(glm::vec3(40, 1, 40), glm::vec3(0, -0.5f, 0));
    rig.f.animator->setInteger("Midkickhit", 0);
    rig.step(8);  // mid-reaction, as at a knockout
    // The bind distances between each part and the part it hangs from.
    std::vector<std::pair<kd::RigidBody*, float>> links;
    for (kd::RigidBody* rb : rig.f.bodyParts)
        if (auto* j = rb->object().findComponent<kd::Joint>())
            links.emplace_back(rb, glm::distance(rb->object().transform().position(),
                                                 j->connectedBody()->object().transform().position()));
    // What the game's death does: animator off, capsule off, parts dynamic with gravity.
    rig.f.animator->setEnabled(false);
    rig.f.capsule->setEnabled(false);
    for (kd::RigidBody* rb : rig.f.bodyParts) {
        rb->setHasGravity(true);
        rb->setMovedByCode(false);
    }
    rig.step(120);  // two seconds
    for (kd::RigidBody* rb : rig.f.bodyParts) {
        const glm::vec3 p = rb->object().transform().position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << rb->object().name();
        EXPECT_LT(p.y, 1.6f) << rb->object().name() << " is still up";  // down on the floor
        EXPECT_GT(p.y, -0.3f) << rb->object().name() << " fell through";
        EXPECT_LT(glm::length(rb->velocity()), 1.0f) << rb->object().name() << " still moving";
    }
    for (const auto& [rb, rest] : links) {
        const kd::Joint* j = rb->object().findComponent<kd::Joint>();
        const float now = glm::distance(rb->object().transform().position(),
                                        j->connectedBody()->object().transform().position());
        EXPECT_NEAR(now, rest, 0.15f) << rb->object().name() << " stretched";
    }

    // The revive: parts follow the animation again and the animator, enabled anew, stands the
    // fighter back up where its root is, whatever the fall did to the bones.
    for (kd::RigidBody* rb : rig.f.bodyParts) {
        rb->setHasGravity(false);
        rb->setMovedByCode(true);
    }
    rig.f.animator->setInteger("Midkickhit", -1);  // the revive's reset of the parameters
    rig.f.animator->setEnabled(true);
    rig.f.animator->setInteger("Idlecount", 0);
    rig.step(30);
    EXPECT_EQ(rig.f.animator->currentStateName(), "Idle0");
    const glm::vec3 hips = rig.f.hips->transform().position() - rig.f.root->transform().position();
    EXPECT_NEAR(hips.x, 0.0f, 0.05f);
    EXPECT_NEAR(hips.z, 0.0f, 0.05f);
    EXPECT_GT(hips.y, 2.0f);
    EXPECT_NEAR(rig.f.leftFoot->transform().position().y, 0.28f, 0.08f);
    EXPECT_NEAR(rig.f.rightFoot->transform().position().y, 0.28f, 0.08f);
    EXPECT_GT(rig.f.head->transform().position().y, 3.5f);
}

}  // namespace
