// The progress facade: keys, defaults, the theme rule and the two roster strings.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "game/progression/Database.h"
#include "game/progression/Progresslisting.h"
#include "store_tempdir.h"

namespace {

// Constructing the engine makes it the running one, so the static Database calls and the store
// member reach the same data. Tests use store directly to plant values the setters would not
// write, or to see exactly what was written.
class DatabaseTest : public testing::Test {
protected:
    // Every stored key and value, to see that an accessor touched its own key and no other.
    std::map<std::string, std::string> everything() const {
        // The listing shows only the game's own keys and fills in defaults for missing ones. A
        // first write therefore shows up as a change from the default, but a key outside the table
        // would not show up at all.
        auto rows = Listprogress(store);
        return {rows.begin(), rows.end()};
    }

    // Database reads the running engine's store.
    kd::Engine engine;
    // Members are initialised in the order they are declared, so this reference must stay below
    // engine.
    kd::KeyValueStore& store = engine.store();
};

TEST_F(DatabaseTest, AFreshStoreGivesTheDefaults) {
    EXPECT_EQ(Database::Levelsnumber(), 1);
    EXPECT_EQ(Database::Getthemenumber(), 1);
    EXPECT_EQ(Database::Totalcoins(), 0);
    EXPECT_EQ(Database::Playerselectedindex(), 1);
    EXPECT_EQ(Database::Playerhealthlevelvalue(), 1);
    EXPECT_EQ(Database::Playerpowervalue(), 1);
    EXPECT_EQ(Database::GetPlayerhealthvalue(), 100);
    EXPECT_EQ(Database::GetPlayerpowervalue(), 35);
    EXPECT_EQ(Database::GetAllcharacters(), "10000000000000000000");
    EXPECT_EQ(Database::GetAllcharactersvideokey(), "00000000000000000000");
    EXPECT_EQ(Database::GetSoundstatus(), "On");
    EXPECT_EQ(Database::GetMusictatus(), "On");
    EXPECT_EQ(Database::GetVibratestauts(), "On");
    EXPECT_EQ(Database::Gethealthtutorialstatus(), "false");
    EXPECT_EQ(Database::Getpowertutorialstatus(), "false");
    EXPECT_TRUE(Database::Getcharacterstatus(1));
    EXPECT_FALSE(Database::Getcharacterstatus(2));
    // This result counts from 0 while Getcharacterstatus counts from 1, so 0 here means the first
    // character.
    EXPECT_EQ(Database::Gethighestcharacterunlocked(), 0);
    EXPECT_EQ(Database::Getcharactervideostatus(5), 0);
    EXPECT_EQ(Database::Increasehealthvalue, 25);
    EXPECT_EQ(Database::Incrasepowervalue, 10);
    EXPECT_EQ(Database::Totallevels, 500);
}

// The names are easy to mix up (power level vs kick power above all): each writer must land on
// its own key, read back through its own reader, and leave every other key alone.
TEST_F(DatabaseTest, EachAccessorUsesItsOwnKey) {
    struct IntCase {
        const char* key;
        std::function<void(int)> write;
        std::function<int()> read;
    };
    // Playerpowervalue reads without an argument and writes with one. Its overloads cannot be
    // passed by bare name, so lambdas pick the right one.
    const IntCase ints[] = {
        {"Totallevels", Database::SetLevelsnumber, Database::Levelsnumber},
        {"Totalcoinskey", Database::SetTotalcoins, Database::Totalcoins},
        {"Playerselectedindex", Database::SetPlayerselectedindex, Database::Playerselectedindex},
        {"Playerhealthlevel", Database::SetPlayerhealthlevelvalue, Database::Playerhealthlevelvalue},
        {"Playerpowerlevel", [](int v) { Database::Playerpowervalue(v); },
         [] { return Database::Playerpowervalue(); }},
        {"Playerhealth", Database::SetPlayerhealthvalue, Database::GetPlayerhealthvalue},
        {"Playerpower", Database::SetPlayerpowervalue, Database::GetPlayerpowervalue},
    };
    for (const auto& c : ints) {
        auto before = everything();
        // 12 is also none of the defaults, so a reader that missed the written key and fell back
        // to its default could not pass.
        c.write(12);  // within every key's range
        EXPECT_EQ(store.getInt(c.key, -1), 12) << c.key;
        EXPECT_EQ(c.read(), 12) << c.key;
        auto after = everything();
        // Putting the old value back on the one key that should have changed lets a single
        // comparison of the maps catch a change to any other.
        after[c.key] = before[c.key];
        EXPECT_EQ(after, before) << "writing " << c.key << " changed another key";
    }

    struct TextCase {
        const char* key;
        std::function<void(std::string_view)> write;
        std::function<std::string()> read;
    };
    const TextCase texts[] = {
        {"Characterskey", Database::SetGetAllcharacters, Database::GetAllcharacters},
        {"Charactersvideokey", Database::SetGetAllcharactersvideokey, Database::GetAllcharactersvideokey},
        {"Soundstatus", Database::SetGetSoundstatus, Database::GetSoundstatus},
        {"Musicstatus", Database::SetGetMusictatus, Database::GetMusictatus},
        {"Vibratestatus", Database::SetGetVibratestauts, Database::GetVibratestauts},
        {"Healthtutorialshown", Database::SetGethealthtutorialstatus, Database::Gethealthtutorialstatus},
        {"Powertutorialshown ", Database::SetGetpowertutorialstatus, Database::Getpowertutorialstatus},
    };
    for (const auto& c : texts) {
        auto before = everything();
        // The same word goes to the roster strings and the On/Off keys, so these writers and
        // readers must pass text through without checking its length or content.
        c.write("written");
        EXPECT_EQ(store.getString(c.key, "?"), "written") << '"' << c.key << '"';
        EXPECT_EQ(c.read(), "written") << c.key;
        auto after = everything();
        after[c.key] = before[c.key];
        EXPECT_EQ(after, before) << "writing \"" << c.key << "\" changed another key";
    }
}

TEST_F(DatabaseTest, ThePowerTutorialKeyEndsInABlank) {
    // Without the blank this is a different key, so the reader still gives its default.
    store.setString("Powertutorialshown", "true");
    EXPECT_EQ(Database::Getpowertutorialstatus(), "false");
    Database::SetGetpowertutorialstatus("true");
    EXPECT_EQ(store.getString("Powertutorialshown ", ""), "true");
}

TEST_F(DatabaseTest, ThemeNumberCyclesThroughFiveArenasOfThreeLevels) {
    // The theme is (level - 1) / 3 in whole numbers, modulo 5, plus 1. Level 16 gives 15 / 3 = 5,
    // modulo 5 = 0, so theme 1 again; level 500 gives 499 / 3 = 166, modulo 5 = 1, so theme 2. The
    // cycle goes on past level 500.
    const std::pair<int, int> levelToTheme[] = {
        {1, 1},  {3, 1},  {4, 2},  {6, 2},  {7, 3},  {9, 3},   {10, 4},  {12, 4},
        {13, 5}, {15, 5}, {16, 1}, {30, 5}, {31, 1}, {500, 2}, {501, 2}, {1'000'000'000, 4}};
    for (auto [level, theme] : levelToTheme) {
        Database::SetLevelsnumber(level);
        EXPECT_EQ(Database::Getthemenumber(), theme) << "level " << level;
    }
}

TEST_F(DatabaseTest, CoinsEqualToThePriceAreEnough) {
    Database::SetTotalcoins(150);
    EXPECT_TRUE(Database::Checkavailabiltyofcoins(150));
    EXPECT_TRUE(Database::Checkavailabiltyofcoins(149));
    EXPECT_FALSE(Database::Checkavailabiltyofcoins(151));
}

TEST_F(DatabaseTest, UnlockStringCountsFromOneExceptTheHighestUnlocked) {
    Database::SetGetAllcharacters("10100000000000000000");
    // The last "1" is that of character 3, at position 2 counted from 0, and the position is what
    // is returned.
    EXPECT_EQ(Database::Gethighestcharacterunlocked(), 2);
    EXPECT_TRUE(Database::Getcharacterstatus(3));
    EXPECT_FALSE(Database::Getcharacterstatus(2));

    Database::SetGetAllcharacters("00000000000000000000");
    // No unlocked character gives the same 0 as only the first one unlocked, so callers cannot
    // tell the two apart by this number.
    EXPECT_EQ(Database::Gethighestcharacterunlocked(), 0);
    Database::SetGetAllcharacters("00000000000000000001");
    EXPECT_EQ(Database::Gethighestcharacterunlocked(), 19);

    // Only the addressed position changes, whatever the others hold.
    Database::SetGetAllcharacters("1x0y0000000000000000");
    // Character 5 is position 4 of the string. The x and y around it must survive, so the string
    // is edited in place and not rebuilt from what was understood of it.
    Database::Unlockcharacter(5);
    EXPECT_EQ(Database::GetAllcharacters(), "1x0y1000000000000000");
    EXPECT_FALSE(Database::Getcharacterstatus(2)) << "only \"1\" means unlocked";

    Database::Unlockallcharacters();
    EXPECT_EQ(Database::GetAllcharacters(), "11111111111111111111");
}

TEST_F(DatabaseTest, VideoCountsAreDigitsThatStopAtZero) {
    // Addwatchvideovalue takes one off the count, despite its name. Character 1 is already at 0,
    // character 2 goes from 3 to 2, and character 3 holds a letter.
    Database::SetGetAllcharactersvideokey("03a00000000000000000");
    Database::Addwatchvideovalue(1);
    Database::Addwatchvideovalue(2);
    EXPECT_EQ(Database::GetAllcharactersvideokey(), "02a00000000000000000") << "0 stays 0, 3 becomes 2";
    EXPECT_EQ(Database::Getcharactervideostatus(3), 1) << "a letter reads as 1";
    // The letter counts as 1, so one step down stores a real 0 in its place.
    Database::Addwatchvideovalue(3);
    EXPECT_EQ(Database::GetAllcharactersvideokey(), "02000000000000000000");

    Database::Assignwatchvideovalue(4, 7);
    EXPECT_EQ(Database::Getcharactervideostatus(4), 7);
    // 12 is cut to 9 and -3 is raised to 0, because each character has a single digit in the
    // string. A longer number would push all later characters out of place.
    Database::Assignwatchvideovalue(5, 12);
    Database::Assignwatchvideovalue(6, -3);
    EXPECT_EQ(Database::GetAllcharactersvideokey(), "02079000000000000000")
        << "counts are clamped to one digit";
}

TEST_F(DatabaseTest, AShortStoredStringReadsAsPaddedWithItsDefault) {
    // Only the missing positions come from the default. The stored 0 at the first position stands,
    // so character 1 is locked although the default unlocks it.
    store.setString("Characterskey", "01");
    EXPECT_FALSE(Database::Getcharacterstatus(1));
    EXPECT_TRUE(Database::Getcharacterstatus(2));
    EXPECT_FALSE(Database::Getcharacterstatus(3));
    EXPECT_EQ(Database::Gethighestcharacterunlocked(), 1);
    Database::Unlockcharacter(4);
    // A write stores the whole padded string: "01" is filled up to 20 positions and then position
    // 4 is set.
    EXPECT_EQ(store.getString("Characterskey", ""), "01010000000000000000");

    store.setString("Charactersvideokey", "5");
    EXPECT_EQ(Database::Getcharactervideostatus(1), 5);
    EXPECT_EQ(Database::Getcharactervideostatus(20), 0);
    // The single stored 5 is padded with zeros and lowered to 4, and all 20 digits are stored.
    Database::Addwatchvideovalue(1);
    EXPECT_EQ(store.getString("Charactersvideokey", ""), "40000000000000000000");

    store.setString("Characterskey", "");
    EXPECT_TRUE(Database::Getcharacterstatus(1)) << "an empty string reads as the default";
}

TEST_F(DatabaseTest, CharactersBeyondTheTwentiethAreKeptAndIgnored) {
    store.setString("Characterskey", "1000000000000000000011111");
    // Positions 21 to 25 hold "1" but do not count, so the highest is still the first character.
    // The write below must keep that tail as it was.
    EXPECT_EQ(Database::Gethighestcharacterunlocked(), 0);
    Database::Unlockcharacter(2);
    EXPECT_EQ(store.getString("Characterskey", ""), "1100000000000000000011111");
}

TEST_F(DatabaseTest, AnIndexOutsideTheRosterIsIgnoredWithALine) {
    Database::SetGetAllcharacters("10000000000000000000");
    // Counts above 0 are needed here: with all zeros, a count lowered by mistake would stay at 0
    // and go unseen.
    Database::SetGetAllcharactersvideokey("12345678901234567890");
    auto before = everything();
    kd::log::Capture capture;
    // 0 and 21 lie just outside the two ends of the roster, and -1 and 1000 further out. Five
    // calls for each of the four indexes must give 20 lines, so the two readers report a bad index
    // as the writers do.
    for (int index : {0, 21, -1, 1000}) {
        EXPECT_FALSE(Database::Getcharacterstatus(index)) << index;
        EXPECT_EQ(Database::Getcharactervideostatus(index), 0) << index;
        Database::Unlockcharacter(index);
        Database::Assignwatchvideovalue(index, 3);
        Database::Addwatchvideovalue(index);
    }
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(capture.lines().size(), 4u * 5u) << "one line per ignored call";
    EXPECT_TRUE(
        capture.contains("Database.Unlockcharacter ignored character index 21 (the roster counts 1 to 20)."));
}

// A damaged or hand-edited file may hold any number; each is read within the range the game can
// use, said once, and stored back fixed.
TEST_F(DatabaseTest, StoredNumbersOutsideTheirRangeAreFixedOnceWithOneLine) {
    struct Case {
        const char* key;
        int stored;
        int read;
        std::function<int()> reader;
    };
    constexpr int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
    // A number below its range reads as the key's default, so a health of 0 becomes 100 and not 1.
    // A number above it is cut to the limit, except for the selected index, where 21 and 99 go
    // back to 1.
    const Case cases[] = {
        {"Totallevels", -7, 1, Database::Levelsnumber},
        {"Totallevels", 0, 1, Database::Levelsnumber},
        {"Totallevels", top, Database::Levelslimit, Database::Levelsnumber},
        {"Totalcoinskey", -5, 0, Database::Totalcoins},
        {"Totalcoinskey", top, Database::Coinslimit, Database::Totalcoins},
        {"Playerselectedindex", 0, 1, Database::Playerselectedindex},
        {"Playerselectedindex", 21, 1, Database::Playerselectedindex},
        {"Playerselectedindex", 99, 1, Database::Playerselectedindex},
        {"Playerselectedindex", bottom, 1, Database::Playerselectedindex},
        {"Playerhealthlevel", 0, 1, Database::Playerhealthlevelvalue},
        {"Playerhealthlevel", top, Database::Upgradelevellimit, Database::Playerhealthlevelvalue},
        {"Playerpowerlevel", -1, 1, [] { return Database::Playerpowervalue(); }},
        {"Playerpowerlevel", top, Database::Upgradelevellimit, [] { return Database::Playerpowervalue(); }},
        {"Playerhealth", 0, 100, Database::GetPlayerhealthvalue},
        {"Playerhealth", top, Database::Healthlimit, Database::GetPlayerhealthvalue},
        {"Playerpower", -35, 35, Database::GetPlayerpowervalue},
        {"Playerpower", top, Database::Powerlimit, Database::GetPlayerpowervalue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        // Writing through the store goes past the setters, which would have brought the number
        // into range themselves.
        store.setInt(c.key, c.stored);
        kd::log::Capture capture;
        // The first read fixes the number, stores it and writes the line. The second finds a good
        // number and must stay silent.
        EXPECT_EQ(c.reader(), c.read);
        EXPECT_EQ(c.reader(), c.read);
        EXPECT_EQ(store.getInt(c.key, -1), c.read) << "stored back";
        const auto lines = capture.lines();
        // This has to be an ASSERT, because lines[0] is read next and an empty list would have no
        // such element.
        ASSERT_EQ(lines.size(), 1u) << "one line, not one per read";
        EXPECT_NE(lines[0].text.find(std::string(c.key) + " " + std::to_string(c.stored)), std::string::npos)
            << lines[0].text;
    }
    // The ends of each range are values the game uses as they are.
    const std::pair<const char*, int> edges[] = {{"Totallevels", Database::Levelslimit},
                                                 {"Totalcoinskey", 0},
                                                 {"Playerselectedindex", 20},
                                                 {"Playerhealth", 1},
                                                 {"Playerpower", Database::Powerlimit}};
    // This capture stays open to the end of the test, so neither the edge values, nor the check,
    // nor the setters that cut a sum may write a line.
    kd::log::Capture capture;
    for (const auto& [key, value] : edges) store.setInt(key, value);
    // If an edge were wrongly taken as out of range it would be changed here, and the raw values
    // read next would show it.
    Database::Checkstorednumbers();
    for (const auto& [key, value] : edges) EXPECT_EQ(store.getInt(key, -1), value) << key;
    // The game's own sums at the top stay there, so they never need fixing.
    Database::SetPlayerhealthvalue(Database::GetPlayerhealthvalue() + Database::Increasehealthvalue);
    // One above the limit is cut by the setter without a line. The sum cannot overflow, since the
    // largest int was itself out of range in the cases above, which puts the limit below it.
    Database::SetPlayerhealthlevelvalue(Database::Upgradelevellimit + 1);
    Database::SetLevelsnumber(Database::Levelsnumber() + 1);
    // Health was left at its lower edge of 1, and one upgrade adds 25.
    EXPECT_EQ(store.getInt("Playerhealth", -1), 26);
    EXPECT_EQ(store.getInt("Playerhealthlevel", -1), Database::Upgradelevellimit);
    EXPECT_EQ(store.getInt("Totallevels", -1), Database::Levelslimit);
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(DatabaseTest, CoinsAddedStayWithinTheBalancesRange) {
    Database::SetTotalcoins(Database::Coinslimit - 10);
    // The LL suffix makes the product 64-bit. With a 32-bit int it is 5 * 1073741823 = 5368709115,
    // which would overflow if worked out as int, and Addcoins must take it whole before cutting
    // the balance.
    Database::Addcoins(5LL * (std::numeric_limits<int>::max() / 2));  // five far-level rewards
    EXPECT_EQ(Database::Totalcoins(), Database::Coinslimit);
    Database::Addcoins(-30);
    EXPECT_EQ(Database::Totalcoins(), Database::Coinslimit - 30);
    // This takes away about twice the balance, so the sum is far below zero and must stop at 0.
    Database::Addcoins(-2LL * Database::Coinslimit);
    EXPECT_EQ(Database::Totalcoins(), 0);
}

TEST_F(DatabaseTest, CoinListenersAreKeptButNeverCalled) {
    int calls = 0;
    // The event is a static of Database and outlives this test, while the listeners refer to the
    // local calls. Both must be unsubscribed before the test ends, and the counts here rely on
    // other tests leaving the list empty.
    int first = Database::OnUpdatecoins.subscribe([&] { ++calls; });
    int second = Database::OnUpdatecoins.subscribe([&] { ++calls; });
    EXPECT_EQ(Database::OnUpdatecoins.size(), 2u);
    Database::SetTotalcoins(40);
    EXPECT_EQ(calls, 0) << "writing the balance raises nothing";
    Database::OnUpdatecoins.unsubscribe(first);
    EXPECT_EQ(Database::OnUpdatecoins.size(), 1u);
    // The handle is already spent, so the second listener must stay.
    Database::OnUpdatecoins.unsubscribe(first);
    EXPECT_EQ(Database::OnUpdatecoins.size(), 1u) << "a handle unsubscribes once";
    Database::OnUpdatecoins.unsubscribe(second);
    EXPECT_EQ(Database::OnUpdatecoins.size(), 0u);
}

// This test does without the fixture because it needs engines built on a store of its own. The
// inner block stands for the first run: its engine is gone before the second one opens the same
// file.
TEST(DatabaseOnDisk, ProgressSurvivesARestart) {
    kdtest::TempDir dir;
    auto file = dir / "progress.db";
    {
        kd::Engine engine(std::make_unique<kd::SqliteStore>(file));
        kd::KeyValueStore& store = engine.store();
        Database::SetLevelsnumber(17);
        Database::SetTotalcoins(380);
        Database::Unlockcharacter(4);
        Database::Assignwatchvideovalue(6, 3);
        Database::SetGetpowertutorialstatus("true");
        // This is the power level, and SetPlayerpowervalue below is the kick power. The different
        // numbers, 3 and 55, would show if the two were swapped on the way to disk.
        Database::Playerpowervalue(3);
        Database::SetPlayerpowervalue(55);
        EXPECT_TRUE(store.commit());
    }
    kd::Engine engine(std::make_unique<kd::SqliteStore>(file));
    EXPECT_EQ(Database::Levelsnumber(), 17);
    // The theme follows from the level read back: 16 / 3 = 5, modulo 5 = 0, plus 1.
    EXPECT_EQ(Database::Getthemenumber(), 1);
    EXPECT_EQ(Database::Totalcoins(), 380);
    // Character 1 comes from the default and character 4 from the unlock before the restart.
    EXPECT_EQ(Database::GetAllcharacters(), "10010000000000000000");
    EXPECT_EQ(Database::Getcharactervideostatus(6), 3);
    EXPECT_EQ(Database::Getpowertutorialstatus(), "true");
    EXPECT_EQ(Database::Playerpowervalue(), 3);
    EXPECT_EQ(Database::GetPlayerpowervalue(), 55);
}

}  // namespace
