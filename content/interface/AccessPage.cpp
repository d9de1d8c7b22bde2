/*
 * Cycles and toggles the engine's shared accessibility settings from a card of buttons. A button
 * sends its operation name to Accesspage::receive, which looks up the method to run; that method
 * changes the setting and then calls redraw, which reads the captions back from the settings. The
 * page keeps no copy of their values, only references to its labels. Accessentry builds the card
 * on its first frame and keeps the reference that stops it from building a second one.
 */
#include "content/interface/AccessPage.h"

#include <string>

#include "content/interface/ControlsPage.h"
#include "content/progression/Cardstack.h"
#include "content/progression/UiKit.h"
#include "engine/access/Accessibility.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace kd::content {

namespace {

using namespace ui;

// Normal breaks out to the shared return, so a value outside the enum also reads NORMAL. Without a
// default case, a compiler that checks switches can point out a speed added later.
const char* speedCaption(GameSpeed s) {
    switch (s) {
        case GameSpeed::Slow:
            return "SLOW";
        case GameSpeed::Slower:
            return "SLOWER";
        case GameSpeed::Normal:
            break;
    }
    return "NORMAL";
}

// An unset label is skipped, so redraw may run before buildAccessPage has filled in the
// references.
void show(Ref<Text>& label, const char* caption) {
    if (Text* t = label.get()) t->text = caption;
}

// A row: its title, a line saying what it does, and the button that names its state.
Ref<Text> row(UiKit& k, SceneObject& card, Accesspage& page, const std::string& name,
              const std::string& title, const std::string& hint, const std::string& operation, float y) {
    // y is the row's place in the wide layout, and the upright place is derived from it: the first
    // row's -92 becomes -100, and each 88-unit step becomes 114, so -180 becomes -214. Rows added
    // at the same spacing need no upright numbers of their own.
    SceneObject& r = k.node(name + "row", card, {0.5f, 1.0f}, {0.0f, y}, {640.0f, 80.0f});
    // Upright the card spans the width: its rows grow taller for thumb-sized buttons.
    uiRect(r).placeUpright({0.5f, 1.0f}, {0.0f, -100.0f + (y + 92.0f) * (114.0f / 88.0f)}, {640.0f, 100.0f});
    // The backing panel is for show: out of hit testing, it cannot catch presses.
    k.panel(r, kPanelLight, 20.0f, 0.0f, false).hitTestable = false;
    k.label("Title", r, {0.0f, 0.5f}, {20.0f, 14.0f}, {400.0f, 40.0f}, title, 32.0f, kWhite,
            TextAlign::MiddleLeft);
    Text& line = k.label("Hint", r, {0.0f, 0.5f}, {20.0f, -20.0f}, {400.0f, 28.0f}, hint, 24.0f,
                         {0.82f, 0.85f, 0.95f, 1.0f}, TextAlign::MiddleLeft, 0.0f);
    line.font = FontFace::Body;
    uiRect(line.object()).placeUpright({0.0f, 0.5f}, {20.0f, -24.0f}, {380.0f, 28.0f}, 1.05f);
    // The operation text must match an entry in Accesspage::receive exactly, or the press finds no
    // method.
    Button& b = k.button(name + "button", r, {1.0f, 0.5f}, {-12.0f, 0.0f}, {180.0f, 60.0f}, kSky, &page,
                         operation, 24.0f);
    uiRect(b.object()).placeUpright({1.0f, 0.5f}, {-8.0f, 0.0f}, {180.0f, 88.0f});
    // The caption starts empty; redraw writes it from the current setting when the page is
    // enabled.
    return &k.label("Text", b.object(), {0.5f, 0.5f}, {0.0f, 1.0f}, {160.0f, 44.0f}, "", 30.0f);
}

}  // namespace

// Steps Normal, Slow, Slower and back to Normal. The new speed is set before redraw, because
// redraw reads it back from the settings.
void Accesspage::nextSpeed() {
    Accessibility& a = Accessibility::of(engine());
    const GameSpeed next = a.speed() == GameSpeed::Normal ? GameSpeed::Slow
                           : a.speed() == GameSpeed::Slow ? GameSpeed::Slower
                                                          : GameSpeed::Normal;
    a.setSpeed(next);
    log::info(std::string("Game speed chosen: ") + gameSpeedName(next));
    redraw();
}

void Accesspage::switchMotion() {
    Accessibility& a = Accessibility::of(engine());
    a.setReducedMotion(!a.reducedMotion());
    redraw();
}

void Accesspage::switchText() {
    Accessibility& a = Accessibility::of(engine());
    a.setLargeText(!a.largeText());
    redraw();
}

void Accesspage::switchContrast() {
    Accessibility& a = Accessibility::of(engine());
    a.setHighContrast(!a.highContrast());
    redraw();
}

// No redraw is needed here: switching the object on enables the page, and onEnabled refreshes the
// captions.
void Accesspage::open() {
    object().setOn(true);
}

void Accesspage::close() {
    object().setOn(false);
}

// A new setting needs its line here, as well as its label in remapRefs and its operation in
// receive.
void Accesspage::redraw() {
    const Accessibility& a = Accessibility::of(engine());
    show(speedLabel, speedCaption(a.speed()));
    show(motionLabel, a.reducedMotion() ? "ON" : "OFF");
    show(textLabel, a.largeText() ? "ON" : "OFF");
    show(contrastLabel, a.highContrast() ? "ON" : "OFF");
}

bool Accesspage::receive(std::string_view op) {
    static const Operation<Accesspage> ops[] = {
        {"Nextspeed", &Accesspage::nextSpeed},
        {"Switchmotion", &Accesspage::switchMotion},
        {"Switchtext", &Accesspage::switchText},
        {"Switchcontrast", &Accesspage::switchContrast},
        {"Open", &Accesspage::open},
        {"Close", &Accesspage::close},
        {"Redraw", &Accesspage::redraw},
    };
    return dispatch(this, op, ops);
}

void Accesspage::remapRefs(const RefRemap& m) {
    m(speedLabel);
    m(motionLabel);
    m(textLabel);
    m(contrastLabel);
}

// The early return matters for more than the card: a second pass would also double the two
// buttons' offsets again.
void Accessentry::onFirstFrame() {
    if (page || !card) return;
    // Rate us and privacy move aside for the new button between them.
    for (const char* name : {"Ratebutton", "Privacybutton"})
        if (SceneObject* b = card->findChild(name)) {
            // Doubling x spreads the buttons evenly about the anchor and keeps their height: one
            // at -110 goes to -220, one at 110 to 220.
            UiRect& r = uiRect(*b);
            const glm::vec2 at = r.anchoredPosition();
            r.setAnchoredPosition({at.x * 2.0f, at.y});
        }
    UiKit kit(engine());
    page = buildAccessPage(kit, object(), *card);
}

Accesspage& buildAccessPage(UiKit& k, SceneObject& parent, SceneObject& settingsCard) {
    SceneObject& pageObj = k.fill("Accesspage", parent);
    // Hidden before the components go on, so the half-built page is not shown.
    pageObj.setOn(false);
    k.shade(pageObj);
    pageObj.attach<Topcard>();
    Accesspage& page = pageObj.attach<Accesspage>();
    SceneObject& card = k.card(pageObj, {0.0f, -20.0f}, {720.0f, 540.0f}, "ACCESSIBILITY", kPurple);
    uiRect(card).placeUpright({0.5f, 0.5f}, {0.0f, -30.0f}, {700.0f, 680.0f});
    page.speedLabel =
        row(k, card, page, "Speed", "GAME SPEED", "The meter swings slower", "Nextspeed", -92.0f);
    page.motionLabel = row(k, card, page, "Motion", "REDUCED MOTION", "No shakes, flashes or camera sweeps",
                           "Switchmotion", -180.0f);
    page.textLabel =
        row(k, card, page, "Text", "LARGER TEXT", "Every caption and button grows", "Switchtext", -268.0f);
    page.contrastLabel = row(k, card, page, "Contrast", "HIGH CONTRAST",
                             "Words over the arena on dark plates", "Switchcontrast", -356.0f);
    // The controls page is built beside this page, not inside it, so closing one does not switch
    // off the other. The button below names it as the target, so this "Open" goes to
    // Controlspage::receive.
    Controlspage& controls = buildControlsPage(k, parent);
    Button& keys = k.button("Controlsbutton", card, {0.5f, 0.0f}, {0.0f, 30.0f}, {300.0f, 72.0f}, kOrange,
                            &controls, "Open", 26.0f);
    uiRect(keys.object()).placeUpright({0.5f, 0.0f}, {0.0f, 26.0f}, {300.0f, 90.0f});
    k.label("Text", keys.object(), {0.5f, 0.5f}, {0.0f, 1.0f}, {270.0f, 50.0f}, "KEYS & BUTTONS", 30.0f);
    Button& close = k.button("Closebutton", card, {1.0f, 1.0f}, {24.0f, 24.0f}, {72.0f, 72.0f}, kRed, &page,
                             "Close", 36.0f);
    close.backsOut = true;
    // Upright the card's corner is the screen's edge: the close stands above it, inside the width.
    uiRect(close.object()).placeUpright({1.0f, 1.0f}, {0.0f, 96.0f}, {86.0f, 86.0f});
    k.cross(close.object(), 44.0f);
    // Upright the card's corner is the screen's edge: the close stands above it, inside the width.
    uiRect(close.object()).placeUpright({1.0f, 1.0f}, {0.0f, 96.0f}, {86.0f, 86.0f});

    // This button sits on the settings card, since it has to be visible while the page is hidden.
    // Its "Open" therefore reaches a page whose object is switched off.
    Button& open = k.button("Accessbutton", settingsCard, {0.5f, 0.0f}, {0.0f, 30.0f}, {212.0f, 76.0f},
                            kPurple, &page, "Open", 26.0f);
    uiRect(open.object())
        .placeUpright({0.5f, 0.0f}, {0.0f, 26.0f}, {212.0f, 90.0f});  // a thumb's height upright
    k.label("Text", open.object(), {0.5f, 0.5f}, {0.0f, 1.0f}, {196.0f, 50.0f}, "ACCESS", 34.0f);
    return page;
}

}  // namespace kd::content
