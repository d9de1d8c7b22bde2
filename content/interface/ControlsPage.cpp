#include "content/interface/ControlsPage.h"

#include <cctype>

#include "content/progression/Cardstack.h"
#include "content/progression/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace kd::content {

namespace {

using namespace ui;

constexpr BoundAction kRows[] = {BoundAction::Kick, BoundAction::Press, BoundAction::Back};

const char* rowTitle(BoundAction a) {
    switch (a) {
        case BoundAction::Press:
            return "PRESS";
        case BoundAction::Back:
            return "BACK";
        case BoundAction::Kick:
            break;
    }
    return "KICK";
}

const char* rowName(BoundAction a) {
    switch (a) {
        case BoundAction::Press:
            return "press";
        case BoundAction::Back:
            return "back";
        case BoundAction::Kick:
            break;
    }
    return "kick";
}

}  // namespace

std::string Controlspage::caption(std::string_view name) {
    if (name == "Return") return "ENTER";
    if (name == "Escape") return "ESC";
    std::string out(name);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

void Controlspage::choose(BoundAction a, bool button) {
    InputBindings& b = InputBindings::of(engine());
    const auto& w = b.waiting();
    if (w && w->action == a && w->button == button)
        b.stopWaiting();  // the same button again: never mind
    else
        b.waitFor(a, button);
    redraw();
}

void Controlspage::defaults() {
    InputBindings::of(engine()).restoreDefaults();
    log::info("Keys and buttons back to the defaults");
    redraw();
}

void Controlspage::open() {
    object().setOn(true);
}

void Controlspage::close() {
    object().setOn(false);
}

void Controlspage::onDisabled() {
    InputBindings::of(engine()).stopWaiting();
}

void Controlspage::onFrame() {
    InputBindings& b = InputBindings::of(engine());
    if (!b.waiting()) return;
    for (const std::string& named : engine().input().namedKeys())
        if (b.take(named)) {
            log::info("Bound " + named);
            break;
        }
    redraw();
}

void Controlspage::redraw() {
    const InputBindings& b = InputBindings::of(engine());
    const auto& w = b.waiting();
    for (BoundAction a : kRows)
        for (int kind = 0; kind < 2; ++kind) {
            Text* t = labels[static_cast<int>(a)][kind].get();
            if (!t) continue;
            const bool waiting = w && w->action == a && w->button == (kind == 1);
            t->text = waiting ? (kind == 0 ? "PRESS A KEY" : "PRESS A BUTTON")
                              : caption(kind == 0 ? b.key(a) : b.button(a));
        }
}

bool Controlspage::receive(std::string_view op) {
    for (BoundAction a : kRows) {
        const std::string name = rowName(a);
        if (op == "Key" + name) return choose(a, false), true;
        if (op == "Pad" + name) return choose(a, true), true;
    }
    static const Operation<Controlspage> ops[] = {
        {"Defaults", &Controlspage::defaults},
        {"Open", &Controlspage::open},
        {"Close", &Controlspage::close},
        {"Redraw", &Controlspage::redraw},
    };
    return dispatch(this, op, ops);
}

void Controlspage::remapRefs(const RefRemap& m) {
    for (auto& row : labels)
        for (auto& l : row) m(l);
}

Controlspage& buildControlsPage(UiKit& k, SceneObject& parent) {
    SceneObject& pageObj = k.fill("Controlspage", parent);
    pageObj.setOn(false);
    k.shade(pageObj);
    pageObj.attach<Topcard>();
    Controlspage& page = pageObj.attach<Controlspage>();
    SceneObject& card = k.card(pageObj, {0.0f, -20.0f}, {720.0f, 540.0f}, "KEYS & BUTTONS", kOrange);
    k.label("Keyhead", card, {0.5f, 1.0f}, {60.0f, -84.0f}, {200.0f, 36.0f}, "KEY", 26.0f,
            {0.82f, 0.85f, 0.95f, 1.0f});
    k.label("Padhead", card, {0.5f, 1.0f}, {250.0f, -84.0f}, {160.0f, 36.0f}, "CONTROLLER", 26.0f,
            {0.82f, 0.85f, 0.95f, 1.0f});
    float y = -150.0f;
    for (BoundAction a : kRows) {
        const std::string name = rowName(a);
        SceneObject& r =
            k.node(std::string(rowTitle(a)) + "row", card, {0.5f, 1.0f}, {0.0f, y}, {660.0f, 80.0f});
        k.panel(r, kPanelLight, 20.0f, 0.0f, false).hitTestable = false;
        k.label("Title", r, {0.0f, 0.5f}, {20.0f, 1.0f}, {170.0f, 44.0f}, rowTitle(a), 32.0f, kWhite,
                TextAlign::MiddleLeft);
        Button& key = k.button("Key" + name + "button", r, {0.5f, 0.5f}, {60.0f, 0.0f}, {220.0f, 60.0f}, kSky,
                               &page, "Key" + name, 24.0f);
        page.labels[static_cast<int>(a)][0] =
            k.label("Text", key.object(), {0.5f, 0.5f}, {0.0f, 1.0f}, {200.0f, 44.0f}, "", 28.0f);
        Button& pad = k.button("Pad" + name + "button", r, {0.5f, 0.5f}, {250.0f, 0.0f}, {140.0f, 60.0f},
                               kPurple, &page, "Pad" + name, 24.0f);
        page.labels[static_cast<int>(a)][1] =
            k.label("Text", pad.object(), {0.5f, 0.5f}, {0.0f, 1.0f}, {124.0f, 44.0f}, "", 28.0f);
        y -= 90.0f;
    }
    Button& reset = k.button("Defaultsbutton", card, {0.5f, 0.0f}, {0.0f, 30.0f}, {260.0f, 68.0f}, kOrange,
                             &page, "Defaults", 24.0f);
    k.label("Text", reset.object(), {0.5f, 0.5f}, {0.0f, 1.0f}, {230.0f, 48.0f}, "DEFAULTS", 30.0f);
    Button& close = k.button("Closebutton", card, {1.0f, 1.0f}, {24.0f, 24.0f}, {72.0f, 72.0f}, kRed, &page,
                             "Close", 36.0f);
    close.backsOut = true;
    k.cross(close.object(), 44.0f);
    // Upright the card's corner is the screen's edge: the close stands above it, inside the width.
    uiRect(close.object()).placeUpright({1.0f, 1.0f}, {0.0f, 96.0f}, {86.0f, 86.0f});
    return page;
}

}  // namespace kd::content
