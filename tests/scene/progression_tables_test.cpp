// The designers' data files: the level table with its rule for every level after the last row,
// the roster, the arenas' looks; and the checks that keep the game from starting on bad data.
#include <gtest/gtest.h>
#include <ostream>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/Install.h"
#include "content/data/DataError.h"
#include "content/data/GameData.h"
#include "engine/core/Engine.h"
#include "game/progression/Database.h"

namespace {

using kd::content::DataError;
using kd::content::GameData;

// Loads the shipped data on the first call and hands out the same tables afterwards. The static
// pointer also keeps them alive for the whole run, so a test may hold a plain reference into them
// after the returned pointer is gone, as the first-timer test below does with its level table.
std::shared_ptr<const GameData> realData() {
    static const auto data = kd::content::loadGameData();
    return data;
}

// Walks levels rather than stored rows: Row answers for any index, stored or continued, so one
// loop checks the table and its rule alike. Row counts from 0, which is why level 5 is read as
// Row(4).
TEST(LevelTable, EveryFifthLevelIsABonusLevelAndTheRuleGivesEveryLevelARow) {
    const auto data = realData();
    const Leveldata& t = *data->levels;
    ASSERT_GE(t.Alllevesinfos.size(), 60u);
    for (int level = 1; level <= 400; ++level) {
        const Levelinfo row = t.Row(level - 1);
        // The comparison with level % 5 works in both directions: a fighter on level 10 fails it,
        // and so does a target on level 3.
        const bool target = data->roster.isTarget(row.Characterindexvalue);
        EXPECT_EQ(target, level % 5 == 0) << "level " << level;
        // Only a fighter's number has to be found in the roster; a target's number is told apart
        // by isTarget and is not looked up.
        if (!target) {
            EXPECT_NE(data->roster.character(row.Characterindexvalue), nullptr) << "level " << level;
        }
        EXPECT_GT(row.AIplayerhealth, 0) << "level " << level;
    }
}

// Uses a small table built by hand, so the expected numbers can be worked out on paper and do not
// move when the shipped levels are rebalanced.
TEST(LevelTable, PastTheLastRowTheRepeatedRunComesBackRaisedEachCycle) {
    Leveldata t;
    for (int k = 0; k < 10; ++k)
        t.Alllevesinfos.push_back({k + 1, 100 + 10 * k, 50 + k, Levelinfo::AIlevel::Medium});
    t.Continuation = {6, 10, 10, 20};  // levels 6..10 again, +10 % health and +20 % reward a cycle
    struct Case {
        int level, character, health, reward;
    };
    // Level 10 is the last stored row and comes back unraised. Level 11 repeats level 6 one cycle
    // on: 150 health + 10 % = 165, 55 reward + 20 % = 66. Level 15 repeats level 10, where 59 *
    // 1.2 = 70.8 is rounded to 71. Level 16 is level 6 in its second cycle and shows that the
    // raises add up instead of compounding: 150 * 1.2 = 180 and 55 * 1.4 = 77, where compounding
    // would give 181.5 and 79.2.
    for (const Case c :
         {Case{10, 10, 190, 59}, Case{11, 6, 165, 66}, Case{15, 10, 209, 71}, Case{16, 6, 180, 77}}) {
        const Levelinfo r = t.Row(c.level - 1);
        EXPECT_EQ(r.Characterindexvalue, c.character) << "level " << c.level;
        EXPECT_EQ(r.AIplayerhealth, c.health) << "level " << c.level;
        EXPECT_EQ(r.Levelrewardvalue, c.reward) << "level " << c.level;
        EXPECT_EQ(r.CurrentAIplayerLevel, Levelinfo::AIlevel::Medium);
    }
    // Far out the values stay positive: held below the limit, never wrapped.
    const Levelinfo far = t.Row(2'000'000'000);
    // This index lies about 400 million cycles out, where 150 health raised by 10 % a cycle would
    // come to roughly 6 billion, more than a 32-bit int holds. A wrapped value could turn up
    // negative or small, so the lower bound is set high.
    EXPECT_GT(far.AIplayerhealth, 1'000'000);
    EXPECT_GT(far.Levelrewardvalue, 0);
}

TEST(LevelTable, LevelOneIsWonByAFirstTimerAndDifficultyAndRewardsClimbTogether) {
    const Leveldata& t = *realData()->levels;
    const Levelinfo first = t.Row(0);
    // The fresh fighter (100 health, 35 power) tapping near the centre deals about 30 a kick; the
    // opponent's hardest kick is its health / 3.5. Three of its kicks must not floor the player
    // before four of the player's floor it.
    EXPECT_LE(first.AIplayerhealth, 4 * 30);
    // Adding 6 before dividing by 7 rounds health / 3.5 up in whole numbers, so the kick is never
    // underestimated. This bound is tighter than the one above: 115 health gives a kick of 33 and
    // 99 in three, which passes, while 116 gives 34 and 102, which fails.
    EXPECT_LT(3 * ((first.AIplayerhealth * 2 + 6) / 7), 100);
    EXPECT_EQ(first.CurrentAIplayerLevel, Levelinfo::AIlevel::Easy);
    // Averages health or reward over the levels from..to, both ends included. Bonus levels are
    // left out because their targets are not fighters and would blur the climb. Any 15 levels in a
    // row hold three of them, so n is 12 for the spans used here and the division never meets
    // zero.
    auto average = [&](int from, int to, bool health) {
        double sum = 0;
        int n = 0;
        for (int level = from; level <= to; ++level) {
            if (level % 5 == 0) continue;
            const Levelinfo r = t.Row(level - 1);
            sum += health ? r.AIplayerhealth : r.Levelrewardvalue;
            ++n;
        }
        return sum / n;
    };
    // Each block of 15 levels is compared with the next one, from 1-15 against 16-30 up to 76-90
    // against 91-105. Since only averages have to rise, a single level may be easier than the one
    // before it.
    for (int from : {1, 16, 31, 46, 61, 76}) {
        EXPECT_LT(average(from, from + 14, true), average(from + 15, from + 29, true))
            << "health from " << from;
        EXPECT_LT(average(from, from + 14, false), average(from + 15, from + 29, false))
            << "reward from " << from;
    }
}

TEST(RosterTable, TwentyCharactersUnlockedAsDesignedAndAllLookDifferent) {
    const auto data = realData();
    const auto& roster = data->roster;
    // Stops the test on a wrong count, since the lines below index and dereference roster entries
    // without checking them.
    ASSERT_EQ(roster.characters.size(), 20u);
    using U = kd::content::RosterCharacter::Unlock;
    EXPECT_EQ(roster.characters[0].unlock, U::FromStart);
    // These four have to stay video unlocks: the CandidateForCoins fixture below shows the loader
    // refusing a coin price on character 2.
    for (int candidate : {2, 3, 4, 6}) EXPECT_EQ(roster.character(candidate)->unlock, U::Videos) << candidate;
    // Collected over the whole roster and checked after the loop, because it is enough that some
    // character uses each kind of unlock.
    bool oneVideo = false, coins = false;
    for (const auto& c : roster.characters) {
        if (c.unlock == U::Videos) {
            EXPECT_TRUE(c.videos >= 1 && c.videos <= 9) << c.look.name;
        }
        oneVideo = oneVideo || (c.unlock == U::Videos && c.videos == 1);
        coins = coins || c.unlock == U::Coins;
        EXPECT_GT(c.table.PlayerInitialhealthvalue, 0);
    }
    EXPECT_TRUE(oneVideo) << "the single-video caption is in use";
    EXPECT_TRUE(coins);
    ASSERT_EQ(data->players->Allplayersinfo.size(), 20u) << "the per-character table";
}

// ---------------------------------------------------------------- bad data refuses to start

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One edit to one data file and the complaint it must cause. The name becomes part of both the
// temporary folder and the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct Fault {
    const char* name;
    const char* file;
    const char* find;  // the first occurrence is replaced
    const char* replace;
    const char* expected;  // a part of the error message, after the file name
};
// GoogleTest finds this by argument lookup and uses it to describe the parameter in its output;
// without it the struct would be printed as raw bytes.
void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.name << " in " << f.file;
}

class BadData : public ::testing::TestWithParam<Fault> {};

// Copies all four data files to a folder of its own, with the edit applied to just one, and
// installs from there. The other three stay as shipped, so the error can be tied to the edit.
TEST_P(BadData, TheErrorNamesFileRowAndFieldAndNothingIsInstalled) {
    const Fault& f = GetParam();
    const auto dir = std::filesystem::temp_directory_path() / ("kickduel_baddata_" + std::string(f.name));
    std::filesystem::create_directories(dir);
    for (const char* file : {"levels.json", "characters.json", "themes.json", "fighter_clips.json"}) {
        std::string text = readAll(kd::content::dataDirectory() / file);
        if (std::string(file) == f.file) {
            const auto at = text.find(f.find);
            // Catches a fixture gone stale after the shipped data was edited; otherwise unchanged
            // data would be installed and the test would fail for a misleading reason.
            ASSERT_NE(at, std::string::npos) << "the fixture's text is not in " << file << ": " << f.find;
            text.replace(at, std::strlen(f.find), f.replace);
        }
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before install reads it. It also overwrites whatever an aborted run left in the folder.
        std::ofstream(dir / file) << text;
    }
    // Created outside the try block so that it outlives the exception and its scene count can
    // still be checked.
    kd::Engine engine;
    try {
        // Only the data folder is swapped; the sounds come from the real content, so they add no
        // failure of their own.
        kd::content::install(
            engine, {dir, kd::content::ContentFolders::under(kd::content::sourceContentRoot()).sounds});
        ADD_FAILURE() << "the game started on bad data";
    } catch (const DataError& e) {
        const std::string message = e.what();
        // Looking for the full temporary path also proves that the edited copy was read and not
        // the shipped file.
        EXPECT_NE(message.find((dir / f.file).string() + ": "), std::string::npos) << message;
        EXPECT_NE(message.find(f.expected), std::string::npos) << message;
    }
    EXPECT_EQ(engine.scenes().count(), 0) << "no scene is registered";
    std::filesystem::remove_all(dir);
}

// Each search text must be long enough that its first occurrence is the intended row. Some edits
// are less obvious. UnknownSkill writes "Hard", the name the fighter's own skill enum uses, where
// the file's word is "Difficult". RuleOffTheBonusBeat moves the repeat from 46, one past a
// multiple of five, to 47, which would put bonus rows on the wrong levels. KeyPastTheEnd shortens
// the clip and leaves its keys alone. TwinLooks keeps the name Rico, so a different name does not
// make a look different.
INSTANTIATE_TEST_SUITE_P(
    Progression, BadData,
    ::testing::Values(
        Fault{"MissingHealth", "levels.json",
              "\"level\": 12, \"Characterindexvalue\": 6, \"AIplayerhealth\": 140, ",
              "\"level\": 12, \"Characterindexvalue\": 6, ", "row 12: field \"AIplayerhealth\": missing"},
        Fault{"UnknownSkill", "levels.json",
              "\"level\": 7, \"Characterindexvalue\": 7, \"AIplayerhealth\": 125, \"Levelrewardvalue\": 85, "
              "\"CurrentAIplayerLevel\": \"Easy\"",
              "\"level\": 7, \"Characterindexvalue\": 7, \"AIplayerhealth\": 125, \"Levelrewardvalue\": 85, "
              "\"CurrentAIplayerLevel\": \"Hard\"",
              "row 7: field \"CurrentAIplayerLevel\": \"Hard\" is not one of Easy, Medium, Difficult"},
        Fault{"FighterOnABonusLevel", "levels.json", "\"level\": 10, \"Characterindexvalue\": 21",
              "\"level\": 10, \"Characterindexvalue\": 3",
              "row 10: field \"Characterindexvalue\": level 10 is a bonus level"},
        Fault{"TargetOnANormalLevel", "levels.json", "\"level\": 3, \"Characterindexvalue\": 8",
              "\"level\": 3, \"Characterindexvalue\": 21",
              "row 3: field \"Characterindexvalue\": only every fifth level"},
        Fault{"NoSuchCharacter", "levels.json", "\"level\": 4, \"Characterindexvalue\": 3",
              "\"level\": 4, \"Characterindexvalue\": 99",
              "row 4: field \"Characterindexvalue\": 99 is neither"},
        Fault{"NegativeReward", "levels.json",
              "\"level\": 2, \"Characterindexvalue\": 5, \"AIplayerhealth\": 105, \"Levelrewardvalue\": 65",
              "\"level\": 2, \"Characterindexvalue\": 5, \"AIplayerhealth\": 105, \"Levelrewardvalue\": -65",
              "row 2: field \"Levelrewardvalue\": -65 is outside 0 to"},
        Fault{"RuleOffTheBonusBeat", "levels.json", "\"Firstrepeatedlevel\": 46",
              "\"Firstrepeatedlevel\": 47", "continuation: field \"Firstrepeatedlevel\""},
        Fault{"NotJson", "levels.json", "\"rows\": [", "\"rows\": [,", "line 3: not readable JSON"},
        Fault{"TenVideos", "characters.json", "\"unlock\": {\"by\": \"videos\", \"videos\": 5}",
              "\"unlock\": {\"by\": \"videos\", \"videos\": 12}",
              "character 9, unlock: field \"videos\": 12 is outside 1 to 9"},
        Fault{"CandidateForCoins", "characters.json", "\"unlock\": {\"by\": \"videos\", \"videos\": 2}",
              "\"unlock\": {\"by\": \"coins\", \"price\": 200}", "character 2, unlock: field \"by\""},
        Fault{"ShortColour", "characters.json", "\"skin\": \"#FAD1A8\"", "\"skin\": \"#FAD1A\"",
              "character 1, palette: field \"skin\": expected a colour"},
        Fault{"KeyPastTheEnd", "fighter_clips.json", "{\"name\": \"Stance\", \"length\": 1,",
              "{\"name\": \"Stance\", \"length\": 0.5,",
              "clip \"Stance\" key 3: field \"time\": is past the clip's end"},
        Fault{"UnknownEase", "fighter_clips.json", "\"ease\": \"In\"", "\"ease\": \"Fast\"",
              "field \"ease\": \"Fast\" is not one of Smooth, Linear, In, Out, Step"},
        Fault{"ShortLeg", "fighter_clips.json", "\"leftLeg\": [21.730755, 10, 12, 43.46151, -21.730755]",
              "\"leftLeg\": [21.730755, 10, 12, 43.46151]",
              "clip \"Stance\" key 1: field \"leftLeg\": expected 5 numbers"},
        Fault{"ClipTheGraphPlaysIsMissing", "fighter_clips.json", "{\"name\": \"Walk\",",
              "{\"name\": \"Wander\",", "the fighter's graph needs a clip named \"Walk\""},
        Fault{"MisspeltField", "characters.json", "\"health\": 100, \"power\": 35}",
              "\"helth\": 100, \"power\": 35}", "character 1: field \"helth\": not a field of this row"},
        Fault{"TwinLooks", "characters.json",
              "\"name\": \"Rico\", \"build\": \"Heavy\", \"gender\": \"Male\", \"palette\": {\"skin\": "
              "\"#B8805A\", \"primary\": \"#DB2924\", \"secondary\": \"#CC1F1A\", \"accent\": \"#FFD12E\", "
              "\"hair\": \"#1E130C\"}, \"outfit\": {\"gi\": true, \"belt\": true, \"hair\": \"Spiky\"}",
              "\"name\": \"Rico\", \"build\": \"Normal\", \"gender\": \"Male\", \"palette\": {\"skin\": "
              "\"#FAD1A8\", \"primary\": \"#F7F7F2\", \"secondary\": \"#F7F7F2\", \"accent\": \"#2A5CDB\", "
              "\"hair\": \"#2A1A12\"}, \"outfit\": {\"gi\": true, \"belt\": true, \"headband\": true, "
              "\"hair\": \"Short\"}",
              "character 2: looks exactly like an earlier character"},
        Fault{"FogNotAColour", "themes.json", "\"fog\": \"#CDEBF7\"", "\"fog\": \"blue\"",
              "arena 3 (Theme3), look 0: field \"fog\": expected a colour"},
        Fault{"NoSuchPart", "themes.json", "\"Blossom\": {\"color\": \"#F58FA8\"}",
              "\"Cherries\": {\"color\": \"#F58FA8\"}",
              "arena 1 (Theme1), look 1: field \"materials\": this arena has no part \"Cherries\""},
        Fault{"LitWindowsBeyondAll", "themes.json", "\"patternGlow\": 0.45", "\"patternGlow\": 1.5",
              "arena 2 (Theme2), look 2, material \"Towers\": field \"patternGlow\": 1.5 is outside"},
        Fault{"NoSuchDecoration", "themes.json", "\"enable\": [\"Daytraffic\"]",
              "\"enable\": [\"Fireworks\"]",
              "arena 2 (Theme2), look 0: field \"enable\": this arena has no decoration \"Fireworks\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
