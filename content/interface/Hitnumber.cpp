#include "content/interface/Hitnumber.h"

#include <algorithm>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "game/interface/UIcontrol.h"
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

// The lowest edge (window pixels from the top) of what the header draws on screen: its panels, the
// level and the coins; 0 when it shows nothing (slid away).
float headerBottom(const Canvas& canvas, glm::vec2 screen) {
    const UIcontrol* ui = UIcontrol::Obj.get();
    const SceneObject* header = ui ? ui->Header.get() : nullptr;
    if (!header || !header->activeInTree()) return 0.0f;
    std::vector<UiElement> elements;
    layoutCanvasPart(canvas, screen, header, elements);
    float bottom = 0.0f;
    for (const UiElement& e : elements) {
        bool under = false;
        for (const SceneObject* o = e.object; o && !under; o = o->parent()) under = o == header;
        if (!under || e.alpha <= 0.01f) continue;
        const Image* image = e.object->findComponent<Image>();
        const Text* text = e.object->findComponent<Text>();
        if (!(image && image->enabled()) && !(text && text->enabled() && !text->text.empty())) continue;
        const UiBox b = e.screenBox();
        if (b.max.y <= 0.0f || b.min.y >= screen.y || b.max.x <= 0.0f || b.min.x >= screen.x) continue;
        bottom = std::max(bottom, b.max.y);
    }
    return bottom;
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
    // Never over the header: a high kick's count would rise onto the rival's bar or the coins.
    if (const float bottom = headerBottom(*canvas, screen); bottom > 0.0f)
        p.y = std::min(p.y, size.y - bottom / s - uiRect(object()).size.y * 0.5f);
    uiRect(object()).setAnchoredPosition(p);
}

}  // namespace kd::content
