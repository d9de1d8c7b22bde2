#pragma once
// The player's fighter: steered through the kick meter. It walks in on its own turn when the two
// stand apart, ends its turn once its kick is over, makes the opponent react when its kick lands,
// and ends the match when its own health runs out.
#include "engine/core/EngineValue.h"
#include "engine/core/Ref.h"
#include "game/match/Basescript.h"

class Gamemanager;
class Playersoundmanager;

class Playercontroller : public kd::ComponentOf<Playercontroller, Basescript> {
public:
    kd::Ref<Gamemanager> Currentgamemanager;
    kd::Ref<Playersoundmanager> Currentplayersoundmanager;

    static Playercontroller* Instance();

    void Endofaction() override;
    void Lowkick() override { Basescript::Lowkick(); }
    void Midkick() override { Basescript::Midkick(); }
    void Highkick() override { Basescript::Highkick(); }
    void Resetall() override;
    void Lowkickreaction() override;
    void Midkickreaction() override;
    void Highkickreaction() override;
    void CHeckhealthvalue(int damagevalue) override;
    bool Checkprediemethod(int damagevalue) override { return Healthvalue - damagevalue <= 0; }
    void Showvitoryanimatin() override { Basescript::Showvitoryanimatin(); }
    void Fallsound() override;
    void Playmovesound() override;
    void Kickswish() override;
    void OnDeadmethod() override;
    void CheckDistancebetweenopponent() override;
    void Stopplayermovement() override;
    void CheckHitanim() override;
    void EnablePowerattack() override;
    void EnablePowerdefense() override;

    void Playerturnfinished();

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    static kd::EngineRef<Playercontroller> _instance;
    void takeDirector();
};
