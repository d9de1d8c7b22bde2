#include "game/match/Createplayer.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/match/AIplayercontroller.h"
#include "game/match/AIproperty.h"
#include "game/match/Gamemanager.h"
#include "game/match/Playercontroller.h"
#include "game/progression/Database.h"
#include "game/progression/Leveldatahandler.h"

namespace {

// Takes a controller the side does not need off a fresh copy. It is switched off first, so that its
// disabled hook (which unregisters it from the director) runs now, while the scene is still being
// set up, rather than at the end of the frame, after the fighter that stays has registered.
void takeOff(Basescript* controller) {
    if (!controller) return;
    controller->setEnabled(false);
    controller->object().removeComponent(*controller);
}

}  // namespace

void Createplayer::onCreated() {
    if (CurrentAIplayertype == Createplaertype::AIplayer)
        CreateAIplayernow();
    else
        Createplayernow();
}

kd::SceneObject* Createplayer::spawn(int character) {
    kd::SceneObject* copy = engine().spawn(std::string(Templateprefix) + std::to_string(character));
    if (!copy) return nullptr;
    copy->transform().setPosition(object().transform().position());
    copy->transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return copy;
}

void Createplayer::Createplayernow() {
    // Every spawn records the character it makes, the first of the run too: the roster's close
    // compares the record with the selection to know whether that character's fighter exists.
    Gamemanager::Createplayerindexvalue = Database::Playerselectedindex();

    kd::SceneObject* copy = spawn(Database::Playerselectedindex());
    if (!copy) return;
    takeOff(copy->findComponent<AIplayercontroller>());
    copy->setName("Player");
    if (Gamemanager* gm = Gamemanager::Instance()) gm->Playercreator = this;

    Leveldatahandler* handler = Leveldatahandler::Instance();
    if (!handler) return;  // the fighter keeps its template's health and power
    CurrentLeveldatahandler = handler;
    Playercontroller* fighter = copy->findComponent<Playercontroller>();
    if (!fighter) return;
    fighter->Healthvalue = Database::GetPlayerhealthvalue();
    fighter->Powervalue = Database::GetPlayerpowervalue();
    fighter->Playerindexvalue = Database::Playerselectedindex();
}

void Createplayer::CreateAIplayernow() {
    Leveldatahandler* handler = Leveldatahandler::Instance();
    if (!handler) return;  // an arena always has one; without it there is no row to make
    kd::SceneObject* copy = spawn(handler->GetAIplayerIndexvalue());
    if (!copy) return;

    if (auto* ai = copy->findComponent<AIplayercontroller>()) {
        CurrentLeveldatahandler = handler;
        ai->Healthvalue = handler->GetAIplayerhealth();
        const Levelinfo::AIlevel skill = handler->GetAIplayerLevel();
        if (skill == Levelinfo::AIlevel::Easy)
            ai->currentplayerlevel = AIplayercontroller::AIplayerLevel::Easy;
        if (skill == Levelinfo::AIlevel::Medium)
            ai->currentplayerlevel = AIplayercontroller::AIplayerLevel::Medium;
        if (skill == Levelinfo::AIlevel::Difficult)
            ai->currentplayerlevel = AIplayercontroller::AIplayerLevel::Hard;
    }
    if (auto* target = copy->findComponent<AIproperty>()) {
        CurrentLeveldatahandler = handler;
        target->Healthvalue = handler->GetAIplayerhealth();
    }
    takeOff(copy->findComponent<Playercontroller>());
    copy->setName("AIPlayer");
}

bool Createplayer::receive(std::string_view op) {
    if (op == "Createplayernow") {
        Createplayernow();
        return true;
    }
    return false;
}

void Createplayer::remapRefs(const kd::RefRemap& m) {
    m(CurrentLeveldatahandler);
}
