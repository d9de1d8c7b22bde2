#pragma once
// A spawn point of an arena: creates one side's fighter from the character templates when the
// scene starts. The player's side makes the selected character with the stored health and power;
// the opponent's side makes the level row's character (a fighter, or on a bonus level the target)
// with the row's health and skill. A template carries both fighter controllers; the side that is
// not needed is taken off the copy.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Leveldatahandler;

class Createplayer : public kd::ComponentOf<Createplayer> {
public:
    enum class Createplaertype { Player = 0, AIplayer = 1 };
    enum class AIplayerlevel { Easy = 0, Medium = 1, Hard = 2 };

    int Healthvalue = 100;
    Createplaertype CurrentAIplayertype = Createplaertype::Player;
    AIplayerlevel CurrentAIplayerlevel = AIplayerlevel::Easy;
    kd::Ref<Leveldatahandler> CurrentLeveldatahandler;

    // The prefix of the character templates' names.
    static constexpr std::string_view Templateprefix = "Commonplayer";

    // Creates a player's fighter for the selected character; also used by the roster when the
    // player switches to a character without a fighter in the scene.
    void Createplayernow();

    bool receive(std::string_view operation) override;
    void remapRefs(const kd::RefRemap& remap) override;

protected:
    void onCreated() override;

private:
    void CreateAIplayernow();
    kd::SceneObject* spawn(int character);
};
