#include "game/match/AIplayercontroller.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/Gamemanager.h"
#include "game/match/MatchLinks.h"
#include "game/progression/Database.h"
#include "game/sound/Playersoundmanager.h"

kd::Ref<AIplayercontroller> AIplayercontroller::_instance;

namespace {
constexpr int kOpponentBodyLayer = 10;
constexpr float kAIFightingDistance = 5.0f;
}  // namespace

AIplayercontroller* AIplayercontroller::Instance() {
    return _instance.get();
}

void AIplayercontroller::awake() {
    _instance = this;
}

void AIplayercontroller::start() {
    if (Gamemanager* gm = Gamemanager::Instance()) Currentgamemanager = gm;
    if (Currentgamemanager) {
        Currentgamemanager->AIplayer = this;
        Currentgamemanager->Distancevalue = kAIFightingDistance;
    }
    for (auto& part : Allbodyparts)
        if (part) part->object().setLayer(kOpponentBodyLayer);
    Initialze();
    if (UIcontrol* ui = matchInterface(Currentgamemanager.get())) {
        Healthfillimg = ui->AIplayerhealthbar;
        Healthvaluetext = ui->AIplayerheathtext;
        showNumber(Healthvaluetext, Healthvalue);
        if (ui->AIplayerpicture) ui->AIplayerpicture->picture = Playeravatar;
    }
    const glm::vec3 s = object().transform().localScale();
    object().transform().setLocalScale(glm::vec3(-1.0f, s.y, s.z));
    CHeckhealthvalue(0);
    if (Playersoundmanager* sm = Playersoundmanager::Instance()) Currentplayersoundmanager = sm;
}

void AIplayercontroller::update() {
    Gamemanager* gm = Currentgamemanager.get();
    if (!gm || !gm->Isgamerunning) return;
    Basescript* player = gm->Player.get();
    if (gm->AIplayerturn && Isplayerready && player && player->Isplayerready) {
        if (gm->distancebetweenopponent > gm->Distancevalue) {
            if (Playeranim) Playeranim->setTrigger("Walk");
            Isplayermoving = true;
        } else if (Isplayermoving) {
            Stopplayermovement();
            Isplayermoving = false;
        }
    }
    if (Isplayermoving || !Isplayerready) return;
    if (gm->AIplayerturn && Isplayerperformedaction) AIplayerturnfinished();
    if (!gm->AIplayerturn || Isplayerperformedaction) return;
    timervalue += engine().clock().deltaTime();
    if (timervalue >= actiontimervalue) {
        Performactionowmethod();
        timervalue = 0.0f;
        actiontimervalue = engine().random().range(1.0f, 2.0f);
    }
}

void AIplayercontroller::Performactionowmethod() {
    Isplayerperformedaction = true;
    const int r = engine().random().range(1, 100);
    int highUpTo = 0;
    int midUpTo = 0;
    switch (currentplayerlevel) {
        case AIplayerLevel::Easy:
            highUpTo = 30, midUpTo = 59;
            break;
        case AIplayerLevel::Medium:
            highUpTo = 50, midUpTo = 69;
            break;
        case AIplayerLevel::Hard:
            highUpTo = 60, midUpTo = 79;
            break;
        default:
            highUpTo = midUpTo = -1;
            break;  // an unknown skill starts no kick
    }
    if (highUpTo >= 0) {
        if (r <= highUpTo)
            Highkick();
        else if (r <= midUpTo)
            Midkick();
        else
            Lowkick();
    }
    if (UIcontrol* ui = matchInterface(Currentgamemanager.get())) ui->Disableincreasebuttons();
}

void AIplayercontroller::afterKick(double damage, int powerRollAbove) {
    if (Currentgamemanager && Currentgamemanager->Player)
        Currentgamemanager->Player->Applydamagetome = static_cast<int>(std::ceil(damage));
    const int roll = engine().random().range(1, 100);
    if (roll > powerRollAbove && !Onlyoncepowerkick) {
        Onlyoncepowerkick = true;
        EnablePowerattack();
    }
}

void AIplayercontroller::Lowkick() {
    Basescript::Lowkick();
    afterKick(static_cast<double>(static_cast<float>(Initialhealthvalue) / 5.0f), 80);
}

void AIplayercontroller::Midkick() {
    Basescript::Midkick();
    afterKick(static_cast<double>(static_cast<float>(Initialhealthvalue) * 0.25f), 70);
}

void AIplayercontroller::Highkick() {
    Basescript::Highkick();
    afterKick(static_cast<double>(static_cast<float>(Initialhealthvalue) / 3.5f), 60);
}

void AIplayercontroller::AIplayerturnfinished() {
    Gamemanager* gm = Currentgamemanager.get();
    if (gm) {
        gm->AIplayerturn = false;
        gm->Playerturn = true;
        if (gm->Player) gm->Player->Isplayerperformedaction = false;
    }
    const int roll = engine().random().range(1, 100);
    int above = 80;
    if (currentplayerlevel == AIplayerLevel::Medium) above = 70;
    if (currentplayerlevel == AIplayerLevel::Hard) above = 60;
    if (roll > above && !Onlyoncedefence) {
        Onlyoncedefence = true;
        EnablePowerdefense();
    }
}

void AIplayercontroller::EnablePowerdefense() {
    if (Database::Levelsnumber() <= 5) return;
    for (auto& fx : Defenceeffects)
        if (fx) fx->setActive(true);
    Damagevaluefactor = 0.5f;
    if (Currentgamemanager) Currentgamemanager->Enablepowerobject(object().transform().position());
}

void AIplayercontroller::EnablePowerattack() {
    for (auto& fx : Fireeffects)
        if (fx) fx->setActive(true);
    Powerattackvalue = 2;
    if (Currentgamemanager) Currentgamemanager->Enablepowerobject(object().transform().position());
}

void AIplayercontroller::CheckHitanim() {
    if (Gamemanager* gm = Currentgamemanager.get(); gm && gm->Player) {
        Basescript& player = *gm->Player;
        player.Powerattackreceivevalue = Powerattackvalue;
        int level = 1;
        if (Highkickcount >= 0) {
            player.Highkickreaction();
            level = 3;
        } else if (Midkickcount >= 0) {
            player.Midkickreaction();
            level = 2;
        } else {
            player.Lowkickreaction();
        }
        gm->Shakecam(level);
        gm->GetHiteffectforplayer();
        if (Currentplayersoundmanager) Currentplayersoundmanager->CheckKickaction(true);
    }
    Checkfunnyanimtrigger = true;
}

void AIplayercontroller::Endofaction() {
    Resetall();
    if (Checkfunnyanimtrigger && Currentgamemanager &&
        Currentgamemanager->distancebetweenopponent > Currentgamemanager->Distancevalue)
        Checkfunnyanimtrigger = false;
}

void AIplayercontroller::Resetall() {
    if (Highkickcount >= 0 || Lowkickcount >= 0 || Midkickcount >= 0) CheckDistancebetweenopponent();
    Basescript::Resetall();
}

void AIplayercontroller::CheckDistancebetweenopponent() {
    if (Gamemanager::Stopchecking || !Currentgamemanager) return;
    Isplayermoving = Currentgamemanager->distancebetweenopponent > Currentgamemanager->Distancevalue;
}

void AIplayercontroller::Stopplayermovement() {
    if (Playeranim) Playeranim->resetTrigger("Walk");
    Basescript::Resetall();
    if (Currentgamemanager) Currentgamemanager->Playerismoving = false;
    Isplayermoving = false;
}

void AIplayercontroller::CHeckhealthvalue(int damagevalue) {
    Basescript::CHeckhealthvalue(damagevalue);
    if (UIcontrol* ui = matchInterface(Currentgamemanager.get()))
        ui->CheckAIPlayerhealthbar(Healthbarscalevalue, damagevalue);
}

void AIplayercontroller::hurtVoice() {
    if (Currentplayersoundmanager) startRoutine(Currentplayersoundmanager->PlayerHurtsound(this));
}

void AIplayercontroller::Lowkickreaction() {
    Basescript::Lowkickreaction();
    if (Currentplayersoundmanager) Currentplayersoundmanager->PlayHitsound(0);
    hurtVoice();
}

void AIplayercontroller::Midkickreaction() {
    Basescript::Midkickreaction();
    if (Currentplayersoundmanager) Currentplayersoundmanager->PlayHitsound(1);
    hurtVoice();
}

void AIplayercontroller::Highkickreaction() {
    Basescript::Highkickreaction();
    if (Currentplayersoundmanager) Currentplayersoundmanager->PlayHitsound(2);
    hurtVoice();
}

void AIplayercontroller::OnDeadmethod() {
    Gamemanager::Stopchecking = true;
    if (Currentgamemanager && Currentgamemanager->Player)
        Currentgamemanager->Player->invoke("Showvitoryanimatin", 2.0f);
    if (UIcontrol* ui = matchInterface(Currentgamemanager.get())) ui->HideplayersHealthsetups();
    if (Currentplayersoundmanager) Currentplayersoundmanager->Playerdeadsound();
}

void AIplayercontroller::Fallsound() {
    if (Currentplayersoundmanager) Currentplayersoundmanager->Playfallsound();
}

void AIplayercontroller::Playmovesound() {
    if (Currentplayersoundmanager) Currentplayersoundmanager->Playmovesound();
}
