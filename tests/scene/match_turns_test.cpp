// The turn cycle end to end, frame by frame: opening, the player's kick, the opponent's answer, the
// knock-out both ways, the finishing kick and the victory camera.
#include <gtest/gtest.h>

#include <cmath>

#include "MatchFixture.h"
#include "engine/log/Log.h"

using test::Arena;

namespace {

// Plays taps whenever the meter shows until one side is down; returns game seconds used.
float playOut(Arena& a, float limit = 300.0f) {
    a.step();  // the director's first frame clears the flags of the previous match
    const float start = a.engine->clock().time();
    while (!Gamemanager::Stopchecking && a.engine->clock().time() - start < limit) {
        if (a.meter->object().isOn() && !a.meter->Stopchecking) a.tap();
        a.step();
    }
    return a.engine->clock().time() - start;
}

}  // namespace

TEST(MatchTurns, OpeningGivesThePlayerTheFirstTurnAtTwoSeconds) {
    kd::log::Capture log;
    Arena a(7.0f);
    a.stepSeconds(0.05f);
    EXPECT_FALSE(a.director->Midpoint) << "the arena centre is made at 0.1 s";
    a.stepSeconds(0.1f);
    ASSERT_TRUE(a.director->Midpoint);
    EXPECT_NEAR(a.director->Midpoint->transform().position().x, 0.0f, 1e-4f);
    EXPECT_TRUE(log.contains("Level 1"));
    EXPECT_TRUE(log.contains("Character 10000000000000000000"));
    EXPECT_TRUE(log.contains("Coins  0"));

    // Until 2 s nobody acts and the meter stays hidden; the fighters already face each other.
    while (a.engine->clock().time() < 1.95f) {
        a.step();
        ASSERT_FALSE(a.director->Playerturn);
        ASSERT_FALSE(a.meter->object().isOn());
    }
    const glm::vec3 facing = a.player->object().transform().forward();
    EXPECT_GT(facing.x, 0.9f) << "the player turns toward the opponent on +x";
    a.stepSeconds(0.1f);
    EXPECT_TRUE(a.director->Playerturn);
    EXPECT_TRUE(a.director->Isgamestarted);
    // 7 units apart with a fighting distance of 5: the player walks in before the meter is of use,
    // and the meter shows meanwhile.
    a.step(2);
    EXPECT_TRUE(a.meter->object().isOn());
    EXPECT_TRUE(a.player->Isplayermoving);
}

TEST(MatchTurns, DollyFollowsTheGapBetweenTheFighters) {
    struct Case {
        float apart;
        float depth;
    };
    for (const Case c : {Case{12.0f, -7.0f}, Case{5.0f, 0.0f}, Case{4.0f, 0.0f}}) {
        Arena a(c.apart);
        a.stepSeconds(0.2f);
        EXPECT_NEAR(a.camera->transform().positionInParent().z, c.depth, 1e-3f) << c.apart << " apart";
        EXPECT_NEAR(a.camera->transform().positionInParent().y, 0.0f, 1e-6f);
    }
}

TEST(MatchTurns, AFighterPushedOutOfRangeIsPutBackOnTheSphere) {
    Arena a(4.0f);
    a.stepSeconds(0.2f);
    const glm::vec3 mid = a.director->Midpoint->transform().position();
    const glm::vec3 dir = glm::normalize(glm::vec3(-1.0f, 0.5f, 0.3f));
    a.player->object().transform().setPosition(mid + dir * 11.0f);
    a.step();
    const glm::vec3 back = a.player->object().transform().position() - mid;
    EXPECT_NEAR(glm::length(back), 10.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(glm::normalize(back), dir), 1.0f, 1e-4f);
}

TEST(MatchTurns, PlayerKickLandsThenTheOpponentAnswersAndHandsTheTurnBack) {
    Arena a(5.0f);
    ASSERT_TRUE(a.waitForMeter());
    a.tap();
    a.step();  // the tap is seen after the frame's updates: the kick fires through a delayed call
    EXPECT_FALSE(a.player->Isactionstarted);
    a.step();
    EXPECT_TRUE(a.player->Isactionstarted);
    EXPECT_TRUE(a.player->Isplayerperformedaction);
    // Tapped within a step of the centre: full power or the step next to it.
    const int power = a.opponent->Applydamagetome;
    EXPECT_TRUE(power == 35 || power == 34) << power;
    EXPECT_EQ(power, static_cast<int>(a.meter->Hitpower));
    EXPECT_GE(a.player->Highkickcount, 0) << "every kick of the player is a high kick";

    a.stepSeconds(test::kKickImpact);
    EXPECT_EQ(a.opponent->Healthvalue, 100 - power);
    EXPECT_FALSE(a.opponent->Isplayerready);
    EXPECT_GE(a.opponent->Highkickreactioncount, 0);

    // The kick and the reaction end; the turn passes; the meter has hidden itself.
    while (!a.director->AIplayerturn) {
        a.step();
        ASSERT_LT(a.engine->clock().time(), 10.0f);
    }
    EXPECT_FALSE(a.director->Playerturn);
    const float handedOver = a.engine->clock().time();

    // The AI waits 2 s on its first turn, then kicks for damage from its own starting health.
    const int before = a.player->Healthvalue;
    while (!a.opponent->Isplayerperformedaction) {
        a.step();
        ASSERT_LT(a.engine->clock().time(), 10.0f);
    }
    EXPECT_NEAR(a.engine->clock().time() - handedOver, 2.0f, 2.5f * test::kDt);
    EXPECT_FALSE(a.meter->object().isOn());
    a.stepSeconds(test::kKickImpact + 0.05f);
    const int dealt = before - a.player->Healthvalue;
    EXPECT_TRUE(dealt == 20 || dealt == 25 || dealt == 29) << dealt;
    a.stepSeconds(test::kKickLength);
    EXPECT_TRUE(a.director->Playerturn);
    EXPECT_FALSE(a.player->Isplayerperformedaction);
}

TEST(MatchTurns, LethalTapRunsTheFinishingKickAtThreeQuartersSpeed) {
    Arena a(5.0f, 30);
    ASSERT_TRUE(a.waitForMeter());
    a.tap();
    a.step(2);
    EXPECT_TRUE(a.director->Checkfinishmove);
    EXPECT_FLOAT_EQ(a.engine->clock().gameSpeed(), 0.75f);
    const float yaw = a.player->object().transform().worldAngles().y;
    EXPECT_NEAR(a.director->rotationvvalue, yaw + 90.0f, 1e-3f);

    // 1.5 s of physics-step time: 75 steps of 0.02 s, run at 0.75 speed.
    int steps = 0;
    while (a.director->Checkfinishmove) {
        a.step();
        steps = static_cast<int>(std::lround(a.director->tempvalue / 0.02f));
        ASSERT_LT(steps, 200);
    }
    EXPECT_EQ(steps, 76) << "ends on the first step past 1.5 s";
    EXPECT_FLOAT_EQ(a.engine->clock().gameSpeed(), 1.0f);
    EXPECT_LT(a.camera->transform().positionInParent().y, -4.0f) << "the camera drops low";
    EXPECT_NEAR(a.arm->transform().anglesInParent().x, 0.0f, 3.0f) << "and levels";
    EXPECT_TRUE(a.opponent->Isdead);
}

TEST(MatchTurns, KnockOutEitherWayEndsWithTheVictoryPoseAndCamera) {
    struct Case {
        int opponentHealth;
        int playerHealth;
        bool playerWins;
    };
    for (const Case c : {Case{60, 100, true}, Case{1000, 30, false}}) {
        Arena a(5.0f, c.opponentHealth);
        a.player->Healthvalue = c.playerHealth;
        playOut(a);
        ASSERT_TRUE(Gamemanager::Stopchecking);
        Basescript* winner = c.playerWins ? static_cast<Basescript*>(a.player) : a.opponent;
        Basescript* loser = c.playerWins ? static_cast<Basescript*>(a.opponent) : a.player;
        EXPECT_TRUE(loser->Isdead);
        EXPECT_FALSE(winner->Isdead);
        EXPECT_FALSE(loser->Playeranim->enabled());

        // Victory pose 2 s (scaled) after the knock-out; the camera circles the winner from 2 s.
        a.stepSeconds(1.9f);
        EXPECT_EQ(winner->Playeranim->getInteger("Victory"), -1);
        EXPECT_LT(a.director->Timervalue, 2.0f);
        a.stepSeconds(0.2f);
        EXPECT_GE(winner->Playeranim->getInteger("Victory"), 0);
        EXPECT_LE(winner->Playeranim->getInteger("Victory"), 3);
        const float yaw0 = a.pivot->transform().anglesInParent().y;
        a.step();
        EXPECT_TRUE(a.director->Cameraaimator->enabled());
        EXPECT_NEAR(glm::distance(a.pivot->transform().position(), winner->object().transform().position()),
                    0.0f, 1e-4f);
        float turned = std::fmod(yaw0 - a.pivot->transform().anglesInParent().y + 360.0f, 360.0f);
        EXPECT_NEAR(turned, 1.0f, 1e-2f) << "one degree per physics step";
        a.stepSeconds(3.0f);
        const glm::vec3 arm = a.arm->transform().positionInParent();
        EXPECT_NEAR(arm.x, -45.0f, 1.0f);
        EXPECT_NEAR(arm.z, c.playerWins ? 25.0f : -25.0f, 1.0f);
        EXPECT_FALSE(a.meter->object().isOn());
    }
}
