/*
 * Builds a fresh JSON snapshot of the running game at each call and keeps nothing between calls.
 * Scene, step count and screen size come from the engine; then each root canvas is laid out and
 * its buttons are tested by casting a ray at their middles; last, the kick meter and result
 * screens are read through the game's static instances. The keys "free", "pin" and "pinDirection"
 * are present only when they apply.
 */
#include "app/web/ScreenReport.h"

#include <nlohmann/json.hpp>

#include <vector>

#include "app/PointerInput.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiHitTester.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointerRouter.h"
#include "game/match/Gamemanager.h"
#include "game/match/Meterpinscript.h"
#include "game/progression/Levelcompletescript.h"
#include "game/progression/Levelfailscript.h"

namespace kd::app {

namespace {

// Climbs from an object to the nearest one, itself included, that carries a Button, so a hit on a
// label inside a button counts for that button. Null when no ancestor has one.
Button* buttonOf(SceneObject* o) {
    for (; o; o = o->parent())
        if (Button* b = o->findComponent<Button>()) return b;
    return nullptr;
}

}  // namespace

std::string screenReport(Engine& engine) {
    nlohmann::json out;
    out["scene"] = engine.activeSceneName();
    // The game's own count of steps: the browser test waits on it, not on the wall clock.
    out["frame"] = engine.clock().frameCount();
    const glm::vec2 size = engine.input().screenSize();
    out["width"] = size.x;
    out["height"] = size.y;

    // Made an array up front, so that a screen with no buttons reports [] and not null.
    nlohmann::json buttons = nlohmann::json::array();
    const std::vector<NavigableButton> navigable = navigableButtons(engine);
    std::vector<UiElement> elements;
    std::vector<UiHit> hits;
    for (Canvas* canvas : rootCanvases(engine)) {
        elements.clear();
        layoutCanvas(*canvas, size, elements);
        for (const UiElement& e : elements) {
            Button* button = e.object->findComponent<Button>();
            if (!button || !button->usable() || !e.object->activeInTree()) continue;
            // The middle is taken in the element's own space and then moved to the screen: corners
            // (0, 0) and (200, 80) give (100, 40) before toScreen. The 1.0 lets the matrix's
            // translation act.
            const glm::vec2 mid = (e.rect.min + e.rect.max) * 0.5f;
            const glm::vec3 p = e.toScreen * glm::vec3(mid, 1.0f);
            // The far edges are outside: at width 800, x = 799.5 stays and 800 is dropped.
            if (p.x < 0 || p.y < 0 || p.x >= size.x || p.y >= size.y) continue;
            castRayAll(engine, {p.x, p.y}, hits);
            if (hits.empty() || buttonOf(hits.front().object) != button) continue;
            // Its touch box: what a tap can land on, which may be larger than its drawing.
            UiBox box = e.screenBox();
            for (const NavigableButton& n : navigable)
                if (n.button == button) box = n.touch;
            buttons.push_back({{"name", e.object->name()},
                               {"x", p.x},
                               {"y", p.y},
                               {"left", box.min.x},
                               {"top", box.min.y},
                               {"w", box.size().x},
                               {"h", box.size().y}});
        }
    }
    out["buttons"] = std::move(buttons);
    const glm::vec4 insets = engine.input().safeInsets();
    out["safe"] = {{"left", insets.x}, {"top", insets.y}, {"right", insets.z}, {"bottom", insets.w}};
    out["upright"] = isUpright(size);
    if (const auto free = freePoint(engine)) out["free"] = {{"x", free->x}, {"y", free->y}};

    Gamemanager* gm = Gamemanager::Instance();
    Meterpinscript* meter = gm ? gm->Playermeterscriptref.get() : nullptr;
    // The order matters: gm and meter are tested before they are followed, and a true result also
    // vouches for Pinobj, which is dereferenced below.
    const bool meterUp = gm && !Gamemanager::Stopchecking && !Gamemanager::Inputrestricted && meter &&
                         meter->enabledInTree() && !meter->Stopchecking && meter->Pinobj;
    out["kickTurn"] = meterUp;
    if (meterUp) {
        out["pin"] = meter->Pinobj->transform().positionInParent().y;
        out["pinDirection"] = meter->Multiplier;  // +1 rising, -1 falling
    }
    std::string result;
    // If both screens are up, "complete" wins; with neither, the text stays empty.
    if (Levelcompletescript* c = Levelcompletescript::instance.get(); c && c->object().activeInTree())
        result = "complete";
    else if (Levelfailscript* f = Levelfailscript::instance.get(); f && f->object().activeInTree())
        result = "fail";
    out["result"] = result;
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace kd::app
