#pragma once
// Cards that stack: a card shown over another (the new-fighter card or the rate-us offer over the
// level-complete card) would let the card under it stick out around its edges, dimmed once while
// the screen around it is dimmed twice. So a top card puts away the cards showing when it opens and
// brings them back when it closes: what lies under it is the arena, dimmed evenly by the shades.
// Pure look: the pages and their scripts stay as they are; only the card faces come and go.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kd::content {

// Marks a card face that a top card may put away.
class Cardface : public ComponentOf<Cardface> {};

// On a top card's page.
class Topcard : public ComponentOf<Topcard> {
protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    std::vector<Ref<SceneObject>> putAway_;
};

}  // namespace kd::content
