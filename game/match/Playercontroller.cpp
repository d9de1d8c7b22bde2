#include "game/match/Playercontroller.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/UIcontrol.h"
#include "game/match/Gamemanager.h"
#include "game/match/MatchLinks.h"
#include "game/sound/Playersoundmanager.h"

kd::Ref<Playercontroller> Playercontroller::_instance;

namespace {
constexpr int kPlayerBodyLayer = 9;
}

Playercontroller* Playercontroller::Instance() {
    return _instance.get();
}

void Playercontroller::awake() {
    _instance = this;
}

void Playercontroller::takeDirector() {
    if (Gamemanager* gm = Gamemanager::Instance()) Currentgamemanager = gm;
}

void Playercontroller::onEnable() {
    takeDirector();
    if (Currentgamemanager) Currentgamemanager->Player = this;
}

void Playercontroller::onDisable() {
    if (Currentgamemanager) Currentgamemanager->Player = nullptr;
}

void Playercontroller::start() {
    takeDirector();
    if (Currentgamemanager) {
        Currentgamemanager->Player = this;
        auto& all = Currentgamemanager->Allplayers;
        if (std::none_of(all.begin(), all.end(),
                         [this](const kd::Ref<Basescript>& r) { return r.get() == this; }))
            all.emplace_back(this);
    }
    for (auto& part : Allbodyparts)
        if (part) part->object().setLayer(kPlayerBodyLayer);
    Initialze();
    if (UIcontrol* ui = matchInterface(Currentgamemanager.get())) {
        Healthfillimg = ui->Playerhealthbar;
        Healthvaluetext = ui->Playerhealthtext;
        showNumber(Healthvaluetext, Healthvalue);
        if (ui->Playerpicture) ui->Playerpicture->picture = Playeravatar;
    }
    CHeckhealthvalue(0);
    if (Playersoundmanager* sm = Playersoundmanager::Instance()) Currentplayersoundmanager = sm;
}

void Playercontroller::update() {
    Gamemanager* gm = Currentgamemanager.get();
    if (!gm || !gm->Isgamerunning) return;
    Basescript* opponent = gm->AIplayer.get();
    if (gm->Playerturn && Isplayerready && opponent && opponent->Isplayerready) {
        if (gm->distancebetweenopponent > gm->Distancevalue) {
            if (Playeranim) Playeranim->setTrigger("Walk");
            Isplayermoving = true;
        } else if (Isplayermoving) {
            Stopplayermovement();
            Isplayermoving = false;
        }
    }
    if (!Isplayermoving && Isplayerready && gm->Playerturn && Isplayerperformedaction) Playerturnfinished();
}

void Playercontroller::Playerturnfinished() {
    Gamemanager* gm = Currentgamemanager.get();
    if (!gm) return;
    gm->AIplayerturn = true;
    gm->Playerturn = false;
    if (gm->AIplayer) gm->AIplayer->Isplayerperformedaction = false;
    if (UIcontrol* ui = matchInterface(gm)) ui->EnablepoweDefensebutton();
}

void Playercontroller::CheckHitanim() {
    if (Gamemanager* gm = Currentgamemanager.get(); gm && gm->AIplayer) {
        Basescript& opponent = *gm->AIplayer;
        opponent.Powerattackreceivevalue = Powerattackvalue;
        int level = 1;
        if (Highkickcount >= 0) {
            opponent.Highkickreaction();
            level = 3;
        } else if (Midkickcount >= 0) {
            opponent.Midkickreaction();
            level = 2;
        } else {
            opponent.Lowkickreaction();
        }
        gm->Shakecam(level);
        gm->GetHiteffectforAIplayer();
        if (Currentplayersoundmanager) Currentplayersoundmanager->CheckKickaction(true);
    }
    Checkfunnyanimtrigger = true;
}

void Playercontroller::Endofaction() {
    Resetall();
    if (Checkfunnyanimtrigger && Currentgamemanager &&
        Currentgamemanager->distancebetweenopponent > Currentgamemanager->Distancevalue)
        Checkfunnyanimtrigger = false;
}

void Playercontroller::Resetall() {
    if (Highkickcount >= 0 || Lowkickcount >= 0 || Midkickcount >= 0) CheckDistancebetweenopponent();
    Basescript::Resetall();
}

void Playercontroller::CheckDistancebetweenopponent() {
    if (Gamemanager::Stopchecking || !Currentgamemanager) return;
    Isplayermoving = Currentgamemanager->distancebetweenopponent > Currentgamemanager->Distancevalue;
}

void Playercontroller::Stopplayermovement() {
    if (Playeranim) Playeranim->resetTrigger("Walk");
    Basescript::Resetall();
    if (Currentgamemanager) Currentgamemanager->Playerismoving = false;
    Isplayermoving = false;
}

void Playercontroller::CHeckhealthvalue(int damagevalue) {
    Basescript::CHeckhealthvalue(damagevalue);
    if (UIcontrol* ui = matchInterface(Currentgamemanager.get()))
        ui->CheckPlayerhealthbar(Healthbarscalevalue, damagevalue);
}

void Playercontroller::hurtVoice() {
    if (Currentplayersoundmanager) startRoutine(Currentplayersoundmanager->PlayerHurtsound(this));
}

void Playercontroller::Lowkickreaction() {
    Basescript::Lowkickreaction();
    if (Currentplayersoundmanager) Currentplayersoundmanager->PlayHitsound(0);
    hurtVoice();
}

void Playercontroller::Midkickreaction() {
    Basescript::Midkickreaction();
    if (Currentplayersoundmanager) Currentplayersoundmanager->PlayHitsound(1);
    hurtVoice();
}

void Playercontroller::Highkickreaction() {
    Basescript::Highkickreaction();
    if (Currentplayersoundmanager) Currentplayersoundmanager->PlayHitsound(2);
    hurtVoice();
}

void Playercontroller::OnDeadmethod() {
    Gamemanager::Stopchecking = true;
    if (Currentgamemanager && Currentgamemanager->AIplayer)
        Currentgamemanager->AIplayer->invoke("Showvitoryanimatin", 2.0f);
    if (UIcontrol* ui = matchInterface(Currentgamemanager.get())) ui->HideplayersHealthsetups();
    if (Currentplayersoundmanager) Currentplayersoundmanager->Playerdeadsound();
}

void Playercontroller::EnablePowerattack() {
    for (auto& fx : Fireeffects)
        if (fx) fx->setActive(true);
    Powerattackvalue = 2;
    if (Currentgamemanager) Currentgamemanager->Enablepowerobject(object().transform().position());
}

void Playercontroller::EnablePowerdefense() {
    for (auto& fx : Defenceeffects)
        if (fx) fx->setActive(true);
    Damagevaluefactor = 0.5f;
    if (Currentgamemanager) Currentgamemanager->Enablepowerobject(object().transform().position());
}

void Playercontroller::Fallsound() {
    if (Currentplayersoundmanager) Currentplayersoundmanager->Playfallsound();
}

void Playercontroller::Playmovesound() {
    if (Currentplayersoundmanager) Currentplayersoundmanager->Playmovesound();
}
