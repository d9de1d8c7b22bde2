#include "content/interface/Hitnumber.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "game/match/Basescript.h"
#include "game/match/Gamemanager.h"

namespace kd::content {

namespace {
// Where a kick lands on the struck fighter, by the reaction it plays: the head for a high kick, the
// chest for a middle one, the shins for a low one (its root when it has no skeleton).
glm::vec3 contactOn(const Basescript& struck) {
    const glm::vec3 root = struck.object().transform().position();
    if (!struck.Playeranim) return root + glm::vec3(0.0f, 2.5f, 0.0f);
    BoneId bone = BoneId::Chest;
    if (struck.Highkickreactioncount >= 0)
        bone = BoneId::Head;
    else if (struck.Lowkickreactioncount >= 0)
        bone = BoneId::LeftLowerLeg;
    const SceneObject* b = struck.Playeranim->bone(bone);
    return b ? b->transform().position() : root + glm::vec3(0.0f, 2.5f, 0.0f);
}
}  // namespace

void Hitnumber::onEnabled() {
    // The counter shows as the hit lands, while the struck fighter's reaction has just been chosen.
    shown_ = 0.0f;
    placed_ = false;
    Gamemanager* gm = Gamemanager::Instance();
    if (Basescript* struck = gm ? (onPlayer ? gm->Player.get() : gm->AIplayer.get()) : nullptr) {
        contact_ = contactOn(*struck);
        placed_ = true;
    }
    place();
}

void Hitnumber::onAfterFrame() {
    shown_ += engine().clock().frameSeconds();
    place();
}

void Hitnumber::place() {
    const Camera* cam = Camera::main(engine());
    const Canvas* canvas = rootCanvasOf(object());
    const glm::vec2 screen = engine().input().screenSize();
    const glm::vec3 at = cam && placed_ ? cam->worldToScreenPoint(contact_, screen) : glm::vec3(0.0f);
    if (!canvas || at.z <= 0.0f) {
        uiRect(object()).setAnchoredPosition({-1000.0f, -1000.0f});  // nowhere to stand: out of view
        return;
    }
    const float s = canvasScale(*canvas, screen);
    const glm::vec2 size = screen / s;  // the window in reference units
    glm::vec2 p(at.x / s, size.y - at.y / s);
    p.y += above + rise * std::min(shown_, 1.0f);
    p.x = std::clamp(p.x, margin, std::max(margin, size.x - margin));
    p.y = std::clamp(p.y, margin, std::max(margin, size.y - margin));
    uiRect(object()).setAnchoredPosition(p);
}

}  // namespace kd::content
