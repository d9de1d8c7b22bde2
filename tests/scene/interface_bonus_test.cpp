// Bonus levels: the target from its template in bonus mode, its one-second turn, the kick budget and
// its icons, the strip that rises into view, the end without a win, and the breaking kick.
#include "tests/scene/interface_test_support.h"

#include "content/interface/BonusTarget.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/match/AIproperty.h"

namespace kdtest {
namespace {

// The two tints a kick icon can have: full white while its kick is left, half-transparent black
// once it is spent. The tests compare all four channels exactly.
const glm::vec4 kLit{1.0f};
const glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.5f};

// Call buildBonus first in each test: until then target is null, and the engine and HUD it works
// on are built there.
struct BonusTest : InterfaceArena {
    AIproperty* target = nullptr;

    // Health is a parameter so that a test can choose how many blows the target stands.
    void buildBonus(int level = 5, int health = 100) {
        freshEngine({.level = level});
        // Both subsystems go in before the arena and the target, because the tests read the
        // target's animator and watch its parts fly as bodies.
        engine->addSubsystem<kd::PhysicsWorld>();
        engine->addSubsystem<kd::AnimationSystem>(*engine);
        // The usual pair is left out: the player is added by hand below, and the bonus target
        // takes the opponent's place.
        buildArena({.level = level, .fighters = false});
        player = &addFighter("Player", true, 100);
        player->object().transform().setPosition({-3, 0, 0});
        target = kd::content::placeBonusTarget(*engine, {3, 0, 0}, 270.0f, health);
        ASSERT_NE(target, nullptr);
    }

    // Copies the colours in list order, so a whole row can be compared with one expected vector.
    std::vector<glm::vec4> icons() const {
        std::vector<glm::vec4> out;
        for (auto& i : ui->Availablekickimgs) out.push_back(i->color);
        return out;
    }
    // World positions in Allbodyparts order, so two snapshots can be compared index by index.
    std::vector<glm::vec3> partPositions() const {
        std::vector<glm::vec3> out;
        for (auto& p : target->Allbodyparts) out.push_back(p->object().transform().position());
        return out;
    }
};

TEST_F(BonusTest, TargetPutsTheMatchInBonusMode) {
    buildBonus(5, 240);
    frames(1);
    EXPECT_EQ(gm->AIplayer.get(), target);
    // The player stands at x = -3 and the target at x = 3, hence 6.
    EXPECT_FLOAT_EQ(gm->Distancevalue, 6.0f);
    EXPECT_TRUE(gm->Dontchangecamera);
    EXPECT_TRUE(ui->Isbonuslevel);
    EXPECT_FALSE(ui->Leftset->isOn());
    // The button is hidden by a zero scale, so the test reads its scale rather than whether it is
    // switched on.
    EXPECT_EQ(ui->Powerdefensebutton->transform().scaleInParent(), glm::vec3(0.0f));
    // Keeps the layer loop below from passing on an empty list.
    ASSERT_GE(target->Allbodyparts.size(), 5u);
    for (auto& part : target->Allbodyparts) EXPECT_EQ(part->object().layer(), 10);
    EXPECT_EQ(target->Initialhealthvalue, 240);
    EXPECT_EQ(text(ui->AIplayerheathtext), "240");
    EXPECT_EQ(ui->AIplayerpicture->picture, target->Playeravatar);
    // The controller has the three triggers the reactions set.
    for (const char* t : {"Lowkick", "Midkick", "Highkick"})
        EXPECT_TRUE(target->Playeranim->hasParameter(t)) << t;
}

// A bonus level says so as the HUD comes in (and how many kicks it has), then clears the view; the
// level pill keeps a star. An ordinary level shows neither.
TEST_F(BonusTest, ABonusLevelIsAnnouncedAndMarked) {
    buildBonus();
    kd::SceneObject* banner = ui->object().findChild("Bonusbanner");
    kd::SceneObject* tag = ui->object().findChild("Bonustag");
    ASSERT_TRUE(banner && tag);
    frames(2);
    ASSERT_TRUE(ui->Isbonuslevel);
    EXPECT_FALSE(banner->activeInTree()) << "not before the HUD";
    seconds(2.0f);
    EXPECT_TRUE(banner->activeInTree());
    EXPECT_EQ(banner->findChild("Budget")->findComponent<kd::Text>()->text, "BREAK IT WITH 3 KICKS");
    EXPECT_TRUE(tag->activeInTree());
    seconds(4.0f);
    EXPECT_FALSE(banner->activeInTree()) << "gone before long";
    EXPECT_TRUE(tag->activeInTree()) << "the star stays";

    // The old engine goes before the second arena is built. The banner and tag pointers above
    // belong to it, so both objects are looked up again below.
    engine.reset();
    buildArena({.level = 4});
    // Longer than the two seconds after which the bonus level had its banner up, so a missing
    // banner is not merely a late one.
    seconds(2.5f);
    EXPECT_FALSE(ui->Isbonuslevel);
    EXPECT_FALSE(ui->object().findChild("Bonusbanner")->activeInTree());
    EXPECT_FALSE(ui->object().findChild("Bonustag")->activeInTree());
}

TEST_F(BonusTest, TheTargetsTurnIsOneSecondAndAFrame) {
    buildBonus();
    seconds(2.1f);  // play has started
    // The second pass shows that the wait starts afresh each turn instead of keeping the time
    // already counted.
    for (int turn = 0; turn < 2; ++turn) {
        gm->Playerturn = false;
        gm->AIplayerturn = true;
        target->Isplayerperformedaction = false;
        int n = 0;
        // The cap makes a turn that never ends fail the count below instead of hanging the test.
        while (gm->AIplayerturn && n < 200) {
            frames(1);
            ++n;
        }
        // At 60 frames a second the wait is 60 frames, and one more hands the turn back: 61, with
        // 60 and 62 also accepted.
        EXPECT_NEAR(n, 61, 1)
            << "a second of waiting (float sums may need one more frame), then the hand-back";
        EXPECT_TRUE(gm->Playerturn);
        EXPECT_FALSE(player->Isplayerperformedaction);
    }
}

TEST_F(BonusTest, ThreeKicksDimTheIconsAndTheLastEndsTheLevelWithoutAWin) {
    buildBonus();
    seconds(2.1f);
    EXPECT_EQ(ui->Checknoofavialblekicks(), 3);
    // Icons go dark from the end of the row: with two kicks left only the third is dim, with one
    // left the second and third.
    ui->SetChecknoofavialblekicks(2);
    EXPECT_EQ(icons(), (std::vector<glm::vec4>{kLit, kLit, kDim}));
    ui->SetChecknoofavialblekicks(1);
    EXPECT_EQ(icons(), (std::vector<glm::vec4>{kLit, kDim, kDim}));
    EXPECT_FALSE(Gamemanager::Stopchecking);
    // The strip is shown first, so that finding it hidden below proves the last kick took it away.
    ui->Enablenoofavailablekicksstrip();
    // No frame runs between this call and the strip check, so the setter itself must make all
    // these changes.
    ui->SetChecknoofavialblekicks(0);
    EXPECT_EQ(icons(), (std::vector<glm::vec4>{kDim, kDim, kDim}));
    // Both turn flags are up together here, unlike the hand-back of an ordinary turn, and input is
    // restricted as well.
    EXPECT_TRUE(gm->Playerturn);
    EXPECT_TRUE(gm->AIplayerturn);
    EXPECT_FALSE(gm->Dontchangecamera);
    EXPECT_TRUE(Gamemanager::Inputrestricted);
    EXPECT_TRUE(Gamemanager::Stopchecking);
    EXPECT_TRUE(shown(ui->Bonuslevelnextbutton)) << "at once";
    EXPECT_FALSE(shown(ui->Bounsulevelstrip));
    seconds(1.05f);
    EXPECT_EQ(ui->Header->transform().positionInParent(), glm::vec3(0, 500, 0));
    // 1.05 + 1.9 = 2.95 s after the last kick the fail screen is still hidden; 0.1 s later it must
    // show, which pins its delay at about three seconds.
    seconds(1.9f);
    EXPECT_FALSE(shown(ui->Lfset));
    seconds(0.1f);
    EXPECT_TRUE(shown(ui->Lfset));
    EXPECT_TRUE(shown(ui->Bonuslevelnextbutton)) << "level 5: the fail screen keeps it";
    EXPECT_FALSE(shown(ui->KOset));
}

TEST_F(BonusTest, NoEndWhenTheTargetIsAlreadyDown) {
    buildBonus(5, 10);
    seconds(2.1f);
    // A blow of 10 against 10 health lands exactly on zero. It must come before the budget runs
    // out, since the setter ends the level only while the target stands.
    target->CHeckhealthvalue(10);
    ASSERT_TRUE(target->Isdead);
    ui->SetChecknoofavialblekicks(0);
    EXPECT_FALSE(Gamemanager::Inputrestricted);
    EXPECT_FALSE(shown(ui->Bonuslevelnextbutton));
    seconds(2.1f);
    EXPECT_TRUE(shown(ui->KOset)) << "the win path runs";
}

TEST_F(BonusTest, TheStripRisesToWorldHeightZero) {
    buildBonus();
    frames(1);
    EXPECT_FALSE(shown(ui->Bounsulevelstrip));
    // World height, not the height within the parent, is what the rise is measured in.
    const float start = ui->Bounsulevelstrip->transform().position().y;
    ASSERT_LT(start, -100.0f) << "waits below the screen";
    ui->Enablenoofavailablekicksstrip();
    EXPECT_TRUE(shown(ui->Bounsulevelstrip));
    // The peak is tracked frame by frame because the resting height alone cannot show an
    // overshoot.
    float highest = start;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        highest = std::max(highest, ui->Bounsulevelstrip->transform().position().y);
    }
    EXPECT_GT(highest, 0.0f) << "ease-out-back overshoots";
    EXPECT_FLOAT_EQ(ui->Bounsulevelstrip->transform().position().y, 0.0f);
}

TEST_F(BonusTest, OnlyTheBreakingKickThrowsThePartsAndTheyFlyAtOnce) {
    buildBonus(5, 50);
    seconds(2.1f);
    const auto before = partPositions();
    // The reaction takes its damage from this field, so it is set before each kick: 50 - 30 leaves
    // 20, and the second 30 breaks the target.
    target->Applydamagetome = 30;
    target->Midkickreaction();
    // The trigger may already have been used up by the animator, so being in the state it leads to
    // counts as well.
    EXPECT_TRUE(target->Playeranim->isTriggerSet("Midkick") ||
                target->Playeranim->currentStateName() == "Hitmid");
    // The wobble rocks the dummy and lets it settle; nothing is thrown.
    seconds(1.2f);
    // The throw is measured from here, not from the start, so any offset left by the wobble does
    // not count towards it.
    const auto afterHit = partPositions();
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_LT(glm::distance(before[i], afterHit[i]), 0.3f) << i;
    for (auto& p : target->Allbodyparts) EXPECT_TRUE(p->movedByCode());
    EXPECT_EQ(target->Healthvalue, 20);
    // Only the sign is compared, because the number behind it counts down as time passes.
    EXPECT_EQ(text(ui->AIplayerdamagetext).substr(0, 1), "-");

    target->Applydamagetome = 30;
    target->Highkickreaction();
    EXPECT_TRUE(target->Isdead);
    EXPECT_FALSE(target->hasDelayedCall("Applyforcenow")) << "the scatter replaces the delayed push";
    EXPECT_TRUE(Gamemanager::Stopchecking);
    EXPECT_FALSE(target->Objectstodisable[0]->isOn());
    EXPECT_FALSE(shown(ui->Bounsulevelstrip));
    EXPECT_TRUE(player->hasDelayedCall("Showvitoryanimatin"));
    seconds(0.1f);
    // The furthest-moved part decides. Its limit is the 0.3 that no part reached after the wobble,
    // so passing it means a real throw.
    float moved = 0.0f;
    const auto thrown = partPositions();
    for (std::size_t i = 0; i < before.size(); ++i)
        moved = std::max(moved, glm::distance(afterHit[i], thrown[i]));
    EXPECT_GT(moved, 0.3f) << "within 0.1 s the parts are flying";
    seconds(2.0f);
    EXPECT_TRUE(shown(ui->KOset));
}

}  // namespace
}  // namespace kdtest
