#pragma once
// Where the skip-level control sits. It comes up the moment a bonus level runs out of kicks, three
// seconds before the fail card: alone over the arena it would read as a stray label, so until the
// card comes it stands on a panel of its own at the bottom of the screen that says why ("OUT OF
// KICKS!"); with the fail card up it joins the card's row of buttons; in a fight resumed after the
// card's video it waits beside the pause control, clear of the fighters. Pure look: it only reads
// whether the control, the card and the fight are up.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UIcontrol;

namespace kd::content {

class Skipcard : public ComponentOf<Skipcard> {
public:
    // One place of the control, wide and upright (as UiRect::place and placeUpright take it).
    struct Place {
        glm::vec2 anchor{0.5f};
        glm::vec2 offset{0.0f};
        glm::vec2 uprightAnchor{0.5f};
        glm::vec2 uprightOffset{0.0f};
        float uprightScale = 1.0f;
    };
    enum class Where { Card, Panel, Corner };

    Ref<UIcontrol> ui;       // its control is the interface's skip, its card the interface's fail page
    Ref<SceneObject> panel;  // its own panel, shown while it waits for the card
    glm::vec2 size{220.0f, 84.0f};
    Place onCard, onPanel, inCorner;

    Where where() const { return where_; }
    void remapRefs(const RefRemap& m) override;

protected:
    void onAfterFrame() override;

private:
    void put(SceneObject& skip, const Place& p);
    Where where_ = Where::Card;
};

}  // namespace kd::content
