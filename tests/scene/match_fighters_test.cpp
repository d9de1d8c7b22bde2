// Fighter rules: damage and death, variants, the AI's choices and damage, boosts, the revive.
#include <gtest/gtest.h>

#include "MatchFixture.h"

using test::Arena;
using Level = AIplayercontroller::AIplayerLevel;

// Each row gets its own arena, because a death sets the static Gamemanager::Stopchecking and
// leaves the opponent down, which would spoil the next row.
TEST(Fighters, DamageIsTheCeilingOfTheDefendedHitAndDeathComesOnceAtZero) {
    struct Case {
        int health;
        float factor;
        int damage;
        int after;
        bool dead;
    };
    // Damage times factor is rounded up before it is taken off: 7 at 0.5 is 3.5, so 4 goes and 96
    // is left, and a hit of 1 still costs 1. Health isn't clamped, so 10 hit for 30 ends at -20,
    // and landing exactly on 0 counts as dead.
    const Case cases[] = {
        {100, 1.0f, 30, 70, false}, {100, 0.5f, 7, 96, false}, {100, 0.5f, 1, 99, false},
        {10, 1.0f, 30, -20, true},  {25, 0.5f, 50, 0, true},   {100, 0.5f, 9, 95, false},
    };
    for (const Case& c : cases) {
        Arena a;
        // Set before the first step, so that the fighter starts up with this health and it becomes
        // the full length of the bar.
        a.opponent->Healthvalue = c.health;
        a.step();
        a.opponent->Damagevaluefactor = c.factor;
        a.opponent->CHeckhealthvalue(c.damage);
        EXPECT_EQ(a.opponent->Healthvalue, c.after)
            << c.health << " hit for " << c.damage << " x" << c.factor;
        // The bar is the remaining share of the starting health and follows it below zero: -20 out
        // of 10 gives -2.
        EXPECT_FLOAT_EQ(a.opponent->Healthbarscalevalue, static_cast<float>(c.after) / c.health);
        EXPECT_EQ(a.opponent->Isdead, c.dead);
        if (c.dead) {
            EXPECT_TRUE(Gamemanager::Stopchecking);
            a.opponent->CHeckhealthvalue(30);
            EXPECT_EQ(a.opponent->Healthvalue, c.after) << "a second hit changes nothing";
        }
    }
}

TEST(Fighters, AFighterThatStartsWithNoHealthDiesOnItsOwnStartUp) {
    Arena a;
    // No hit is dealt here: the first step alone must notice the empty health and end the match.
    a.opponent->Healthvalue = 0;
    a.step();
    EXPECT_TRUE(a.opponent->Isdead);
    EXPECT_TRUE(Gamemanager::Stopchecking);
}

// Kicks choose their variant by Powerattackvalue and reactions by Powerattackreceivevalue, where 2
// means a power attack. The bounds are inclusive, and each power range lies within the normal one,
// so only the power passes narrow the choice.
TEST(Fighters, KickAndReactionVariantsFollowThePowerAttack) {
    Arena a;
    a.step();
    kd::Random& rng = a.engine->random();
    struct Case {
        void (Basescript::*act)();
        const char* parameter;
        int normalLo, normalHi, powerLo, powerHi;
        bool reaction;
    };
    const Case cases[] = {
        {&Basescript::Lowkick, "Lowkickcount", 0, 3, 0, 3, false},
        {&Basescript::Midkick, "Midkickcount", 0, 16, 14, 14, false},
        {&Basescript::Highkick, "Highkickcount", 0, 11, 11, 11, false},
        {&Basescript::Lowkickreaction, "Lowkickhit", 0, 6, 5, 6, true},
        {&Basescript::Midkickreaction, "Midkickhit", 0, 10, 10, 10, true},
        {&Basescript::Highkickreaction, "Highkickhit", 0, 16, 11, 16, true},
    };
    for (const Case& c : cases)
        for (bool power : {false, true}) {
            // The variant is drawn at random, so many draws are checked against the range instead
            // of one exact value.
            for (int i = 0; i < 60; ++i) {
                // Plenty of health and no pending damage keep the opponent alive through all the
                // repeated reactions; a death would stop the later ones.
                a.opponent->Healthvalue = 1000;
                a.opponent->Applydamagetome = 0;
                a.opponent->Resetall();
                // Must come after Resetall, which would otherwise wipe the power value before the
                // move reads it.
                if (power)
                    (c.reaction ? a.opponent->Powerattackreceivevalue : a.opponent->Powerattackvalue) = 2;
                (a.opponent->*c.act)();
                const int v = a.opponent->Playeranim->getInteger(c.parameter);
                EXPECT_GE(v, power ? c.powerLo : c.normalLo) << c.parameter;
                EXPECT_LE(v, power ? c.powerHi : c.normalHi) << c.parameter;
                EXPECT_FALSE(a.opponent->Isplayerready);
            }
        }
    (void)rng;
}

TEST(Fighters, AISkillTablePicksTheKickAtTheBoundaries) {
    struct Case {
        Level level;
        int roll;
        const char* counter;
    };
    // The upper bound of the high kick is inclusive and the low kick starts on its own bound: on
    // Easy, 30 is high, 31 to 59 are mid and 60 is low. Harder levels shift both bounds up, which
    // favours the high kick.
    const Case cases[] = {
        {Level::Easy, 30, "Highkickcount"},   {Level::Easy, 31, "Midkickcount"},
        {Level::Easy, 59, "Midkickcount"},    {Level::Easy, 60, "Lowkickcount"},
        {Level::Medium, 50, "Highkickcount"}, {Level::Medium, 51, "Midkickcount"},
        {Level::Medium, 69, "Midkickcount"},  {Level::Medium, 70, "Lowkickcount"},
        {Level::Hard, 60, "Highkickcount"},   {Level::Hard, 61, "Midkickcount"},
        {Level::Hard, 79, "Midkickcount"},    {Level::Hard, 80, "Lowkickcount"},
        {Level::Easy, 1, "Highkickcount"},    {Level::Hard, 99, "Lowkickcount"},
    };
    for (const Case& c : cases) {
        Arena a;
        a.step();
        a.opponent->currentplayerlevel = c.level;
        // Fed numbers are drawn in order, so a new random draw inside the action would shift the
        // meaning of those after it.
        a.engine->random().feed({static_cast<double>(c.roll), 0, 1});  // roll, variant, power roll
        a.opponent->Performactionowmethod();
        EXPECT_GE(a.opponent->Playeranim->getInteger(c.counter), 0)
            << "level " << static_cast<int>(c.level) << " roll " << c.roll;
        EXPECT_TRUE(a.opponent->Isplayerperformedaction);
    }
}

TEST(Fighters, AIDamageComesFromItsOwnStartingHealth) {
    struct Case {
        int health;
        int low, mid, high;
    };
    // The expected damage fits a fifth, a quarter and two sevenths of the starting health, rounded
    // up: 150 gives 30, 37.5 as 38 and 42.86 as 43.
    for (const Case c : {Case{100, 20, 25, 29}, Case{150, 30, 38, 43}, Case{70, 14, 18, 20}}) {
        Arena a(5.0f, c.health);
        a.step();
        const std::pair<void (Basescript::*)(), int> kicks[] = {
            {&Basescript::Lowkick, c.low}, {&Basescript::Midkick, c.mid}, {&Basescript::Highkick, c.high}};
        for (const auto& [kick, expected] : kicks) {
            a.opponent->Resetall();
            a.engine->random().feed({0, 1});  // variant, power roll
            (a.opponent->*kick)();
            // The kick leaves its damage on the target as soon as it is called; the health changes
            // only when CHeckhealthvalue is called with it below.
            EXPECT_EQ(a.player->Applydamagetome, expected) << c.health;
            // The player's defence takes the ceiling of the half.
            a.player->Healthvalue = 100;
            a.player->Damagevaluefactor = 0.5f;
            a.player->CHeckhealthvalue(a.player->Applydamagetome);
            // Adding one before the integer division rounds the half up: 25 becomes 13, not 12.
            EXPECT_EQ(100 - a.player->Healthvalue, (expected + 1) / 2);
            a.player->Damagevaluefactor = 1.0f;
        }
    }
}

TEST(Fighters, AIPowerAttackAndDefenceAreUsedAtMostOncePerMatch) {
    Arena a;
    a.step();
    a.opponent->currentplayerlevel = Level::Hard;
    a.engine->random().feed({0, 61});  // high kick variant 0, roll 61 > 60
    a.opponent->Highkick();
    EXPECT_EQ(a.opponent->Powerattackvalue, 2);
    EXPECT_TRUE(a.opponent->Onlyoncepowerkick);
    a.opponent->Resetall();
    // 99 would pass the Hard threshold by itself, so a value of 1 shows that the flag, which
    // outlives Resetall, blocks the second power attack.
    a.engine->random().feed({0, 99});
    a.opponent->Highkick();
    EXPECT_EQ(a.opponent->Powerattackvalue, 1) << "only once per match";

    // Defence: level 5 uses the successful roll up and shows nothing; level 6 halves.
    for (int level : {5, 6}) {
        Arena b;
        // The level number is static state: it is set before the first step, and put back to 1 at
        // the end of the loop so that later tests don't inherit it.
        Database::SetLevelsnumber(level);
        b.step();
        b.opponent->currentplayerlevel = Level::Hard;
        b.engine->random().feed({61});
        b.opponent->AIplayerturnfinished();
        EXPECT_TRUE(b.opponent->Onlyoncedefence);
        EXPECT_FLOAT_EQ(b.opponent->Damagevaluefactor, level == 5 ? 1.0f : 0.5f);
        // Back to full damage first, so that a second defence would show as 0.5.
        b.opponent->Damagevaluefactor = 1.0f;
        b.engine->random().feed({99});
        b.opponent->AIplayerturnfinished();
        EXPECT_FLOAT_EQ(b.opponent->Damagevaluefactor, 1.0f) << "no second defence in a match";
        Database::SetLevelsnumber(1);
    }
}

TEST(Fighters, ReviveLeavesTheFighterReadyWithTheHealthItHadAtDeath) {
    Arena a;
    a.step();
    // 130 off the starting 100 leaves -30, the value that must survive the revive.
    a.opponent->CHeckhealthvalue(130);
    ASSERT_TRUE(a.opponent->Isdead);
    // Reviving clears the death and turns the animator back on but refills nothing, so the caller
    // has to set new health before the next hit.
    a.opponent->Resetplayer();
    EXPECT_FALSE(a.opponent->Isdead);
    EXPECT_TRUE(a.opponent->Isplayerready);
    EXPECT_TRUE(a.opponent->Playeranim->enabled());
    EXPECT_EQ(a.opponent->Healthvalue, -30);
}

TEST(Fighters, PlayerFighterJoinsAllplayersOnceAndUnregistersWhenDisabled) {
    Arena a;
    a.step();
    ASSERT_EQ(a.director->Allplayers.size(), 1u);
    // Switching the fighter off clears the director's Player at once, without a step; after
    // switching it on again, the size of 1 rules out a duplicate entry.
    a.player->object().setOn(false);
    EXPECT_FALSE(a.director->Player);
    a.player->object().setOn(true);
    a.step();
    EXPECT_EQ(a.director->Player.get(), a.player);
    EXPECT_EQ(a.director->Allplayers.size(), 1u);
}

TEST(Fighters, APlayerStandingTooFarAfterTheReactionWalksInBeforeHandingOverTheTurn) {
    Arena a(5.0f);
    ASSERT_TRUE(a.waitForMeter());
    a.tap();
    a.step(2);
    // The reaction pushed the opponent back: 6 units apart at the end of the kick.
    a.stepSeconds(test::kKickImpact + 0.05f);
    a.opponent->object().transform().setPosition(a.player->object().transform().position() +
                                                 glm::vec3(6, 0, 0));
    // Together with the wait above this comes to the kick's length plus 0.05 s, so the kick is
    // over but the walk has barely begun.
    a.stepSeconds(test::kKickLength - test::kKickImpact);
    EXPECT_TRUE(a.director->Playerturn) << "not before the walk";
    EXPECT_TRUE(a.player->Isplayermoving);
    a.stepSeconds(1.5f);
    EXPECT_TRUE(a.director->AIplayerturn);
    // The walk only has to close the gap from 6 to the 5 units of reach; 0.1 allows for where the
    // last step stops.
    EXPECT_LE(a.director->distancebetweenopponent, 5.0f + 0.1f);
}
