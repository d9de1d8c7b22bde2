// Fighter spawning in the real arenas: the two spawn points make the fighters from the character
// templates with the store's and the level row's values; the support placers bring the sound
// managers.
#include "progression_test_support.h"

#include <limits>

#include "game/match/Createplayer.h"
#include "game/progression/CreateObjfromresources.h"
#include "game/sound/Gamesoundmanager.h"
#include "game/sound/Playersoundmanager.h"

namespace progtest {
namespace {

using Spawning = Game;

TEST_F(Spawning, FreshStoreGivesCharacterOneWithStoredHealthAndPowerAgainstTheLevelRow) {
    enter(1);
    Gamemanager* gm = Gamemanager::Instance();
    ASSERT_TRUE(gm && gm->Player && gm->AIplayer);
    auto* player = dynamic_cast<Playercontroller*>(gm->Player.get());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->object().name(), "Player");
    EXPECT_EQ(player->Healthvalue, 100);
    EXPECT_EQ(player->Powervalue, 35);
    EXPECT_EQ(player->Playerindexvalue, 1);
    EXPECT_EQ(player->object().findComponent<AIplayercontroller>(), nullptr) << "the player side keeps no AI";
    EXPECT_EQ(gm->Playercreator->CurrentAIplayertype, Createplayer::Createplaertype::Player);

    auto* rival = dynamic_cast<AIplayercontroller*>(gm->AIplayer.get());
    ASSERT_NE(rival, nullptr);
    EXPECT_EQ(rival->object().name(), "AIPlayer");
    EXPECT_EQ(rival->object().findComponent<Playercontroller>(), nullptr)
        << "the AI side keeps no player controller";
    Leveldatahandler* tables = Leveldatahandler::Instance();
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(rival->Healthvalue, tables->GetAIplayerhealth());
    EXPECT_EQ(rival->Playerindexvalue, tables->GetAIplayerIndexvalue())
        << "the template of the row's character";
    EXPECT_EQ(gm->Allplayers.size(), 1u);
}

TEST_F(Spawning, UpgradedValuesWinOverTheTemplateAndTheSelectionPicksTheTemplate) {
    Database::SetPlayerhealthvalue(150);
    Database::SetPlayerpowervalue(45);
    Database::Unlockcharacter(7);
    Database::SetPlayerselectedindex(7);
    enter(1);
    auto* player = dynamic_cast<Playercontroller*>(Gamemanager::Instance()->Player.get());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Healthvalue, 150);
    EXPECT_EQ(player->Powervalue, 45);
    EXPECT_EQ(player->Playerindexvalue, 7);
    EXPECT_EQ(player->Currentplayerphysique, Basescript::Playerphysique::Slim) << "character 7 is slim";
    EXPECT_EQ(player->Currentplayertype, Basescript::Playertype::Femaletype);
}

// What a damaged or hand-edited file may hold: values no arena, template or sum can take. The
// game fixes each as it starts (one line each), enters an arena and plays the match out; buying
// upgrades on top of the largest values overflows nothing.
TEST_F(Spawning, StoredNumbersTheGameCannotUseStillGiveAPlayableMatch) {
    constexpr int top = std::numeric_limits<int>::max();
    kd::KeyValueStore& store = engine->store();
    store.setInt("Totallevels", -7);
    store.setInt("Playerselectedindex", 99);
    store.setInt("Playerhealth", top);
    store.setInt("Playerhealthlevel", top);
    store.setInt("Playerpower", top);
    store.setInt("Playerpowerlevel", std::numeric_limits<int>::min());
    store.setInt("Totalcoinskey", top);
    {
        kd::log::Capture capture;
        Database::Checkstorednumbers();
        EXPECT_EQ(capture.lines().size(), 7u);
    }
    const std::string arena = "Theme" + std::to_string(Database::Getthemenumber());
    EXPECT_EQ(arena, "Theme1");
    engine->changeSceneNow(arena);
    frames(1);
    Gamemanager* gm = Gamemanager::Instance();
    ASSERT_TRUE(gm && gm->Player && gm->AIplayer) << "both fighters spawned";
    EXPECT_EQ(gm->Player->Playerindexvalue, 1);
    EXPECT_EQ(gm->Player->Healthvalue, Database::Healthlimit);
    EXPECT_EQ(gm->Player->Powervalue, Database::Powerlimit);

    UIcontrol* ui = UIcontrol::Obj.get();
    ASSERT_NE(ui, nullptr);
    ui->Checkplayerhealthpriceandleveltext();
    EXPECT_EQ(ui->PlayerHelathprictext->text, std::to_string(Database::Upgradelevellimit * 50));
    ui->Increasehealthbuttonfunc();
    ui->Increasepowerbuttonfunc();
    EXPECT_EQ(Database::Totalcoins(), Database::Coinslimit - Database::Upgradelevellimit * 50 - 50);
    EXPECT_EQ(Database::GetPlayerhealthvalue(), Database::Healthlimit);
    playOut();
}

TEST_F(Spawning, BonusLevelBringsTheTargetWithTheRowsHealthAndNoFighterControllers) {
    enter(5);
    Gamemanager* gm = Gamemanager::Instance();
    ASSERT_TRUE(gm && gm->AIplayer);
    auto* target = dynamic_cast<AIproperty*>(gm->AIplayer.get());
    ASSERT_NE(target, nullptr) << "every fifth level is a bonus level";
    EXPECT_EQ(target->Healthvalue, Leveldatahandler::Instance()->GetAIplayerhealth());
    EXPECT_EQ(target->object().findComponent<Playercontroller>(), nullptr);
    EXPECT_EQ(AIplayercontroller::Instance(), nullptr) << "no AI fighter on a bonus level";
    EXPECT_TRUE(UIcontrol::Obj->Isbonuslevel);
}

TEST_F(Spawning, RowSkillMapsOntoTheFightersSkill) {
    struct Case {
        int level;
        AIplayercontroller::AIplayerLevel skill;
    };
    // Levels whose rows say Easy, Medium and Difficult (levels.json).
    for (const Case c : {Case{1, AIplayercontroller::AIplayerLevel::Easy},
                         Case{12, AIplayercontroller::AIplayerLevel::Medium},
                         Case{33, AIplayercontroller::AIplayerLevel::Hard}}) {
        enter(c.level);
        auto* rival = dynamic_cast<AIplayercontroller*>(Gamemanager::Instance()->AIplayer.get());
        ASSERT_NE(rival, nullptr) << c.level;
        EXPECT_EQ(rival->currentplayerlevel, c.skill) << "level " << c.level;
    }
}

// Mend: the first spawn of a run records the selected character like every later one (not the
// zero-based position of the last unlocked character), so the roster's close never takes a missing
// fighter for present.
TEST_F(Spawning, FirstSpawnOfTheRunRecordsTheSelectedCharacter) {
    Database::SetGetAllcharacters("10100000000000000000");  // 1 and 3; the last unlocked counts as 2 from 0
    Database::SetPlayerselectedindex(1);
    ASSERT_EQ(Gamemanager::Createplayerindexvalue, -1);
    enter(1);
    EXPECT_EQ(Gamemanager::Createplayerindexvalue, 1);
}

TEST_F(Spawning, SupportPlacersPutTheSoundManagersUnderThemselves) {
    enter(1);
    for (const char* name : {"BgsoundManagerplacer", "Playersoundmanagerplacer"}) {
        kd::SceneObject* placer = engine->find(name);
        ASSERT_NE(placer, nullptr) << name;
        ASSERT_EQ(placer->children().size(), 1u) << name;
    }
    ASSERT_NE(Gamesoundmanager::Instance(), nullptr);
    ASSERT_NE(Playersoundmanager::Instance(), nullptr);
    EXPECT_EQ(Gamesoundmanager::Instance()->object().parent(), engine->find("BgsoundManagerplacer"));
    EXPECT_EQ(Playersoundmanager::Instance()->object().parent(), engine->find("Playersoundmanagerplacer"));
}

}  // namespace
}  // namespace progtest
