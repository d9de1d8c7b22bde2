#pragma once
// Answers the questions about the level being played and the chosen character from the two tables,
// reading the level number and the selection from the store at the moment of each question.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/EngineValue.h"
#include "engine/core/Ref.h"
#include "game/progression/Leveldata.h"
#include "game/progression/PlayerData.h"

class Leveldatahandler : public kd::ComponentOf<Leveldatahandler> {
public:
    std::shared_ptr<const Leveldata> AILeveldatacontainer;
    std::shared_ptr<const PlayerData> Allplayerdatacontainer;

    // The handler of the running scene, or nullptr when none has registered.
    static Leveldatahandler* Instance() { return _instance.get(); }

    int GetAIplayerIndexvalue() const { return currentRow().Characterindexvalue; }
    int GetAIplayerhealth() const { return currentRow().AIplayerhealth; }
    int GetRewardvalue() const { return currentRow().Levelrewardvalue; }
    Levelinfo::AIlevel GetAIplayerLevel() const { return currentRow().CurrentAIplayerLevel; }
    int GetPlayerhealth() const { return currentPlayer().PlayerInitialhealthvalue; }
    int GetPlayerpower() const { return currentPlayer().PlayerInitialpowervalue; }

protected:
    void onCreated() override { _instance = this; }

private:
    static inline kd::EngineRef<Leveldatahandler> _instance;

    Levelinfo currentRow() const;
    PlayerInfo currentPlayer() const;
};
