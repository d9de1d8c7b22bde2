// The roster in the real arena: unlocking by coins and by videos with their captions, selection,
// and the fighter the arena keeps when the roster closes.
#include "progression_test_support.h"

#include "engine/ui/Canvas.h"

namespace progtest {
namespace {

// Drives the roster screen of a real arena by clicks and checks it against the stored progress and
// the fighters standing in the scene. A test stores its unlocks, coins or selection first, then
// open() enters an arena and shows the screen, look() clicks a tile, and the buttons do the rest.
// What is stored before open() is what the arena spawns its first fighter from. Unlocks and
// selection are read back from Database, while the fighter itself is swapped when the screen
// closes, so those checks come after the close.
struct Roster : Game {
    Characterscontainer* roster = nullptr;

    // The roster is looked up after enter(), so the pointer belongs to the arena just entered and
    // isn't renewed if a test enters another one. The hook is tested before it is called because
    // it may be unset.
    void open(int level = 1) {
        enter(level);
        roster = Characterscontainer::Instance();
        ASSERT_NE(roster, nullptr);
        ASSERT_FALSE(shown(roster)) << "hidden until opened";
        ASSERT_TRUE(Interfacelinks::showRosterUpgrade && Interfacelinks::showRosterUpgrade());
        frames(1);
        ASSERT_TRUE(shown(roster));
    }
    // Needs open() first and an index that has a tile: the result is dereferenced without a null
    // check.
    Characterunlock& entry(int index) {
        return *child(roster->object(), "Entry" + std::to_string(index))->findComponent<Characterunlock>();
    }
    // Wraps the child in a Ref because shown() is given one for plain scene objects; click() takes
    // the raw pointer, hence the .get() at the callers.
    kd::Ref<kd::SceneObject> control(const char* name) { return child(roster->object(), name); }
    void look(int index) {
        ASSERT_TRUE(click(child(roster->object(), "Entry" + std::to_string(index))));
        frames(1);
    }
    // The fighter the manager currently plays with, or null without a manager. playerFighters()
    // differs: it also lists fighters that were switched off.
    Basescript* activeFighter() const {
        Gamemanager* gm = Gamemanager::Instance();
        return gm ? gm->Player.get() : nullptr;
    }
};

TEST_F(Roster, OpeningPausesTheMatchAndClosingResumesIt) {
    open();
    Gamemanager* gm = Gamemanager::Instance();
    EXPECT_FALSE(gm->Isgamerunning);
    EXPECT_TRUE(Gamemanager::Inputrestricted);
    EXPECT_TRUE(roster->Upgradecanvas->enabled());
    ASSERT_TRUE(click(control("Closebutton").get()));
    frames(1);
    EXPECT_FALSE(shown(roster));
    EXPECT_TRUE(gm->Isgamerunning);
    EXPECT_FALSE(Gamemanager::Inputrestricted);
    EXPECT_FALSE(roster->Upgradecanvas->enabled());
}

// Each pass checks the caption before its video, then grants that video: 3 left, 2 left, 1 left,
// and after the third grant the character is unlocked. The last caption has its own wording, no
// leading spaces and a smaller font.
TEST_F(Roster, VideoCharacterCountsDownItsCaptionAndUnlocksOnTheLastVideo) {
    // Character 3 takes three videos (characters.json).
    open();
    look(3);
    Characterunlock& mei = entry(3);
    kd::Text& caption = *mei.Watchvideotext;
    EXPECT_TRUE(shown(control("Watchvideobutton")));
    EXPECT_FALSE(shown(control("Selectbutton")));
    struct Step {
        const char* text;
        float size;
    };
    const Step steps[] = {{"    WATCH 3 ADS TO UNLOCK", 45.0f},
                          {"    WATCH 2 ADS TO UNLOCK", 45.0f},
                          {"WATCH AN AD TO UNLOCK", 35.0f}};
    for (const Step& s : steps) {
        EXPECT_EQ(caption.text, s.text);
        EXPECT_FLOAT_EQ(caption.fontSize, s.size);
        EXPECT_FALSE(Database::Getcharacterstatus(3));
        ASSERT_TRUE(click(control("Watchvideobutton").get()));
        // The click makes this entry the current instance, which ties the reward to the character
        // that asked for the video.
        EXPECT_EQ(Characterunlock::instance.get(), &mei);
        // This only sets a flag; the entry acts on it in the next update, so the frame below must
        // run before anything is checked.
        mei.WatchVideoSuccess();  // the routing's flag
        frames(1);
    }
    EXPECT_EQ(ads->videosAsked, 3);
    EXPECT_TRUE(Database::Getcharacterstatus(3));
    EXPECT_EQ(Database::Playerselectedindex(), 3) << "an unlocked character is selected";
    EXPECT_TRUE(shown(control("Selectbutton")));
    EXPECT_FALSE(shown(control("Watchvideobutton")));
    EXPECT_FALSE(shown(mei.Watchvideosetup));
}

// Tests both sides of the price: 399 coins buy nothing and stay 399, 400 coins buy the character
// and leave 0. The balance changes while the roster is open, so the purchase has to go by the
// stored balance at the click.
TEST_F(Roster, CoinCharacterBoughtAtExactlyTheBalanceAndTooFewCoinsChangeNothing) {
    const int price = 400;  // character 7 (characters.json)
    Database::SetTotalcoins(price - 1);
    open();
    look(7);
    Characterunlock& lina = entry(7);
    ASSERT_EQ(lina.Priceofcharacter, price);
    ASSERT_TRUE(shown(lina.Purchasesetup)) << "the buy control of the character looked at";
    EXPECT_EQ(child(*lina.Purchasesetup, "Price")->findComponent<kd::Text>()->text, "400")
        << "the price shown is the price paid";
    {
        // The capture has to be alive during the click to collect the message, so the two share a
        // block.
        kd::log::Capture log;
        ASSERT_TRUE(click(lina.Purchasesetup.get()));
        EXPECT_TRUE(log.contains("Cash unavailable"));
    }
    EXPECT_FALSE(Database::Getcharacterstatus(7));
    EXPECT_EQ(Database::Totalcoins(), price - 1);
    Database::SetTotalcoins(price);
    ASSERT_TRUE(click(lina.Purchasesetup.get()));
    EXPECT_TRUE(Database::Getcharacterstatus(7));
    EXPECT_EQ(Database::Totalcoins(), 0);
    EXPECT_EQ(Database::Playerselectedindex(), 7);
    EXPECT_FALSE(shown(lina.Purchasesetup));
    // Only the looked-at entry's buy control shows.
    look(8);
    frames(1);
    EXPECT_TRUE(shown(entry(8).Purchasesetup));
    look(10);
    frames(1);
    EXPECT_FALSE(shown(entry(8).Purchasesetup));
}

TEST_F(Roster, SwitchingFightersSpawnsOnlyWhenTheSceneHasNoneOfThatCharacter) {
    // Digit n stands for character n, so characters 1 and 3 start unlocked here.
    Database::SetGetAllcharacters("10100000000000000000");
    open();
    Basescript* first = activeFighter();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->Playerindexvalue, 1);
    ASSERT_EQ(playerFighters().size(), 1u);

    look(3);  // looking at an unlocked character selects it at once
    EXPECT_EQ(Database::Playerselectedindex(), 3);
    ASSERT_TRUE(click(control("Closebutton").get()));
    frames(1);
    // Selecting stored the index at once, but the second fighter is counted only after the close.
    ASSERT_EQ(playerFighters().size(), 2u) << "a fighter of character 3 was spawned";
    Basescript* third = activeFighter();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Playerindexvalue, 3);
    // Switched off, not destroyed: the same object is expected back further down.
    EXPECT_FALSE(first->object().isOn());
    EXPECT_EQ(third->Healthvalue, Database::GetPlayerhealthvalue());
    EXPECT_EQ(Gamemanager::Createplayerindexvalue, 3);

    // Back to character 1: its fighter is shown again, nothing new is made.
    ASSERT_TRUE(Interfacelinks::showRosterUpgrade());
    frames(1);
    look(1);
    ASSERT_TRUE(click(control("Selectbutton").get()));
    frames(1);
    EXPECT_EQ(playerFighters().size(), 2u);
    // Compares pointers, so a fresh fighter of character 1 would fail here even though its index
    // matched.
    EXPECT_EQ(activeFighter(), first);
    EXPECT_TRUE(first->object().isOn());
    EXPECT_FALSE(third->object().isOn());

    // Closing with the selection unchanged keeps that fighter; one fighter is always up.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Interfacelinks::showRosterUpgrade());
        frames(1);
        ASSERT_TRUE(click(control("Closebutton").get()));
        frames(1);
        EXPECT_EQ(activeFighter(), first);
        int up = 0;
        for (Playercontroller* p : playerFighters()) up += p->object().isOn() ? 1 : 0;
        EXPECT_EQ(up, 1);
    }
}

// With the first spawn recording the last unlocked character counted from 0, this run would have
// recorded 1 for a fighter of character 2, and closing on character 1 would have hidden every
// fighter and shown none.
TEST_F(Roster, ClosingOnACharacterWithoutAFighterSpawnsOneEvenRightAfterTheFirstSpawn) {
    // Characters 1 and 2 are unlocked and 2 is selected before the arena loads, so the first spawn
    // is character 2 and character 1 has no fighter yet.
    Database::SetGetAllcharacters("11000000000000000000");
    Database::SetPlayerselectedindex(2);
    open();
    ASSERT_EQ(activeFighter()->Playerindexvalue, 2);
    look(1);
    ASSERT_TRUE(click(control("Closebutton").get()));
    frames(1);
    ASSERT_NE(activeFighter(), nullptr);
    EXPECT_EQ(activeFighter()->Playerindexvalue, 1);
    // activeInTree() also covers the parents, so a fighter switched on under a hidden parent would
    // not pass.
    EXPECT_TRUE(activeFighter()->object().activeInTree());
}

// Being unlocked rests on the stored status, not on the video count: the count goes from 0 back to
// 2 and the character must still be selectable.
TEST_F(Roster, AnUnlockedCharactersCountIsAssignedAgainAndItStaysUnlocked) {
    Database::Unlockcharacter(2);  // character 2 takes two videos; its count reads 0 after the unlock
    open();
    EXPECT_EQ(Database::Getcharactervideostatus(2), 2) << "assigned when the entry is enabled with 0";
    look(2);
    EXPECT_TRUE(Database::Getcharacterstatus(2));
    EXPECT_TRUE(shown(control("Selectbutton")));
    EXPECT_FALSE(shown(control("Watchvideobutton")));
}

// The rule is a remainder of 1 after dividing by 3: 4 and 7 open the page, 5 leaves 2 and doesn't.
TEST_F(Roster, OpensByItselfAsTheUpgradePageOnEveryThirdLevelFromFour) {
    for (int level : {4, 5, 7}) {
        // This flag is static and outlives an arena, so it is cleared before each one to keep the
        // rounds independent.
        UIcontrol::Isupgradeshown = false;
        enter(level);
        seconds(0.6f);
        EXPECT_EQ(shown(Characterscontainer::Instance()), level % 3 == 1) << "level " << level;
        if (shown(Characterscontainer::Instance())) Characterscontainer::Instance()->Closebuttonfunc();
    }
}

}  // namespace
}  // namespace progtest
