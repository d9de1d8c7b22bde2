#pragma once
// The bonus-level target: a breakable figure built like a fighter that never kicks back. It takes
// the opponent's place in the turn cycle (so the meter, the damage and the health display work as
// in any match), waits a second on its turn, puts the interface in bonus mode, and when its health
// runs out its parts fly apart in random directions.
#include <vector>

#include "engine/core/EngineValue.h"
#include "engine/core/Ref.h"
#include "game/match/Basescript.h"

namespace kd {
class SceneObject;
}
class Gamemanager;
class Leveldatahandler;
class Playersoundmanager;

class AIproperty : public kd::ComponentOf<AIproperty, Basescript> {
public:
    kd::Ref<Gamemanager> Currentgamemanager;
    kd::Ref<Playersoundmanager> Currentplayersoundmanager;
    kd::Ref<Leveldatahandler> CurrentLeveldatahandler;
    std::vector<kd::Ref<kd::SceneObject>> Objectstodisable;
    float timervalue = 0.0f;
    float actiontimervalue = 1.0f;
    bool Performactionnow = false;

    static AIproperty* Instance() { return _instance.get(); }

    void AIplayerturnfinished();

    void Lowkickreaction() override;
    void Midkickreaction() override;
    void Highkickreaction() override;
    void CHeckhealthvalue(int damagevalue) override;
    void OnDeadmethod() override;
    void CheckDistancebetweenopponent() override {}
    void Stopplayermovement() override {}
    void CheckHitanim() override {}
    void EnablePowerattack() override {}
    void EnablePowerdefense() override {}

    void remapRefs(const kd::RefRemap& remap) override;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    static inline kd::EngineRef<AIproperty> _instance;
};
