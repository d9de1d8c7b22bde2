// The menu as the game builds it: its fighters page is the arenas' roster screen (portraits, locks,
// prices, buying), the coin balance beside it follows what the page spends, and the fighter on the
// menu's stage is the one selected.
#include "progression_test_support.h"

#include <algorithm>
#include <functional>
#include "content/start/StartScenes.h"

#include "engine/ui/Canvas.h"

namespace progtest {
namespace {

struct Menu : Game {
    void SetUp() override {
        Game::SetUp();
        engine->changeSceneNow(kd::content::kMenuScene);
        frames(2);
    }
    kd::SceneObject& find(const std::string& name) {
        kd::SceneObject* o = engine->find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // The display model standing on the menu's stage: its name ends with the character number.
    std::string stageModel() {
        kd::SceneObject& spot = find("Menufighter");
        for (kd::SceneObject* c : spot.children())
            if (!c->destroyed()) return c->name();
        return "";
    }
};

TEST_F(Menu, TheFightersPageIsTheRosterAndTheStageShowsTheSelectedFighter) {
    EXPECT_EQ(stageModel(), "Rostermodel1");
    Characterscontainer* roster = Characterscontainer::Instance();
    ASSERT_NE(roster, nullptr) << "the menu has the roster screen";
    ASSERT_FALSE(shown(roster));
    ASSERT_TRUE(click(&find("Rosterbutton")));
    frames(2);
    ASSERT_TRUE(shown(roster));
    // The menu's own controls are put away under it.
    auto* menuCanvas = find("Menucanvas").findComponent<kd::Canvas>();
    EXPECT_FALSE(menuCanvas->enabled());

    // Every tile wears its character's portrait; locked ones show what unlocks them.
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE("character " + std::to_string(n));
        auto* entry = child(roster->object(), "Entry" + std::to_string(n))->findComponent<Characterunlock>();
        ASSERT_TRUE(entry->Currentcharicon);
        EXPECT_TRUE(entry->Currentcharicon->texture);
        EXPECT_EQ(shown(entry->Watchvideosetup), !Database::Getcharacterstatus(n));
    }

    // Buying character 7 with coins: the menu's balance follows, and Select puts it on the stage.
    Database::SetTotalcoins(450);
    ASSERT_TRUE(click(child(roster->object(), "Entry7")));
    frames(1);
    auto* lina = child(roster->object(), "Entry7")->findComponent<Characterunlock>();
    ASSERT_TRUE(click(lina->Purchasesetup.get()));
    ASSERT_TRUE(Database::Getcharacterstatus(7));
    frames(1);
    ASSERT_TRUE(click(child(roster->object(), "Selectbutton")));
    frames(2);
    EXPECT_FALSE(shown(roster));
    EXPECT_TRUE(menuCanvas->enabled()) << "the menu comes back";
    EXPECT_FALSE(Gamemanager::Inputrestricted);
    EXPECT_EQ(Database::Playerselectedindex(), 7);
    EXPECT_EQ(stageModel(), "Rostermodel7");
    EXPECT_EQ(child(find("Coins"), "Text")->findComponent<kd::Text>()->text, "50");
}

// The settings page a player opens in the menu is the arenas' one: the same controls and symbols
// (privacy included), and its switches act on the same stored settings.
TEST_F(Menu, TheSettingsPageIsTheArenasOne) {
    auto names = [](kd::SceneObject& root) {
        std::vector<std::string> out;
        std::function<void(kd::SceneObject&, const std::string&)> walk = [&](kd::SceneObject& o,
                                                                             const std::string& path) {
            out.push_back(path + o.name());
            for (kd::SceneObject* c : o.children()) walk(*c, path + o.name() + "/");
        };
        walk(root, "");
        return out;
    };
    kd::SceneObject& page = *child(find("Menucanvas"), "Settingspage");
    const std::vector<std::string> menu = names(page);
    EXPECT_NE(std::find(menu.begin(), menu.end(), "Settingspage/Card/Privacybutton"), menu.end());
    ASSERT_TRUE(click(&find("Settingsbutton")));
    ASSERT_TRUE(page.activeInTree());
    ASSERT_TRUE(click(child(page, "Musiconbutton")));
    EXPECT_EQ(Database::GetMusictatus(), "Off");
    enter(1);
    EXPECT_EQ(names(*UIcontrol::Obj->Settingspageobj), menu);
}

}  // namespace
}  // namespace progtest
