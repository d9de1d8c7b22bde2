// The real ad manager with a stand-in ad provider: one video kept loaded, the reward paid only to
// the screen that asked (the match interface by its request code), after-frame grants, the mini
// ad's rotation, the store page, moving on from the start scene, and a second manager going away.
#include <thread>

#include "content/interface/MatchInterface.h"
#include "game/progression/Levelcompletescript.h"
#include "game/progression/Levelfailscript.h"
#include "game/services/ShowRewardedAdButton.h"
#include "game/services/Watchvideocallback.h"
#include "interface_test_support.h"
#include "services_test_support.h"

namespace kdtest {
namespace {

// player and ui stay null until the Arena scene is built, so a test must call arena() before it
// touches either. The tests that never call it work with the ad manager of the start scene alone.
struct AdManagerTest : ServicesFixture {
    Standin* player = nullptr;
    UIcontrol* ui = nullptr;

    // The start scene (whose catalogue never comes here), then a small arena with the real
    // interface and two stand-in fighters.
    void SetUp() override {
        ServicesFixture::SetUp();
        // The builder captures this and fills player and ui when the scene is loaded, so both
        // point into the current arena.
        engine->scenes().add("Arena", [this](kd::Engine& e) {
            e.createObject("Gamemanager").attach<Gamemanager>();
            ui = kd::content::buildMatchInterface(e).ui;
            player = &e.createObject("Player").attach<Standin>();
            Standin& rival = e.createObject("Rival").attach<Standin>();
            rival.isPlayer = false;
            player->Healthvalue = rival.Healthvalue = 100;
        });
        engine->changeSceneNow(kd::content::kAdManagerScene);
        frames(2);
    }
    // The coins are stored before the scene is built, so its objects find the balance in place
    // when they start. The ad manager is the one from the start scene, which outlives the change.
    void arena(int coins = 0) {
        Database::SetTotalcoins(coins);
        engine->changeSceneNow("Arena");
        frames(3);
    }
    // Dereferences without a check, so it may be called only while a manager is alive.
    AdManager& manager() { return *AdManager::Instance(); }
    // Returns the first shown video in list order, or null when none was shown. A finished video
    // leaves the list only after end() and a frame, so a test that wants the next one has to do
    // both first.
    kd::doubles::FakeRewardedAd* shownView() {
        for (auto* v : ads->views)
            if (v->shownOnce) return v;
        return nullptr;
    }
};

TEST_F(AdManagerTest, OneVideoIsKeptLoadedAndEachShowLoadsTheNext) {
    ASSERT_NE(AdManager::Instance(), nullptr);
    // The first video is requested by the manager on starting, before any screen asks.
    ASSERT_EQ(ads->views.size(), 1u);
    EXPECT_EQ(ads->units, std::vector<std::string>{"unit-test"});
    EXPECT_EQ(ads->initialised, 1);
    // Test mode names the emulator and the test device of the settings.
    EXPECT_EQ(ads->latest()->request.testDevices, (std::vector<std::string>{"SIMULATOR", "test-device"}));
    Askingscreen& screen = engine->createObject("Screen").attach<Askingscreen>();
    screen.Ask();
    ASSERT_EQ(ads->views.size(), 2u) << "the shown one stays until it is over; the next is loading";
    EXPECT_TRUE(ads->views[0]->shownOnce);
    EXPECT_FALSE(ads->views[1]->shownOnce);
    // The shown video's reward still arrives after the next was requested.
    ads->views[0]->earn();
    ads->views[0]->end();
    frames(1);
    EXPECT_EQ(screen.rewards, 1);
    EXPECT_EQ(ads->views.size(), 1u) << "a finished video is let go";

    // Not loaded: nothing shows, nothing is requested, the caller's preparation stands.
    ads->loadAtOnce = false;
    // The one view left was loaded while loadAtOnce was still on. This call shows it and requests
    // another that stays unloaded; the second call finds that one and adds nothing, so the count
    // is 1 + 1 = 2.
    screen.Ask();
    screen.Ask();  // the video loaded before still shows once
    EXPECT_EQ(ads->views.size(), 2u);
    // Raised by hand so that the clearing can be seen: Ask() lowers the flag even though no video
    // can be shown.
    screen.Isvideowatched = true;
    screen.Ask();
    EXPECT_FALSE(screen.Isvideowatched);
    EXPECT_EQ(ads->views.size(), 2u) << "a video that did not load is not asked for again";
}

TEST_F(AdManagerTest, TestSwitchOffMakesLiveRequests) {
    // SetUp has already requested one video in test mode, so the switch can only be seen on the
    // next request, the one that Ask() causes.
    manager()._testMode = false;
    Askingscreen& screen = engine->createObject("Screen").attach<Askingscreen>();
    screen.Ask();
    EXPECT_TRUE(ads->latest()->request.testDevices.empty());
}

TEST_F(AdManagerTest, RequestCodesOneToFourAreGrantedInTheNextAfterFrameStepOnly) {
    arena(0);
    // Pairs a request code with the button that sets it and the sign that it was granted. The
    // check is a function because it is read twice, before the frame and after it.
    struct Case {
        int code;
        std::function<void()> ask;
        std::function<bool()> granted;
    };
    // Codes 1 and 2 are counted on the player's fighter, while 3 and 4 show in the stored health
    // and power values.
    const Case cases[] = {
        {1, [&] { ui->Enablepowerattack(); }, [&] { return player->powerAttacks == 1; }},
        {2, [&] { ui->Enablepowerdefense(); }, [&] { return player->powerDefences == 1; }},
        {3, [&] { ui->Increasehealthbuttonfunc(); }, [] { return Database::GetPlayerhealthvalue() == 125; }},
        {4, [&] { ui->Increasepowerbuttonfunc(); }, [] { return Database::GetPlayerpowervalue() == 45; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        c.ask();
        // The code is set at the moment of asking, before any reward exists, and is what the grant
        // later goes by.
        EXPECT_EQ(UIcontrol::WatchVideoCount, c.code);
        kd::doubles::FakeRewardedAd* v = shownView();
        ASSERT_NE(v, nullptr);
        v->earn();
        EXPECT_FALSE(c.granted()) << "the reward is only a flag until the frame runs";
        frames(1);
        EXPECT_TRUE(c.granted());
        // Ending the video and running a frame takes it off the list; otherwise shownView() would
        // return it again for the next code.
        v->end();
        frames(1);
    }
    // Read once more after all four rounds: the rewards for the later codes have not repeated the
    // first two.
    EXPECT_EQ(player->powerAttacks, 1);
    EXPECT_EQ(player->powerDefences, 1);
}

TEST_F(AdManagerTest, NothingIsGrantedWhileAResultScreenShows) {
    arena(0);
    ui->Enablepowerattack();
    // The result screen comes up after the request and before the reward, so it is the grant that
    // is held back, not the asking.
    ui->Lcset->setOn(true);
    ASSERT_NE(shownView(), nullptr);
    shownView()->earn();
    frames(2);
    EXPECT_EQ(player->powerAttacks, 0);
}

TEST_F(AdManagerTest, EachRequesterGetsItsOwnRewardAndNothingElse) {
    arena(0);
    Askingscreen& roster = engine->createObject("Roster").attach<Askingscreen>();
    Askingscreen& popup = engine->createObject("Popup").attach<Askingscreen>();
    // The interface asks for a power attack; the reward arrives: only the interface is paid.
    ui->Enablepowerattack();
    kd::doubles::FakeRewardedAd* forUi = shownView();
    ASSERT_NE(forUi, nullptr);
    forUi->earn();
    forUi->end();
    frames(1);
    EXPECT_EQ(player->powerAttacks, 1);
    EXPECT_EQ(roster.rewards + popup.rewards, 0);
    // The roster asks; its reward reaches the roster only, although the interface's code is still 1.
    roster.Ask();
    kd::doubles::FakeRewardedAd* forRoster = shownView();
    ASSERT_NE(forRoster, nullptr);
    forRoster->earn();
    forRoster->end();
    frames(1);
    EXPECT_EQ(roster.rewards, 1);
    EXPECT_EQ(popup.rewards, 0);
    EXPECT_EQ(player->powerAttacks, 1);
    // A requester gone before its reward: nobody is paid in its place.
    popup.Ask();
    kd::doubles::FakeRewardedAd* forPopup = shownView();
    ASSERT_NE(forPopup, nullptr);
    // The frame after destroy() completes the removal, so the reward arrives when its requester no
    // longer exists.
    engine->destroy(popup.object());
    frames(1);
    forPopup->earn();
    frames(1);
    EXPECT_EQ(roster.rewards, 1);
    EXPECT_EQ(player->powerAttacks, 1);
    EXPECT_TRUE(log.contains("Rewarded video earned; the screen that asked is gone"));
    // The plain button's video pays nobody.
    manager().ShowRewarded();
    ASSERT_NE(shownView(), nullptr);
    shownView()->earn();
    frames(1);
    EXPECT_EQ(roster.rewards, 1);
    EXPECT_EQ(player->powerAttacks, 1);
}

TEST_F(AdManagerTest, TheLevelCompleteScreenGetsItsExtraCoinsAndTheFailScreenNothing) {
    Database::SetTotalcoins(100);
    Levelfailscript& fail = engine->createObject("Lfset").attach<Levelfailscript>();
    Levelcompletescript& complete = engine->createObject("Lcset").attach<Levelcompletescript>();
    // Both screens need a frame to start and register. The balance is read after it, so anything
    // they do to the coins on starting is not taken for the reward.
    frames(1);
    const int before = Database::Totalcoins();
    complete.Watchvideotogetextracoins();
    kd::doubles::FakeRewardedAd* v = shownView();
    ASSERT_NE(v, nullptr);
    v->earn();
    frames(1);
    // From a balance of 100, for example, the reward gives 1100.
    EXPECT_EQ(Database::Totalcoins(), before + 1000);
    EXPECT_FALSE(fail.Isvideowatched) << "registered, but it did not ask";
    frames(2);
    EXPECT_EQ(Database::Totalcoins(), before + 1000) << "once";
}

TEST_F(AdManagerTest, ARewardFromAnotherThreadArrivesOnTheMainThreadOnce) {
    Askingscreen& screen = engine->createObject("Screen").attach<Askingscreen>();
    screen.Ask();
    kd::doubles::FakeRewardedAd* v = shownView();
    ASSERT_NE(v, nullptr);
    // join() waits until the reward has been delivered, so the zero below is no matter of timing:
    // the reward is held until the main thread runs a frame.
    std::thread([v] { v->earn(); }).join();
    EXPECT_EQ(screen.rewards, 0);
    frames(1);
    EXPECT_EQ(screen.rewards, 1);
    frames(3);
    EXPECT_EQ(screen.rewards, 1);
}

TEST_F(AdManagerTest, ASecondManagerInALaterSceneRemovesItselfAndTheFirstLivesOn) {
    AdManager* first = AdManager::Instance();
    engine->scenes().add("WithAnother",
                         [](kd::Engine& e) { e.createObject("Admanager").attach<AdManager>(); });
    engine->changeSceneNow("WithAnother");
    frames(1);
    EXPECT_EQ(AdManager::Instance(), first);
    int managers = 0;
    // Destroyed objects may still be in the engine's list, so they are skipped and only living
    // managers are counted.
    for (const auto& o : engine->objects())
        if (!o->destroyed() && o->findComponent<AdManager>()) ++managers;
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(ads->initialised, 1) << "the copy started nothing";
    // Gone altogether: the next manager that starts is found.
    engine->destroy(first->object());
    frames(1);
    EXPECT_EQ(AdManager::Instance(), nullptr);
    // The new manager is found as soon as it is attached, with no frame in between.
    AdManager& next = engine->createObject("Admanager").attach<AdManager>();
    EXPECT_EQ(AdManager::Instance(), &next);
}

TEST_F(AdManagerTest, MiniAdRotatesOneTwoThreeAndTheNumberAdvancesEvenWhenItIsOff) {
    AdManager& m = manager();
    // Gives one digit per button, so "010" means that only the second is on. A hidden panel reads
    // "off" whatever its buttons say.
    auto showing = [&] {
        std::string s;
        for (auto* b : {&m.MiniadButton1, &m.MiniadButton2, &m.MiniadButton3}) s += on(*b) ? "1" : "0";
        return on(m.Miniad) ? s : std::string("off");
    };
    m.miniadnum = "1";
    // Starting at 2, the four rounds show buttons 2, 3, 1 and 2 and leave adnum at 3.
    m.adnum = 2;
    const char* expected[] = {"010", "001", "100", "010"};
    for (const char* e : expected) {
        m.Callminiad();
        EXPECT_EQ(showing(), e);
        m.Hideminiad();
        EXPECT_EQ(showing(), "off");
    }
    // Only the exact text "1" switches the mini ad on; a space on either side is enough to keep it
    // off.
    for (const char* value : {"0", "", " 1", "1 ", "2"}) {
        m.miniadnum = value;
        const int before = m.adnum;
        m.Callminiad();
        EXPECT_EQ(showing(), "off") << "'" << value << "'";
        m.Hideminiad();
        // The number wraps after 3: the first value finds adnum at 3 and leaves 3 % 3 + 1 = 1, the
        // next one leaves 2, then 3.
        EXPECT_EQ(m.adnum, before % 3 + 1) << "'" << value << "'";
    }
}

TEST_F(AdManagerTest, TheRewardedAdButtonShowsAVideoForNobodyAndTheNotifierRaisesOnItsOwnFlag) {
    kd::SceneObject& o = engine->createObject("Watchbutton");
    kd::Button& button = o.attach<kd::Button>();
    o.attach<ShowRewardedAdButton>();
    Watchvideocallback& notifier = engine->createObject("Notifier").attach<Watchvideocallback>();
    int raised = 0;
    // The handle is kept because it is what RemoveWatchedevent() takes to unsubscribe.
    const int handle = notifier.AddWatchedevent([&] { ++raised; });
    frames(1);  // the button's listener comes with its first frame
    ASSERT_TRUE(button.click());
    kd::doubles::FakeRewardedAd* v = shownView();
    ASSERT_NE(v, nullptr);
    v->earn();
    frames(2);
    EXPECT_EQ(raised, 0) << "the routing never sets the notifier's flag";
    EXPECT_EQ(Watchvideocallback::Instance(), &notifier);
    // The notifier looks at its flag in its own frame step: it raises the event, writes its line
    // and lowers the flag again, so one setting gives one event.
    notifier.Isvideowatched = true;
    frames(1);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(notifier.Isvideowatched);
    EXPECT_EQ(log.count("No fo times"), 1u);
    notifier.RemoveWatchedevent(handle);
    notifier.Isvideowatched = true;
    frames(1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(log.count("No fo times"), 2u) << "the line is written with no subscriber too";
}

TEST_F(AdManagerTest, StorePageCarriesThePackageInTheIdQuery) {
    // The name holds & and = on purpose. Left as they are they would start a second query
    // parameter; encoded as %26 and %3D they stay part of the id.
    manager().PackageName = "org.kickduel.test&x=1";
    manager().RateUS();
    ASSERT_EQ(links->opened.size(), 1u);
    EXPECT_EQ(links->opened[0], "https://store.example/apps/details?id=org.kickduel.test%26x%3D1");
}

}  // namespace
}  // namespace kdtest
