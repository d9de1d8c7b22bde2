// The rate-us popup of the start scene, offered by the match-end timeline: at the catalogue's level
// only while "IsRated" is "false"; four or five stars lead to rate (the store app's page), fewer
// to thank-you; either records the answer.
#include "content/interface/MatchInterface.h"
#include "game/services/Ratedkey.h"
#include "services_test_support.h"

namespace kdtest {
namespace {

struct RatePopupTest : ServicesFixture {
    UIcontrol* ui = nullptr;
    void SetUp() override {
        ServicesFixture::SetUp();
        engine->scenes().add("Arena", [this](kd::Engine& e) {
            e.createObject("Gamemanager").attach<Gamemanager>();
            ui = kd::content::buildMatchInterface(e).ui;
        });
        engine->changeSceneNow(kd::content::kAdManagerScene);
        frames(2);  // no catalogue here: on to the menu
        AdManager::Instance()->Ratetext = "Like it?\nRate us\x1b[2J";
    }
    RatePopHandler& popup() { return *RatePopHandler::instance; }
    int starsShown() {
        int n = 0;
        for (const auto& s : popup().FillStars) n += on(s);
        return n;
    }
    // The timeline's offer, one second after the level-complete screen.
    void offerAt(int storedLevel) {
        engine->changeSceneNow("Arena");
        frames(1);
        Database::SetLevelsnumber(storedLevel);
        ui->receive("callratepopup");
    }
};

TEST_F(RatePopupTest, HiddenUntilOpenedThenSlidesInWithTheCataloguesText) {
    ASSERT_NE(RatePopHandler::instance.get(), nullptr);
    EXPECT_FALSE(popup().object().isOn());
    popup().Open();
    EXPECT_TRUE(on(&popup().object()));
    EXPECT_EQ(popup().Desc->text, "Like it?\nRate us\\x1b[2J") << "its line break, no raw escape";
    EXPECT_EQ(starsShown(), 0);
    EXPECT_FALSE(on(popup().RateBtn));
    EXPECT_FALSE(on(popup().ThankYouBtn));
    frames(1);
    EXPECT_GT(popup().PopUp->transform().positionInParent().y, 500.0f) << "coming down from 1000";
    seconds(0.5f);
    EXPECT_NEAR(popup().PopUp->transform().positionInParent().y, 0.0f, 0.01f);
}

TEST_F(RatePopupTest, StarsLeadToRateOrToThankYou) {
    struct Case {
        int stars;
        bool rate;
    };
    for (const Case c : {Case{1, false}, Case{3, false}, Case{4, true}, Case{5, true}}) {
        SCOPED_TRACE(c.stars);
        engine->store().setString(Ratedkey, "false");
        links->opened.clear();
        popup().Open();
        ASSERT_TRUE(click(popup().PopUp->findChild("Star" + std::to_string(c.stars))));
        EXPECT_EQ(starsShown(), c.stars);
        EXPECT_EQ(on(popup().RateBtn), c.rate);
        EXPECT_EQ(on(popup().ThankYouBtn), !c.rate);
        ASSERT_TRUE(click(c.rate ? popup().RateBtn.get() : popup().ThankYouBtn.get()));
        EXPECT_EQ(engine->store().getString(Ratedkey, "false"), "true");
        EXPECT_FALSE(on(&popup().object())) << "closed";
        if (c.rate)
            EXPECT_EQ(links->opened, std::vector<std::string>{"store://details?id=org.kickduel.test"});
        else
            EXPECT_TRUE(links->opened.empty());
    }
    // Closing without an answer records nothing.
    engine->store().setString(Ratedkey, "false");
    popup().Open();
    ASSERT_TRUE(click(popup().PopUp->findChild("Closebutton")));
    EXPECT_EQ(engine->store().getString(Ratedkey, "x"), "false");
}

TEST_F(RatePopupTest, OfferedAtTheCataloguesLevelOnlyWhileNotRated) {
    AdManager::Instance()->Ratelvlnum = 7;
    offerAt(6);
    EXPECT_FALSE(on(&popup().object()));
    offerAt(7);
    EXPECT_TRUE(on(&popup().object()));
    EXPECT_TRUE(log.contains("7Level Numberfalse"));
    popup().ThankYouClick();
    offerAt(7);
    EXPECT_FALSE(on(&popup().object())) << "answered once: never again";
    // Without a catalogue the level stays 0, which no level reaches.
    AdManager::Instance()->Ratelvlnum = 0;
    engine->store().setString(Ratedkey, "false");
    offerAt(1);
    EXPECT_FALSE(on(&popup().object()));
}

}  // namespace
}  // namespace kdtest
