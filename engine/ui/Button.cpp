/*
 * Fires a button's two events behind one shared check, made afresh on each call.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace kd {

bool Button::usable() const {
    if (!interactable || !enabledInTree()) return false;
    // Starts at the button's own object, so a group there counts too; a disabled group blocks
    // nothing.
    for (const SceneObject* o = &object(); o; o = o->parent())
        for (const UiGroup* g : o->findComponents<UiGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

bool Button::press() {
    if (!usable()) return false;
    onPress.fire();
    return true;
}

bool Button::click() {
    // Checked again, since the button may have become unusable after press().
    if (!usable()) return false;
    onTap.fire();
    return true;
}

}  // namespace kd
