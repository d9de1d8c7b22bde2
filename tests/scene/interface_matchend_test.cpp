// The end of a match: the timeline after a knock-out both ways, the rate-us offer, next, retry and
// the skip button, and the resume in place after a video on the fail screen.
#include "tests/scene/interface_test_support.h"

#include "content/match/CameraRig.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/services/Ratelink.h"

namespace kdtest {
namespace {

struct MatchEndTest : InterfaceArena {
    std::vector<std::string> loads;  // scenes handed to the loader

    void wireLoader() {
        Interfacelinks::startLoader = [this](kd::SceneObject& loadingset, const std::string& scene) {
            loadingset.setOn(true);
            loads.push_back(scene);
            return true;
        };
    }
};

TEST_F(MatchEndTest, OpponentKnockedOutBannerAndCompleteThenRateCheck) {
    freshEngine({.level = 4});
    buildArena({.level = 4, .sounds = true});
    kd::SceneObject& popup = engine->createObject("Ratepopup");
    popup.setOn(false);
    // The match is played at level 4 but the offer is set for level 5, because the rate check runs
    // after the win has moved the level on.
    ads->Ratelvlnum = 5;
    ads->Ratepopup = &popup;
    frames(3);
    kd::log::Capture log;
    rival->CHeckhealthvalue(999);
    // Taken right after the fatal hit, so the times given to at() are seconds since the knock-out.
    const double t0 = engine->clock().timePrecise();
    // Steps whole frames up to a time counted from t0, not from the previous call, so the times
    // must rise. The 1e-6 keeps rounding from costing an extra frame: at(1.95) runs 117 frames and
    // at(2.05) six more.
    auto at = [&](double s) {
        while (engine->clock().timePrecise() - t0 < s - 1e-6) frames(1);
    };
    // Each event is bracketed by a check 0.05 s before it is due and one 0.05 s after: the banner
    // at 2 s, the result page at 5 s.
    at(1.95);
    EXPECT_FALSE(shown(ui->KOset));
    EXPECT_EQ(ui->Header->transform().positionInParent(), glm::vec3(0, 500, 0))
        << "the HUD slid out in a second";
    EXPECT_FALSE(playing(1, 3));
    at(2.05);
    EXPECT_TRUE(shown(ui->KOset));
    EXPECT_TRUE(playing(1, 3)) << "the knock-out applause";
    at(4.95);
    EXPECT_FALSE(shown(ui->Lcset));
    at(5.05);
    EXPECT_TRUE(shown(ui->Lcset));
    EXPECT_FALSE(shown(ui->KOset));
    EXPECT_TRUE(shown(ui->Paperblast));
    EXPECT_TRUE(playing(2, 6)) << "the level-complete jingle";
    EXPECT_TRUE(sources[2]->loop);
    EXPECT_EQ(ads->miniads, 1);
    // The upgrade page is offered again only once this flag is down, so a win has to clear it.
    EXPECT_FALSE(UIcontrol::Isupgradeshown);
    // The level-complete screen advances the level; the check at 6 s sees 5.
    Database::SetLevelsnumber(5);
    at(6.05);
    bool found = false;
    // The line begins with the level the check read. The 5 proves that it read the store at that
    // moment and not the 4 the match began with.
    for (const auto& l : log.lines()) found = found || (l.isError && l.text == "5Level Numberfalse");
    EXPECT_TRUE(found);
    EXPECT_TRUE(popup.isOn()) << "offered at the rate-us level";
}

TEST_F(MatchEndTest, RatePopupOnlyAtItsLevelAndOnlyWhileNotRated) {
    struct Case {
        int levelAtCheck;
        const char* rated;  // nullptr: nothing stored
        bool offered;
    };
    // The second case misses the level. The last two hold the level and vary the stored text:
    // "False" withholds the offer just as "true" does, so it is not read as a no.
    for (Case c :
         {Case{5, nullptr, true}, Case{6, nullptr, false}, Case{5, "true", false}, Case{5, "False", false}}) {
        SCOPED_TRACE(c.levelAtCheck);
        // Assigning a new engine would build it while the old one still lives, so the old one is
        // destroyed first.
        engine.reset();
        freshEngine({.level = c.levelAtCheck});
        if (c.rated) engine->store().setString("IsRated", c.rated);
        buildArena({.level = c.levelAtCheck});
        kd::SceneObject& popup = engine->createObject("Ratepopup");
        popup.setOn(false);
        ads->Ratelvlnum = 5;
        ads->Ratepopup = &popup;
        int opened = 0;
        // The comma operator counts the call and then returns true, as an opened popup would.
        Ratelink::openRatePopup = [&] { return ++opened, true; };
        frames(2);
        ui->callratepopup();
        EXPECT_EQ(popup.isOn(), c.offered);
        EXPECT_EQ(opened, c.offered ? 1 : 0);
    }
}

TEST_F(MatchEndTest, PlayerKnockedOutNoBannerNoApplauseFailAtFive) {
    buildArena({.level = 3, .sounds = true});
    frames(3);
    player->CHeckhealthvalue(999);
    seconds(2.1f);
    EXPECT_FALSE(shown(ui->KOset));
    EXPECT_FALSE(playing(1, 3));
    // The steps add up from the knock-out: 2.1 s is past the banner's time, 4.9 s is just short of
    // the fail page and 5.1 s just past it.
    seconds(2.8f);
    EXPECT_FALSE(shown(ui->Lfset));
    seconds(0.2f);
    EXPECT_TRUE(shown(ui->Lfset));
    EXPECT_FALSE(shown(ui->Lcset));
    EXPECT_TRUE(playing(2, 7)) << "the level-fail jingle";
    EXPECT_FALSE(playing(1, 3));
    EXPECT_FALSE(shown(ui->Bonuslevelnextbutton)) << "level 3 is not a multiple of 5";
    // The same moment after a win counts one mini ad; a loss asks for none.
    EXPECT_EQ(ads->miniads, 0);
}

TEST_F(MatchEndTest, SkipButtonOnFailedMultiplesOfFive) {
    // 5 and 10 must show the button; 9 is the neighbour that must not.
    for (int level : {5, 9, 10}) {
        SCOPED_TRACE(level);
        engine.reset();
        freshEngine({.level = level});
        buildArena({.level = level});
        wireLoader();
        frames(2);
        ui->Showlevelfail();
        EXPECT_TRUE(shown(ui->Lfset));
        EXPECT_EQ(shown(ui->Bonuslevelnextbutton), level % 5 == 0);
        if (level == 10) {
            ui->Bonuslevelnextclicked();
            // The skip advances the stored level itself, from 10 to 11, before the scene is
            // chosen.
            EXPECT_EQ(Database::Levelsnumber(), 11);
            // loads is not cleared between the rounds, so a single entry also shows that levels 5
            // and 9 loaded nothing.
            ASSERT_EQ(loads.size(), 1u);
            EXPECT_EQ(loads[0], "Theme4") << "level 11 plays in the fourth arena";
            EXPECT_FALSE(shown(ui->Lfset));
        }
    }
}

TEST_F(MatchEndTest, NextAndRetryGoThroughTheLoader) {
    freshEngine({.level = 6});
    // The arena is built through a named scene because retry goes by the name of the running
    // scene. buildArena finds the engine already there and adds to it.
    engine->scenes().add("Theme2", [this](kd::Engine&) { buildArena({.level = 6}); });
    engine->changeSceneNow("Theme2");
    frames(1);  // the first frame takes the arena's name
    wireLoader();
    ui->Showlevelcomplete();
    Database::SetLevelsnumber(7);  // what the level-complete screen does
    // The level is already 7 here, and next must leave it so: a second advance would skip a level.
    ui->Nextbuttonclicked(false);
    EXPECT_EQ(Database::Levelsnumber(), 7);
    ui->Retrybuttonclicked();
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0], "Theme3");
    // The store says 7 by now, yet retry returns to Theme2, the arena being played, and not to the
    // Theme3 that next asked for.
    EXPECT_EQ(loads[1], "Theme2");
    EXPECT_TRUE(shown(ui->Loadingset));
    EXPECT_FALSE(shown(ui->Lcset));
    // Without a loader on the loading screen nothing happens.
    Interfacelinks::startLoader = [](kd::SceneObject&, const std::string&) { return false; };
    // The recording loader switched the loading screen on. It goes off first, so that the last
    // check can tell whether a refused retry shows it.
    ui->Loadingset->setOn(false);
    ui->Retrybuttonclicked();
    EXPECT_FALSE(shown(ui->Loadingset));
}

TEST_F(MatchEndTest, ResumeAfterAFailPutsEverythingBackButHealth) {
    buildArena({.level = 3});
    kd::SceneObject& camPoint = engine->createObject("Camerapoint");
    kd::SceneObject& arm = engine->createObject("Maincameraobj", &camPoint);
    gm->Camerapoint = &camPoint;
    gm->Maincameraobj = &arm;
    player->object().transform().setPosition({-3, 0, 0});
    rival->object().transform().setPosition({3, 0, 0});
    rival->object().transform().setWorldAngles({0, 270, 0});
    arm.transform().setPositionInParent({0, 4, -8});
    seconds(2.1f);  // play has started: the director recorded the camera
    const glm::vec3 armStart = gm->Initialposition;
    const glm::vec3 pivotStart = gm->Initalrotation;
    // Everything the resume should restore is moved away from its start, or the checks below would
    // pass without any restoring.
    player->object().transform().setPosition({-1, 0, 2});
    rival->object().transform().setPosition({5, 0, 1});
    arm.transform().setPositionInParent({1, 2, -3});
    camPoint.transform().setAnglesInParent({0, 40, 0});
    player->CHeckhealthvalue(999);
    // Read after the hit, so the later comparison fails if the revive adds any health.
    const int healthAfter = player->Healthvalue;
    seconds(5.2f);
    ASSERT_TRUE(shown(ui->Lfset));
    ui->Resetplayer();
    EXPECT_FALSE(Gamemanager::Stopchecking);
    EXPECT_FALSE(Gamemanager::Inputrestricted);
    EXPECT_EQ(player->revives, 1);
    EXPECT_EQ(rival->revives, 1);
    EXPECT_FALSE(player->Isdead);
    EXPECT_EQ(player->Healthvalue, healthAfter) << "the revive restores no health";
    EXPECT_NEAR(glm::distance(player->object().transform().position(), glm::vec3(-3, 0, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(rival->object().transform().position(), glm::vec3(3, 0, 0)), 0.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between them, so 0.99999 allows about half a degree.
    EXPECT_GT(std::fabs(glm::dot(rival->object().transform().rotation(), kd::math::fromEuler({0, 270, 0}))),
              0.99999f);
    // Checks the recorded start against the value set above; without it the next line could agree
    // with a wrong recording.
    EXPECT_NEAR(glm::distance(armStart, glm::vec3(0, 4, -8)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(arm.transform().positionInParent(), armStart), 0.0f, 1e-4f);
    EXPECT_GT(std::fabs(glm::dot(camPoint.transform().rotationInParent(), kd::math::fromEuler(pivotStart))),
              0.99999f);
    EXPECT_TRUE(gm->Playerturn);
    EXPECT_FALSE(gm->AIplayerturn);
    EXPECT_FALSE(shown(ui->Lfset));
    EXPECT_TRUE(shown(ui->Playerhealthsetup));
    seconds(0.2f);
    EXPECT_EQ(ui->Header->transform().positionInParent(), glm::vec3(0, 500, 0)) << "slides in after 0.25 s";
    seconds(1.1f);
    EXPECT_EQ(ui->Header->transform().positionInParent(), glm::vec3(0.0f));
    // The fallen player has nothing left: the next hit that lands knocks it out again.
    player->CHeckhealthvalue(1);
    EXPECT_TRUE(player->Isdead);
}

TEST_F(MatchEndTest, ResumeGivesTheFightCameraTheFieldOfViewItHadWhenPlayBegan) {
    // The rig as the arenas build it (the camera below the animated dolly), with its lens as built
    // and with an arena's own lens: the revive must return to the start's, not to a constant.
    for (const float startFov : {60.0f, 48.0f}) {
        SCOPED_TRACE(startFov);
        engine.reset();
        freshEngine({.level = 3});
        engine->addSubsystem<kd::AnimationSystem>(*engine);  // the camera's controller runs
        buildArena({.level = 3});
        const kd::content::CameraRig rig = kd::content::buildFightCameraRig(*engine);
        gm->Camerapoint = *rig.pivot;
        gm->Maincameraobj = *rig.arm;
        gm->Cameraaimator = *rig.animator;
        ASSERT_EQ(gm->Fightcamera(), rig.camera);
        // Set before play starts, since the director takes its record of the camera during the
        // next 2.1 s.
        rig.camera->fieldOfView = startFov;
        seconds(2.1f);  // play has started
        player->CHeckhealthvalue(999);
        // The director switches the camera's controller on for the victory 2 s after the fall.
        for (int i = 0; i < 300 && rig.animator->currentStateName() != "Victory"; ++i) frames(1);
        // The loop above gives up after 300 frames, or five seconds. Without the victory state the
        // checks on the revive would prove nothing.
        ASSERT_EQ(rig.animator->currentStateName(), "Victory") << "the victory camera never ran";
        // 30 differs from both starting values, so neither round can pass unless the resume writes
        // the lens back.
        rig.camera->fieldOfView = 30.0f;  // the knock-out shot closed in
        seconds(3.2f);
        ASSERT_TRUE(shown(ui->Lfset));
        ui->Resetplayer();
        EXPECT_FLOAT_EQ(rig.camera->fieldOfView, startFov);
        EXPECT_FALSE(rig.animator->enabled()) << "the victory camera is off again";
    }
}

TEST_F(MatchEndTest, ResumeOnABonusLevelGrantsExactlyOneKick) {
    buildArena({.level = 5});
    ui->Isbonuslevel = true;
    frames(2);
    // Starting from 0 and from 2 tells setting from adding: both must end at 1, where adding one
    // would give 1 and 3.
    for (int before : {0, 2}) {
        ui->SetChecknoofavialblekicks(before);
        ui->Resetplayer();
        EXPECT_EQ(ui->Checknoofavialblekicks(), 1);
        EXPECT_EQ(ui->Availablekickimgs[0]->color, glm::vec4(1.0f));
        // The second kick image is dimmed to half-transparent black, so the display agrees with
        // the count of one.
        EXPECT_EQ(ui->Availablekickimgs[1]->color, glm::vec4(0, 0, 0, 0.5f));
        EXPECT_TRUE(shown(ui->Bounsulevelstrip));
    }
}

TEST_F(MatchEndTest, UpgradePageOnLevelsFourSevenTenAndNotOnARetry) {
    int opened = 0;
    // Plays the start of one level and returns the number of page openings by 0.45 s and by 0.55
    // s. A result of (0, 1) therefore means the page opened between the two, around 0.5 s.
    auto play = [&](int level) {
        // A static outlives the scene: the next arena's engine takes it over, as the one engine of a
        // run would keep it.
        const bool keep = UIcontrol::Isupgradeshown;
        engine.reset();
        freshEngine({.level = level});
        UIcontrol::Isupgradeshown = keep;
        buildArena({.level = level});
        Interfacelinks::showRosterUpgrade = [&] { return ++opened, true; };
        opened = 0;
        seconds(0.45f);
        const int early = opened;
        seconds(0.1f);
        return std::pair<int, int>(early, opened);
    };
    EXPECT_EQ(play(1), std::make_pair(0, 0));
    EXPECT_EQ(play(4), std::make_pair(0, 1)) << "0.5 s after the arena starts";
    // The flag raised by the play before is carried over and holds the page back, so the order of
    // these calls matters.
    EXPECT_EQ(play(4), std::make_pair(0, 0)) << "a retry of level 4";
    ui->Showlevelcomplete();  // level 4 won: the flag clears
    EXPECT_EQ(play(5), std::make_pair(0, 0));
    EXPECT_EQ(play(7), std::make_pair(0, 1));
    // Without this win the flag raised at level 7 would still be up, and level 10 would open
    // nothing.
    ui->Showlevelcomplete();
    EXPECT_EQ(play(10), std::make_pair(0, 1));
}

}  // namespace
}  // namespace kdtest
