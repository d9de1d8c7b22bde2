// A play-through from a fresh store with the autoplay bot, in process with the game's content:
// level after level through the result screens, the reward popup and the loading screen, with the
// coin balance kept to the coin.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/Install.h"
#include "content/data/GameData.h"
#include "content/progression/LevelEntry.h"
#include "drivers/autoplay/Autoplay.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "game/match/AIproperty.h"
#include "game/match/Basescript.h"
#include "game/match/Gamemanager.h"
#include "game/progression/Characterupgradepopup.h"
#include "game/progression/Database.h"
#include "game/progression/LoadingPage.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLevels = 32;

// What the game charges and gives outside the level rewards: the upgrades (50 a level of the
// upgrade) and the tutorial's top-up, which adds the price when the balance is short of it.
struct Ledger {
    int expected = 0;
    int healthLevel = 1, powerLevel = 1;
    std::string healthFlag = "false", powerFlag = "false";
};

int lessonPrice(int level, const Ledger& l) {
    if ((level == 2 && l.healthFlag != "true") || (level == 8 && l.healthFlag == "true"))
        return 50 * l.healthLevel;
    if ((level == 3 && l.powerFlag != "true") || (level == 6 && l.powerFlag == "true"))
        return 50 * l.powerLevel;
    return 0;
}

// The game in a new engine (whose game values start as declared), its progress in the engine's
// store.
void installGame(kd::Engine& engine, std::uint32_t seed) {
    engine.random().seed(seed);
    kd::content::install(engine);
}

TEST(PlayThrough, FromAFreshStoreTheBotPlaysOnLevelAfterLevel) {
    kd::Engine engine;
    installGame(engine, 3);
    const auto data = kd::content::loadGameData();
    kd::drivers::Autoplay bot(engine);
    bot.startGame(kd::content::kLevelEntryScene);

    Ledger ledger;
    std::vector<kd::drivers::MatchRecord> records;
    std::set<int> popupAt;         // the level numbers at which the reward popup showed
    std::map<int, bool> targetAt;  // per level: whether its opponent was the bonus target
    int levelAtStart = 0, coinsAtStart = 0;
    const Gamemanager* match = nullptr;
    int won = 0;
    for (long frame = 0; frame < 60L * 60 * 60 && won < kLevels; ++frame) {
        bot.beforeFrame();
        engine.step(kFrame);
        if (Gamemanager* gm = Gamemanager::Instance(); gm && gm != match && gm->AIplayer) {
            match = gm;  // a new arena, its fighters up
            levelAtStart = Database::Levelsnumber();
            coinsAtStart = Database::Totalcoins();
            targetAt[levelAtStart] = dynamic_cast<AIproperty*>(gm->AIplayer.get()) != nullptr;
            EXPECT_EQ(coinsAtStart, ledger.expected) << "coins entering level " << levelAtStart;
        }
        if (auto* popup = Characterupgradepopup::instance.get(); popup && popup->object().activeInTree())
            popupAt.insert(Database::Levelsnumber());
        auto record = bot.afterFrame();
        if (!record) continue;
        const int level = record->level;
        ASSERT_EQ(level, levelAtStart);
        // Spent and given before the first kick: the lesson's top-up, the bot's one upgrade.
        const int price = lessonPrice(level, ledger);
        if (price > 0 && coinsAtStart < price) ledger.expected += price;
        if (Database::Playerhealthlevelvalue() > ledger.healthLevel)
            ledger.expected -= 50 * ledger.healthLevel;
        if (Database::Playerpowervalue() > ledger.powerLevel) ledger.expected -= 50 * ledger.powerLevel;
        ledger.healthLevel = Database::Playerhealthlevelvalue();
        ledger.powerLevel = Database::Playerpowervalue();
        ledger.healthFlag = Database::Gethealthtutorialstatus();
        ledger.powerFlag = Database::Getpowertutorialstatus();
        // The win pays the row of the next level (the screen advances first).
        if (record->won) ledger.expected += data->levels->Row(level).Levelrewardvalue;
        EXPECT_EQ(record->coins, ledger.expected) << record->line();

        const int theme = (level % 15 == 0 ? 15 : level % 15 + 2) / 3;
        EXPECT_EQ(record->theme, "Theme" + std::to_string(theme)) << record->line();
        EXPECT_EQ(record->variant, level % 3 == 1 ? 0 : level % 3 == 2 ? 1 : 2) << record->line();
        if (!records.empty()) {
            const auto& last = records.back();
            EXPECT_EQ(level, last.level + (last.won ? 1 : 0))
                << "one level up per win, the same after a loss";
        }
        EXPECT_EQ(Database::Levelsnumber(), level + (record->won ? 1 : 0));
        records.push_back(*record);
        won += record->won;
    }
    ASSERT_GT(Database::Levelsnumber(), kLevels) << "the bot got stuck at level " << Database::Levelsnumber();
    int wins = 0;
    for (const auto& r : records) wins += r.won;
    EXPECT_EQ(wins, kLevels);
    int firstTen = 0;
    for (const auto& r : records) firstTen += r.level <= 10 && r.won;
    EXPECT_GE(firstTen * 10, 8 * static_cast<int>(std::count_if(records.begin(), records.end(),
                                                                [](const auto& r) { return r.level <= 10; })))
        << "the first levels are mostly won";
    EXPECT_EQ(popupAt, (std::set<int>{7, 13})) << "the reward popup after levels 6 and 12";
    EXPECT_TRUE(Database::Getcharacterstatus(2) && Database::Getcharacterstatus(3))
        << "claimed at the popups";
    EXPECT_EQ(Database::Playerselectedindex(), 3);
    for (const auto& [level, target] : targetAt) EXPECT_EQ(target, level % 5 == 0) << "level " << level;
    EXPECT_GT(bot.upgradesBought(), 0);
}

}  // namespace

namespace {

TEST(PlayThrough, AfterALossTheBotRetriesTheSameLevel) {
    kd::Engine engine;
    installGame(engine, 5);
    Database::SetPlayerhealthvalue(1);  // the first match is lost at the first kick that lands
    kd::drivers::Autoplay bot(engine);
    bot.startGame(kd::content::kLevelEntryScene);
    std::vector<kd::drivers::MatchRecord> records;
    for (long frame = 0; frame < 60L * 60 * 10 && records.size() < 2; ++frame) {
        bot.beforeFrame();
        engine.step(kFrame);
        // Once the first match is lost, the retry is played with a healthy fighter.
        if (const Gamemanager* gm = Gamemanager::Instance(); gm && gm->Player && gm->Player->Isdead)
            Database::SetPlayerhealthvalue(100);
        if (auto r = bot.afterFrame()) records.push_back(*r);
    }
    ASSERT_EQ(records.size(), 2u);
    EXPECT_FALSE(records[0].won);
    EXPECT_EQ(records[0].level, 1);
    EXPECT_EQ(records[0].coins, 0);
    EXPECT_EQ(records[1].level, 1) << "retried";
    EXPECT_EQ(records[1].number, 2);
    EXPECT_TRUE(records[1].won);
    EXPECT_EQ(records[0].line().rfind("match 1 level 1 lost player_hp ", 0), 0u) << records[0].line();
    EXPECT_NE(records[0].line().find(" theme Theme1 variant 0 coins 0"), std::string::npos)
        << records[0].line();
}

}  // namespace

// The knocked-out fighter falls onto the ring (or the ground beside it), not through it, and once
// it has lain still a moment its body parts sleep: the ragdoll then costs nothing to simulate.
TEST(PlayThrough, AKnockedOutFighterLandsOnTheFloorAndGoesToSleep) {
    kd::Engine engine;
    installGame(engine, 3);
    kd::drivers::Autoplay bot(engine);
    bot.startGame("Theme1");
    Basescript* down = nullptr;
    for (int frame = 0; frame < 60 * 120 && !down; ++frame) {
        bot.beforeFrame();
        engine.step(kFrame);
        bot.afterFrame();
        if (Gamemanager* gm = Gamemanager::Instance())
            for (Basescript* f : {gm->Player.get(), gm->AIplayer.get()})
                if (f && f->Isdead) down = f;
    }
    ASSERT_NE(down, nullptr) << "no knock-out in two minutes";
    const kd::Ref<Basescript> fighter(down);
    ASSERT_FALSE(down->Allbodyparts.empty());
    // The flop, then lying still: a heavy fall takes up to about three and a half seconds to settle.
    for (int frame = 0; frame < 60 * 4; ++frame) engine.step(kFrame);
    ASSERT_TRUE(fighter) << "the arena was left too soon";
    for (const auto& part : fighter->Allbodyparts) {
        ASSERT_TRUE(part);
        const glm::vec3 p = part->object().transform().position();
        EXPECT_GT(p.y, -1.0f) << part->object().name() << " fell through the floor";
        EXPECT_LT(p.y, 2.5f) << part->object().name() << " is still in the air";
        EXPECT_TRUE(part->isSleeping()) << part->object().name() << " is still simulated";
    }
}
