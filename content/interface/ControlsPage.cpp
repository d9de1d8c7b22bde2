/*
 * Rebinds keys and controller buttons, one at a time. The engine's InputBindings holds both the
 * bindings and the one wait in progress; the page adds only its labels. A press on a row arrives
 * in receive as "Key" or "Pad" plus the action's name and goes to choose, which starts or cancels
 * the wait. While it lasts, onFrame offers the pressed inputs to the bindings until one is taken,
 * and redraw rewrites the captions from them. Disabling the page ends the wait.
 */
#include "content/interface/ControlsPage.h"

#include <cctype>
#include <string>
#include <utility>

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

// Kick leaves the switch for the shared return, so the function returns a title even for a value
// outside the enum.
const char* rowTitle(BoundAction a) {
    switch (a) {
        case BoundAction::Press:
            return "PRESS";
        case BoundAction::Back:
            return "BACK";
        case BoundAction::Next:
            return "NEXT";
        case BoundAction::Previous:
            return "PREVIOUS";
        case BoundAction::Up:
            return "MOVE UP";
        case BoundAction::Down:
            return "MOVE DOWN";
        case BoundAction::Left:
            return "MOVE LEFT";
        case BoundAction::Right:
            return "MOVE RIGHT";
        case BoundAction::Kick:
            break;
    }
    return "KICK";
}

// These names become part of object names and operation texts. buildControlsPage writes them and
// receive compares against them, so each must stay distinct; two alike would send both rows to the
// first action.
const char* rowName(BoundAction a) {
    switch (a) {
        case BoundAction::Press:
            return "press";
        case BoundAction::Back:
            return "back";
        case BoundAction::Next:
            return "next";
        case BoundAction::Previous:
            return "previous";
        case BoundAction::Up:
            return "up";
        case BoundAction::Down:
            return "down";
        case BoundAction::Left:
            return "left";
        case BoundAction::Right:
            return "right";
        case BoundAction::Kick:
            break;
    }
    return "kick";
}

}  // namespace

// Turns an input's name into a caption. Names in the table need an exact match, case included:
// "dpup" gives "D-PAD UP". Others are put in capitals, so "space" gives "SPACE", and an empty name
// stays empty.
std::string Controlspage::caption(std::string_view name) {
    static constexpr std::pair<std::string_view, std::string_view> kShort[] = {
        {"Return", "ENTER"},           {"Escape", "ESC"},          {"Shift+Return", "SHIFT+ENTER"},
        {"Shift+Escape", "SHIFT+ESC"}, {"dpup", "D-PAD UP"},       {"dpdown", "D-PAD DOWN"},
        {"dpleft", "D-PAD LEFT"},      {"dpright", "D-PAD RIGHT"}, {"leftshoulder", "LB"},
        {"rightshoulder", "RB"},       {"leftstick", "L STICK"},   {"rightstick", "R STICK"},
    };
    for (const auto& [from, to] : kShort)
        if (name == from) return std::string(to);
    std::string out(name);
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char first.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// button is false for the key column and true for the controller column. Both action and column
// must match for a press to cancel; a press on a different one moves the wait there.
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
    // The labels hold copies of the names, so they would keep showing the old bindings without
    // this.
    redraw();
}

void Controlspage::open() {
    object().setOn(true);
}

void Controlspage::close() {
    object().setOn(false);
}

// Closing the page switches its object off and so leads here. Otherwise the wait would outlive the
// page, with no onFrame running to finish it.
void Controlspage::onDisabled() {
    InputBindings::of(engine()).stopWaiting();
}

// Does nothing unless a wait is on. The bindings decide through take whether an input fits.
void Controlspage::onFrame() {
    InputBindings& b = InputBindings::of(engine());
    if (!b.waiting()) return;
    for (const std::string& named : engine().input().namedKeys())
        if (b.take(named)) {
            log::info("Bound " + named);
            // Stops at the first input taken, so two pressed in the same frame cannot both be
            // bound.
            break;
        }
    // Rewrites the whole page, not just the waiting label, so the prompt gives way to the new name
    // in the same frame.
    redraw();
}

void Controlspage::redraw() {
    const InputBindings& b = InputBindings::of(engine());
    const auto& w = b.waiting();
    for (BoundAction a : kAllBoundActions)
        for (int kind = 0; kind < 2; ++kind) {
            // Labels are indexed by the action's enum value, then 0 for the key and 1 for the
            // controller button. When Kick waits for a button, only its second label shows "PRESS
            // A BUTTON"; its first still names the key.
            Text* t = labels[static_cast<int>(a)][kind].get();
            if (!t) continue;
            const bool waiting = w && w->action == a && w->button == (kind == 1);
            t->text = waiting ? (kind == 0 ? "PRESS A KEY" : "PRESS A BUTTON")
                              : caption(kind == 0 ? b.key(a) : b.button(a));
        }
}

// The row operations are matched first: "Keykick" calls choose(Kick, false) and "Padkick"
// choose(Kick, true). choose returns nothing, so the comma supplies the true that reports the
// operation as handled. The rest go through the table.
bool Controlspage::receive(std::string_view op) {
    for (BoundAction a : kAllBoundActions) {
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
    // Walks the whole array, so a new action's labels are covered without a change here.
    for (auto& row : labels)
        for (auto& l : row) m(l);
}

Controlspage& buildControlsPage(UiKit& k, SceneObject& parent) {
    SceneObject& pageObj = k.fill("Controlspage", parent);
    pageObj.setOn(false);
    k.shade(pageObj);
    pageObj.attach<Topcard>();
    Controlspage& page = pageObj.attach<Controlspage>();
    // Wide: two columns, acting and moving between buttons (the moves first below, with the
    // defaults under them). Upright: one column across the screen's width, thumb-high rows.
    constexpr glm::vec2 kCard{1160.0f, 570.0f}, kUprightCard{680.0f, 1120.0f};
    SceneObject& card = k.card(pageObj, {0.0f, -40.0f}, kCard, "KEYS & BUTTONS", kOrange);
    uiRect(card).placeUpright({0.5f, 0.5f}, {0.0f, -40.0f}, kUprightCard);
    // Room for the close control beyond its corner when it is drawn smaller to fit.
    uiRect(card).insideMargin.x = 28.0f;
    // The ribbon clear of the close control that stands above the upright card's corner.
    if (SceneObject* ribbon = card.findChild("Ribbon")) {
        uiRect(*ribbon).placeUpright({0.5f, 1.0f}, {-30.0f, 34.0f}, {500.0f, 92.0f});
        if (SceneObject* title = ribbon->findChild("Title"))
            uiRect(*title).placeUpright({0.5f, 0.5f}, {0.0f, 2.0f}, {460.0f, 70.0f});
    }
    // Two rows of 550, the 30 between them and 15 at each side make up the card's width of 1160.
    // The gaps leave 8 between the 78-high wide rows and 6 between the 94-high upright ones.
    constexpr float kRowWide = 550.0f, kRowGap = 86.0f, kRowTall = 100.0f;
    const glm::vec4 headColour{0.82f, 0.85f, 0.95f, 1.0f};
    for (int column = 0; column < 2; ++column) {
        // Gives 15 for the left column and 595 for the right. The 176 and 378 added below are the
        // buttons' offsets within a row, so the heads line up with them; upright, the extra 20 is
        // the row's own offset.
        const float x = 15.0f + column * (kRowWide + 30.0f);
        const std::string n = std::to_string(column);
        SceneObject& keyHead = k.label("Keyhead" + n, card, {0.0f, 1.0f}, {x + 176.0f, -50.0f},
                                       {195.0f, 36.0f}, "KEY", 26.0f, headColour)
                                   .object();
        SceneObject& padHead = k.label("Padhead" + n, card, {0.0f, 1.0f}, {x + 378.0f, -50.0f},
                                       {160.0f, 36.0f}, "CONTROLLER", 26.0f, headColour)
                                   .object();
        uiRect(keyHead).placeUpright({0.0f, 1.0f}, {200.0f + 20.0f, -40.0f}, {220.0f, 36.0f});
        uiRect(padHead).placeUpright({0.0f, 1.0f}, {430.0f + 20.0f, -40.0f}, {200.0f, 36.0f});
        // A scale of zero hides the second pair when upright. The upright placement is
        // dereferenced here, so the placeUpright calls must come first.
        if (column == 1) {  // one pair of heads upright
            uiRect(keyHead).upright->scale = 0.0f;
            uiRect(padHead).upright->scale = 0.0f;
        }
    }
    int i = 0;
    for (BoundAction a : kAllBoundActions) {
        const std::string name = rowName(a);
        // The first five actions fill the left column and the rest the right. For i = 6, that is
        // column 1, slot 1, at x 595 and y -180; upright the row ignores columns and sits at y
        // -684.
        const int column = i < 5 ? 0 : 1, slot = i < 5 ? i : i - 5;
        SceneObject& r =
            k.node(std::string(rowTitle(a)) + "row", card, {0.0f, 1.0f},
                   {15.0f + column * (kRowWide + 30.0f), -94.0f - slot * kRowGap}, {kRowWide, 78.0f});
        uiRect(r).placeUpright({0.0f, 1.0f}, {20.0f, -84.0f - i * kRowTall}, {640.0f, 94.0f});
        k.panel(r, kPanelLight, 20.0f, 0.0f, false).hitTestable = false;
        Text& title = k.label("Title", r, {0.0f, 0.5f}, {14.0f, 1.0f}, {158.0f, 44.0f}, rowTitle(a), 28.0f,
                              kWhite, TextAlign::MiddleLeft);
        uiRect(title.object()).placeUpright({0.0f, 0.5f}, {16.0f, 1.0f}, {176.0f, 44.0f});
        // The operation is built from the same rowName that receive uses, so the two stay in step.
        Button& key = k.button("Key" + name + "button", r, {0.0f, 0.5f}, {176.0f, 0.0f}, {195.0f, 70.0f},
                               kSky, &page, "Key" + name, 24.0f);
        uiRect(key.object()).placeUpright({0.0f, 0.5f}, {200.0f, 0.0f}, {220.0f, 86.0f});
        // Indexed by the action itself and not by i, because redraw looks labels up that way
        // whatever order the rows are in.
        page.labels[static_cast<int>(a)][0] =
            k.label("Text", key.object(), {0.5f, 0.5f}, {0.0f, 1.0f}, {180.0f, 44.0f}, "", 28.0f);
        Button& pad = k.button("Pad" + name + "button", r, {0.0f, 0.5f}, {378.0f, 0.0f}, {160.0f, 70.0f},
                               kPurple, &page, "Pad" + name, 24.0f);
        uiRect(pad.object()).placeUpright({0.0f, 0.5f}, {430.0f, 0.0f}, {200.0f, 86.0f});
        page.labels[static_cast<int>(a)][1] =
            k.label("Text", pad.object(), {0.5f, 0.5f}, {0.0f, 1.0f}, {146.0f, 44.0f}, "", 28.0f);
        ++i;
    }
    // Wide in the moves' column, in the slot under them; upright at the card's foot.
    Button& reset = k.button("Defaultsbutton", card, {0.0f, 1.0f},
                             {15.0f + kRowWide + 30.0f + (kRowWide - 260.0f) * 0.5f, -94.0f - 4 * kRowGap},
                             {260.0f, 70.0f}, kOrange, &page, "Defaults", 24.0f);
    uiRect(reset.object()).placeUpright({0.5f, 0.0f}, {0.0f, 30.0f}, {260.0f, 88.0f});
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
