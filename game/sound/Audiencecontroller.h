#pragma once
// Fills the stands with spectators and makes the crowd cheer now and then: a little over 2 s into
// the match and then every 5 to 7 s, every spectator is asked to cheer and a clap plays. The timer
// stands still while the match is being decided or the player's input is locked.
//
// The crowd also follows the fight: every landed kick gets an answer by its weight (the heavier
// ones with the stands on their feet), and it quietens while the player aims.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineValue.h"
#include "engine/core/Ref.h"

namespace kd {
class SceneObject;
}
class Changecharanimations;
class Gamesoundmanager;

class Audiencecontroller : public kd::ComponentOf<Audiencecontroller> {
public:
    // Every enabled crowd member of the running scene.
    static kd::EngineValue<std::vector<kd::Ref<Changecharanimations>>> Totalaudience;
    std::vector<kd::Ref<kd::SceneObject>> Charactersinstantionpositions;
    kd::Ref<Gamesoundmanager> Bgsoundmanager;
    float timervalue = 0.0f;
    float checktimervalue = 2.0f;

    static void Addtocontroller(Changecharanimations* audienceref);
    static void Removefromcontroller(Changecharanimations* audienceref);
    void Playanimations();

    // The controller of the running scene, or none.
    static Audiencecontroller* Instance() { return current.get().get(); }
    // A landed kick, `strength` 1 light .. 3 heavy.
    void Kickreaction(int strength);

    bool receive(std::string_view operation) override;
    void remapRefs(const kd::RefRemap& remap) override;

protected:
    static inline kd::EngineValue<kd::Ref<Audiencecontroller>> current;
    void onCreated() override;
    void onFirstFrame() override;
    void onAfterFrame() override;
};
