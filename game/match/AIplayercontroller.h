#pragma once
// The computer opponent on ordinary levels: walks in when the fighters stand apart, waits its
// action timer, picks a kick with odds set by its skill, sets the damage that kick deals from its
// own starting health, and may turn on its power attack and, when its turn ends, its defence.
#include "engine/core/EngineValue.h"
#include "engine/core/Ref.h"
#include "game/match/Basescript.h"

class Gamemanager;
class Leveldatahandler;
class Playersoundmanager;

class AIplayercontroller : public kd::ComponentOf<AIplayercontroller, Basescript> {
public:
    enum class AIplayerLevel { Easy = 0, Medium = 1, Hard = 2 };

    kd::Ref<Gamemanager> Currentgamemanager;
    kd::Ref<Playersoundmanager> Currentplayersoundmanager;
    kd::Ref<Leveldatahandler> CurrentLeveldatahandler;
    AIplayerLevel currentplayerlevel = AIplayerLevel::Easy;
    float timervalue = 0.0f;
    float actiontimervalue = 2.0f;
    bool Performactionnow = false;
    bool Onlyoncepowerkick = false;
    bool Onlyoncedefence = false;

    static AIplayercontroller* Instance();

    void Endofaction() override;
    void Lowkick() override;
    void Midkick() override;
    void Highkick() override;
    void Resetall() override;
    void Lowkickreaction() override;
    void Midkickreaction() override;
    void Highkickreaction() override;
    void CHeckhealthvalue(int damagevalue) override;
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

    void Performactionowmethod();
    void AIplayerturnfinished();

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    static kd::EngineRef<AIplayercontroller> _instance;
    // The player's damage from this fighter's own starting health, and the power-attack roll.
    void afterKick(double damage, int powerRollAbove);
};
