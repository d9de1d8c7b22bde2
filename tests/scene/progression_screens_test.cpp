// The level-complete and level-fail screens and the character reward popup, in the real arenas.
#include "progression_test_support.h"

#include <algorithm>

#include "content/progression/Cardstack.h"

namespace progtest {
namespace {

using ResultScreens = Game;

// Plays levels in the real arenas to their win or fail card, presses the card's buttons and checks
// the stored level, the coins and the scene that loads next. Completing a level raises the stored
// number first, so the reward comes from the row after the level played; rowReward() gives tests
// that expected value, and rowReward(2) reads Row(1). The next scene's name is set by the click,
// while nextArena() carries out the load. Rewards for videos are granted by calling
// WatchVideoSuccess() and running a frame.
int rowReward(int level) {  // the reward the table writes in row `level` (levels counted from 1)
    return Leveldatahandler::Instance()->AILeveldatacontainer->Row(level - 1).Levelrewardvalue;
}

// Starting from 7 coins shows that the reward is added to the balance and doesn't replace it. The
// stage text still names the level just played, 1, although the stored number is already 2.
TEST_F(ResultScreens, CompletingALevelAdvancesItAndPaysTheNextRowsReward) {
    Database::SetTotalcoins(7);
    enter(1);
    const int reward = rowReward(2);
    // With a reward of 0 the balance checks below would pass without any payment.
    ASSERT_GT(reward, 0);
    reachLevelComplete();
    Levelcompletescript& lc = *Levelcompletescript::instance;
    EXPECT_EQ(Database::Levelsnumber(), 2);
    EXPECT_EQ(Database::Totalcoins(), 7 + reward);
    EXPECT_EQ(lc.Rewardtext->text, std::to_string(reward));
    EXPECT_EQ(lc.Stagetext->text, "Stages 1 / 500");
    EXPECT_EQ(lc.Totalcoinstext->text, std::to_string(7 + reward));
    EXPECT_FALSE(shown(lc.Coinscollectedset));
    seconds(1.3f);
    EXPECT_TRUE(shown(lc.Coinscollectedset)) << "the coins-collected display comes 1.25 s in";
}

// The scene follows the level after the one completed: 3 leads to 4 and so changes to Theme2, 2
// leads to 3 and stays in Theme1, 7 leads to 8 in Theme3.
TEST_F(ResultScreens, NextLoadsTheArenaOfTheAdvancedLevelThroughTheLoadingScreen) {
    struct Case {
        int level;
        const char* scene;
    };
    for (const Case c : {Case{3, "Theme2"}, Case{2, "Theme1"}, Case{7, "Theme3"}}) {
        enter(c.level);
        reachLevelComplete();
        ASSERT_TRUE(click(Levelcompletescript::instance->Nextbutton.get()));
        EXPECT_TRUE(shown(UIcontrol::Obj->Loadingset));
        EXPECT_EQ(LoadingPage::Levelname, c.scene);
        ASSERT_TRUE(nextArena());
        EXPECT_EQ(engine->activeSceneName(), c.scene);
        EXPECT_EQ(Database::Levelsnumber(), c.level + 1) << "next after level " << c.level;
        EXPECT_FALSE(shown(Characterupgradepopup::instance.get())) << "no popup after level " << c.level;
    }
}

// Completing level 4 stores 5, and Retry has to put 4 back. The balance is taken after the payout,
// so the last check shows that it is neither taken back nor paid again.
TEST_F(ResultScreens, RetryAfterAWinReplaysTheLevelAndKeepsTheReward) {
    enter(4);
    reachLevelComplete();
    const int balance = Database::Totalcoins();
    ASSERT_TRUE(click(child(Levelcompletescript::instance->object(), "Retrybutton")));
    EXPECT_EQ(Database::Levelsnumber(), 4);
    ASSERT_TRUE(nextArena());
    EXPECT_EQ(engine->activeSceneName(), "Theme2");
    EXPECT_EQ(Database::Totalcoins(), balance);
}

// The card opens with 6 stored, one past a multiple of five, which is what offers the fivefold
// reward. The balance in paid already holds the normal reward of row 6; two videos add 2000 and
// the button adds five more rewards on top.
TEST_F(ResultScreens, ExtraCoinsPerVideoAndFiveTimesTheRewardAfterABonusLevel) {
    enter(5);
    reachLevelComplete();
    Levelcompletescript& lc = *Levelcompletescript::instance;
    const int reward = rowReward(6);
    const int paid = Database::Totalcoins();
    // Two videos in a row, each granted by the routing setting the screen's flag.
    kd::SceneObject* video = child(lc.object(), "Extracoinsbutton");
    for (int i = 1; i <= 2; ++i) {
        ASSERT_TRUE(click(video));
        EXPECT_EQ(ads->videosAsked, i);
        // Sets the flag only; the coins arrive in the frame that follows.
        lc.WatchVideoSuccess();
        frames(1);
        EXPECT_EQ(Database::Totalcoins(), paid + 1000 * i);
        EXPECT_EQ(lc.Totalcoinstext->text, std::to_string(paid + 1000 * i));
    }
    kd::SceneObject* five = child(lc.object(), "Get5xbutton");
    ASSERT_TRUE(shown(kd::Ref<kd::SceneObject>(five))) << "level 5 was a bonus level";
    ASSERT_TRUE(click(five));
    EXPECT_EQ(Database::Totalcoins(), paid + 2000 + 5 * reward);
    EXPECT_EQ(LoadingPage::Levelname, "Theme2") << "and on to level 6";
}

TEST_F(ResultScreens, AFarBonusLevelsRewardsStopTheBalanceAtItsTopWithoutOverflow) {
    // Rows that far out pay the most a row can (half the int range): five times that is past int.
    const int level = Database::Levelslimit - 5;
    ASSERT_EQ(level % 5, 0) << "a bonus level";
    enter(level);
    // Makes sure that five times the reward really passes the coin limit; otherwise the cap would
    // not be put to the test.
    ASSERT_GT(rowReward(level + 1), Database::Coinslimit / 5);
    reachLevelComplete();
    // The balance is already at its top from the normal reward, so the fivefold one must leave it
    // unchanged while the level still advances.
    EXPECT_EQ(Database::Totalcoins(), Database::Coinslimit);
    ASSERT_TRUE(click(child(Levelcompletescript::instance->object(), "Get5xbutton")));
    EXPECT_EQ(Database::Totalcoins(), Database::Coinslimit);
    EXPECT_EQ(Database::Levelsnumber(), level + 1);
}

// Level 4 stores 5 on completion, which is not one past a multiple of five.
TEST_F(ResultScreens, FiveTimesRewardIsNotOfferedAfterAnOrdinaryLevel) {
    enter(4);
    reachLevelComplete();
    EXPECT_FALSE(
        shown(kd::Ref<kd::SceneObject>(child(Levelcompletescript::instance->object(), "Get5xbutton"))));
}

// The wait counts from the latest opening. After 2 s the page is closed and reopened; 2.5 s later
// a count from the first opening would stand at 4.5 s and show Retry, yet it must still be hidden.
// Another 0.6 s makes 3.1 s and it shows. Failing leaves the stored level at 1.
TEST_F(ResultScreens, LevelFailShowsRetryAfterThreeSecondsRestartingOnEachOpening) {
    // With one point of health the player loses the fight, so playOut() returns false.
    Database::SetPlayerhealthvalue(1);
    enter(1);
    ASSERT_FALSE(playOut());
    ASSERT_TRUE(until([] { return shown(Levelfailscript::instance.get()); }, 10.0f));
    Levelfailscript& lf = *Levelfailscript::instance;
    seconds(2.0f);
    EXPECT_FALSE(shown(lf.retrybutton));
    // Reopened within the 3 s: hidden again, shown 3 s after the latest opening.
    lf.object().setOn(false);
    lf.object().setOn(true);
    seconds(2.5f);
    EXPECT_FALSE(shown(lf.retrybutton));
    seconds(0.6f);
    EXPECT_TRUE(shown(lf.retrybutton));
    EXPECT_FALSE(shown(kd::Ref<kd::SceneObject>(child(lf.object(), "Extrakickbutton"))))
        << "no second chance on a normal level: the fallen player has no health to resume with";
    ASSERT_TRUE(click(lf.retrybutton.get()));
    EXPECT_EQ(LoadingPage::Levelname, "Theme1");
    EXPECT_EQ(Database::Levelsnumber(), 1);
}

// The three seconds before Retry are not an empty card: the heart pops onto it, the cheer comes
// in and a bar fills where Retry will stand, handing over to Retry when it shows, at rest by then.
TEST_F(ResultScreens, TheFailCardFillsTheWaitForRetry) {
    Database::SetPlayerhealthvalue(1);
    enter(1);
    ASSERT_FALSE(playOut());
    ASSERT_TRUE(until([] { return shown(Levelfailscript::instance.get()); }, 10.0f));
    Levelfailscript& lf = *Levelfailscript::instance;
    kd::SceneObject& page = lf.object();
    kd::SceneObject& card = *child(page, "Card");
    kd::SceneObject& heart = *child(card, "Heart");
    kd::SceneObject& wait = *child(page, "Retrywait");
    auto* fill = child(wait, "Fill")->findComponent<kd::Image>();
    const glm::vec3 heartAtRest{0.0f, 98.0f, 0.0f};

    // Checked before any more time runs, while the card is still growing to full size.
    EXPECT_LT(card.transform().scaleInParent().x, 1.0f) << "the card pops up";
    EXPECT_TRUE(wait.activeInTree());
    float before = fill->fillFraction;
    std::vector<float> heartSize;
    for (int i = 0; i < 10; ++i) {  // 0 .. 2.7 s, every 0.3 s
        seconds(0.3f);
        SCOPED_TRACE("at " + std::to_string(0.3f * float(i + 1)) + " s");
        // The tenth step lands on about 3 s, where Retry may already stand in place of the bar, so
        // the loop ends before checking a bar that is gone.
        if (lf.retrybutton->isOn()) break;
        EXPECT_TRUE(wait.activeInTree()) << "the wait shows until Retry does";
        EXPECT_GT(fill->fillFraction, before) << "and fills all along";
        // The bar and Retry share one position, so the handover doesn't move anything on the page.
        EXPECT_EQ(wait.transform().positionInParent(), lf.retrybutton->transform().positionInParent());
        before = fill->fillFraction;
        // A heart that is still off counts as size 0, which lets the first sample prove that it
        // comes late.
        heartSize.push_back(heart.isOn() ? heart.transform().scaleInParent().x : 0.0f);
    }
    EXPECT_LT(heartSize.front(), 0.5f) << "the heart comes after the card";
    // Some sample must exceed full size, and the last one must be exactly 1, so the heart
    // overshoots and is at rest before Retry shows.
    EXPECT_GT(*std::max_element(heartSize.begin(), heartSize.end()), 1.0f) << "with a pop";
    EXPECT_FLOAT_EQ(heartSize.back(), 1.0f) << "and settles";
    seconds(0.4f);  // 3.1 s: Retry, by the fail script's own clock
    EXPECT_TRUE(shown(lf.retrybutton));
    EXPECT_FALSE(wait.activeInTree());
    EXPECT_EQ(card.transform().scaleInParent(), glm::vec3(1.0f));
    EXPECT_NEAR(heart.transform().positionInParent().x, heartAtRest.x, 0.01f);
    EXPECT_NEAR(heart.transform().positionInParent().y, heartAtRest.y, 0.01f);
    EXPECT_EQ(heart.transform().scaleInParent(), glm::vec3(1.0f));
    EXPECT_FLOAT_EQ(child(card, "Cheer")->findComponent<kd::Text>()->color.a, 1.0f);
}

// Level 10 is a bonus level and is lost by running out of kicks, not health, so there is a fight
// to go back to. After the reward the fail page closes, one kick is available and checking goes
// on.
TEST_F(ResultScreens, BonusLevelFailOffersAKickForAVideoAndResumes) {
    Database::SetPlayerpowervalue(5);  // three weak kicks leave the target standing
    enter(10);
    ASSERT_TRUE(playUntil([] { return shown(Levelfailscript::instance.get()); }));
    Levelfailscript& lf = *Levelfailscript::instance;
    kd::SceneObject* again = child(lf.object(), "Extrakickbutton");
    ASSERT_TRUE(shown(kd::Ref<kd::SceneObject>(again)));
    ASSERT_TRUE(click(again));
    EXPECT_EQ(ads->videosAsked, 1);
    // As on the other screens, the reward takes effect in the next frame.
    lf.WatchVideoSuccess();
    frames(1);
    EXPECT_FALSE(shown(UIcontrol::Obj->Lfset));
    EXPECT_EQ(UIcontrol::Obj->Checknoofavialblekicks(), 1) << "one more kick";
    EXPECT_FALSE(Gamemanager::Stopchecking);
}

// ---------------------------------------------------------------- the character reward popup

using RewardPopup = Game;

// Next on the level-complete card opens the popup instead of the loading screen; claiming is what
// starts the load. The stored selection then decides who stands in the next arena.
TEST_F(RewardPopup, AfterLevelSixNextOffersCharacterTwoAndClaimingSelectsItAndGoesOn) {
    enter(6);
    reachLevelComplete();
    ASSERT_TRUE(click(Levelcompletescript::instance->Nextbutton.get()));
    Characterupgradepopup* popup = Characterupgradepopup::instance.get();
    ASSERT_TRUE(shown(popup)) << "the popup comes before level 7";
    EXPECT_FALSE(shown(UIcontrol::Obj->Loadingset));
    EXPECT_EQ(popup->Chartobeunlockedindexvalue, 2);
    // Pictures are numbered by place among the candidates, not by character: character 2 has
    // picture 0.
    EXPECT_EQ(popup->Charimg->texture, popup->Allcharimgs[0]);
    ASSERT_TRUE(click(child(popup->object(), "Claimbutton")));
    EXPECT_TRUE(Database::Getcharacterstatus(2));
    EXPECT_EQ(Database::Playerselectedindex(), 2);
    EXPECT_EQ(LoadingPage::Levelname, "Theme3");
    ASSERT_TRUE(nextArena());
    EXPECT_EQ(engine->activeSceneName(), "Theme3");
    EXPECT_EQ(Gamemanager::Instance()->Player->Playerindexvalue, 2) << "level 7 is fought with character 2";
}

// The new-fighter card covers the level-complete card whole: no card face shows beside it (the one
// under it would stick out around its edges), and the one under it comes back when it goes.
TEST_F(RewardPopup, TheCardUnderTheOfferIsPutAwayWhileItShows) {
    enter(6);
    reachLevelComplete();
    kd::SceneObject* lcCard = child(Levelcompletescript::instance->object(), "Card");
    // The card has to be visible beforehand, or finding it hidden later would prove nothing.
    ASSERT_TRUE(lcCard && lcCard->activeInTree());
    ASSERT_TRUE(click(Levelcompletescript::instance->Nextbutton.get()));
    Characterupgradepopup* popup = Characterupgradepopup::instance.get();
    ASSERT_TRUE(shown(popup));
    EXPECT_TRUE(shown(Levelcompletescript::instance.get()))
        << "the level-complete page stays, only its card goes";
    // Looks through every object in the scene for a visible card face, so a card other than the
    // level-complete one would be caught too.
    for (const auto& o : engine->objects()) {
        if (o->destroyed() || !o->activeInTree() || !o->findComponent<kd::content::Cardface>()) continue;
        bool onTop = false;
        // Climbs from the object itself to the root; the face passes if the popup is the object or
        // one of its ancestors.
        for (const kd::SceneObject* p = o.get(); p; p = p->parent()) onTop = onTop || p == &popup->object();
        EXPECT_TRUE(onTop) << o->name() << " shows beside the top card";
    }
    popup->object().setOn(false);
    EXPECT_TRUE(lcCard->activeInTree()) << "back when the top card goes";
}

// With 1 to 4 unlocked the offer is 6 with picture 3. With only 2 missing among the first six it
// is 2 with picture 0. With 1 to 4 and 6 unlocked nothing is offered although 5 is locked, so 5 is
// not a candidate.
TEST_F(RewardPopup, OffersTheFirstLockedCandidateAndDecliningChangesNothing) {
    struct Case {
        const char* unlocked;
        int offered;  // -1: none left
        int picture;  // the candidate's picture, -1 when none
    };
    for (const Case c : {Case{"11110000000000000000", 6, 3}, Case{"10111100000000000000", 2, 0},
                         Case{"11110100000000000000", -1, -1}}) {
        Database::SetGetAllcharacters(c.unlocked);
        // Earlier rounds share the stored data, so the selection is set again before each arena.
        Database::SetPlayerselectedindex(1);
        enter(12);  // completing level 12 opens the popup too
        reachLevelComplete();
        ASSERT_TRUE(click(Levelcompletescript::instance->Nextbutton.get()));
        Characterupgradepopup& popup = *Characterupgradepopup::instance;
        EXPECT_EQ(popup.Chartobeunlockedindexvalue, c.offered) << c.unlocked;
        if (c.picture >= 0) {
            EXPECT_EQ(popup.Charimg->texture, popup.Allcharimgs[std::size_t(c.picture)]);
        }
        // With an offer the popup is declined by Close. With none left Claim is pressed instead,
        // and it must unlock nothing, keep the selection and still go on to level 13.
        ASSERT_TRUE(click(child(popup.object(), c.offered < 0 ? "Claimbutton" : "Closebutton")));
        EXPECT_EQ(Database::GetAllcharacters(), c.unlocked) << "declined, or nothing left to claim";
        EXPECT_EQ(Database::Playerselectedindex(), 1);
        EXPECT_FALSE(shown(&popup));
        EXPECT_EQ(LoadingPage::Levelname, "Theme5");
        // Finishes the load this round started before the next round enters its own arena.
        ASSERT_TRUE(nextArena());
    }
}

// Asking for the video alone must not unlock anything. Once the reward is granted the result
// matches the Claim button: character 2 unlocked and selected, and level 7's arena next.
TEST_F(RewardPopup, AVideoClaimsTheOfferedCharacter) {
    enter(6);
    reachLevelComplete();
    ASSERT_TRUE(click(Levelcompletescript::instance->Nextbutton.get()));
    Characterupgradepopup& popup = *Characterupgradepopup::instance;
    ASSERT_TRUE(click(child(popup.object(), "Watchvideobutton")));
    EXPECT_EQ(ads->videosAsked, 1);
    EXPECT_FALSE(Database::Getcharacterstatus(2)) << "nothing before the reward";
    popup.WatchVideoSuccess();
    frames(1);
    EXPECT_TRUE(Database::Getcharacterstatus(2));
    EXPECT_EQ(Database::Playerselectedindex(), 2);
    EXPECT_EQ(LoadingPage::Levelname, "Theme3");
}

}  // namespace
}  // namespace progtest
