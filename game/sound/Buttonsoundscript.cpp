/*
 * Turns a press of the button on the same object into a click and a 0.1 s scale bump: onCreated
 * registers Onpress by name on the button, and the press comes back through receive.
 */
#include "game/sound/Buttonsoundscript.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/sound/Gamesoundmanager.h"
#include "game/sound/Menusounds.h"

void Buttonsoundscript::onCreated() {
    // A copy that kept both the flag and the wire must not add the call again, or one press would
    // click twice.
    if (wired_) return;
    if (auto* button = object().findComponent<kd::Button>()) {
        button->onPress.addCall(*this, "Onpress");
        wired_ = true;
    }
}

// A button hidden halfway through its bump comes back at its resting size.
void Buttonsoundscript::onEnabled() {
    object().transform().setScaleInParent(glm::vec3(1.0f));
}

void Buttonsoundscript::Onpress() {
    // Outside the arenas the menu's own player clicks.
    if (Gamesoundmanager* sounds = Gamesoundmanager::Instance())
        sounds->PlayButtonsound();
    else if (Menusounds* menu = Menusounds::Instance())
        menu->PlayButtonsound();
    if (auto* tweens = engine().subsystem<kd::Tweens>()) {
        kd::TweenOptions punch;
        punch.duration = 0.1f;
        punch.delay = 0.0f;
        punch.ease = kd::TweenEase::EaseOutBack;
        tweens->punchScale(object(), glm::vec3(Scalevaluenew, Scalevaluenew, 0.0f), punch);
    }
}

bool Buttonsoundscript::receive(std::string_view operation) {
    // The text has to stay the same as the one onCreated gives to addCall.
    static constexpr kd::Operation<Buttonsoundscript> kOps[] = {{"Onpress", &Buttonsoundscript::Onpress}};
    return kd::dispatch(this, operation, kOps);
}
