/*
 * Builds the settings page as a shaded full-size layer with one card on it, and returns the
 * Settingspage component that runs it. The card is filled from the top down: three on/off rows
 * from switchRow, the drawing-quality row from qualityRow, volume controls added into two of the
 * finished rows, then the rate, privacy and close buttons. Presses leave here as operation
 * strings, sent to Settingspage or, for the quality button, to the QualitySwitch on its own row.
 * The card, its rows and its buttons get a second placement for upright screens through
 * placeUpright, so a change to one layout usually needs its twin changed too.
 */
#include "content/interface/SettingsCard.h"

#include <string>

#include "content/interface/AccessPage.h"
#include "content/interface/QualitySwitch.h"
#include "content/interface/VolumeWidget.h"
#include "content/progression/Cardstack.h"
#include "content/progression/UiKit.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/interface/Settingspage.h"

namespace kd::content {

namespace {

using namespace ui;

// Small drawn symbols for the rows: a note, a speaker, a framed picture, a buzzing phone.
void symbol(UiKit& k, SceneObject& parent, glm::vec2 at, const std::string& kind, glm::vec4 c) {
    // The drawing is laid out in a 48 by 48 box at the row's left edge, and the pieces placed
    // directly in it are offset from the box's centre.
    SceneObject& s = k.node("Symbol", parent, {0.0f, 0.5f}, at, {48.0f, 48.0f});
    // Draws one piece of the symbol in the row's icon colour. keepAspect goes off so that a
    // picture stretches to exactly the size given, as the flattened circle of the note's head
    // needs.
    auto bit = [&](glm::vec2 p, glm::vec2 size, const std::string& pic, float corner = 0.0f,
                   float turn = 0.0f) {
        Image& img = k.picture("Bit", s, {0.5f, 0.5f}, p, size, pic, c);
        img.keepAspect = false;
        img.cornerRadius = corner;
        if (turn != 0.0f) img.object().transform().setAnglesInParent({0.0f, 0.0f, turn});
    };
    // The kinds are matched by exact text, and whatever matches none of the first three gets the
    // phone, so a mistyped kind shows a phone and raises no error.
    if (kind == "music") {
        bit({-8.0f, -12.0f}, {20.0f, 15.0f}, "circle");
        bit({1.0f, 2.0f}, {5.0f, 30.0f}, "", 2.0f);
        bit({8.0f, 13.0f}, {16.0f, 6.0f}, "", 2.0f, -30.0f);
    } else if (kind == "sound") {
        bit({-12.0f, 0.0f}, {10.0f, 16.0f}, "", 2.0f);
        bit({-3.0f, 0.0f}, {20.0f, 30.0f}, "triangle", 0.0f, 180.0f);
        bit({12.0f, 0.0f}, {4.0f, 14.0f}, "", 2.0f);
        bit({19.0f, 0.0f}, {4.0f, 24.0f}, "", 2.0f);
    } else if (kind == "graphics") {
        // A little picture: a hill and a sun in a frame.
        Image& frame = k.picture("Frame", s, {0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 32.0f}, "", c);
        frame.keepAspect = false;
        frame.cornerRadius = 5.0f;
        // Filled with the same kPanelLight as the row's panel, so it reads as a hole in the frame.
        // At 32 by 24 inside 40 by 32 it leaves a border 4 wide all round.
        Image& inside =
            k.picture("Inside", frame.object(), {0.5f, 0.5f}, {0.0f, 0.0f}, {32.0f, 24.0f}, "", kPanelLight);
        inside.keepAspect = false;
        inside.cornerRadius = 3.0f;
        Image& hill =
            k.picture("Hill", inside.object(), {0.5f, 0.5f}, {-4.0f, -3.0f}, {18.0f, 20.0f}, "triangle", c);
        hill.keepAspect = false;
        // The quarter turn swaps the sides: the 18 by 20 triangle covers 20 across and 18 up on
        // the screen.
        hill.object().transform().setAnglesInParent({0.0f, 0.0f, 90.0f});
        k.picture("Sun", inside.object(), {0.5f, 0.5f}, {8.0f, 5.0f}, {8.0f, 8.0f}, "circle", c);
    } else {
        Image& phone = k.picture("Phone", s, {0.5f, 0.5f}, {0.0f, 0.0f}, {22.0f, 36.0f}, "", c);
        phone.keepAspect = false;
        phone.cornerRadius = 5.0f;
        Image& screen =
            k.picture("Screen", phone.object(), {0.5f, 0.5f}, {0.0f, 1.0f}, {14.0f, 24.0f}, "", kPanelLight);
        screen.keepAspect = false;
        screen.cornerRadius = 2.0f;
        // One buzz bar on each side. The phone's edges are at 11 from the centre and a bar runs
        // from 17 to 21, which leaves a gap of 6 and stays inside the box's half width of 24.
        for (float x : {-19.0f, 19.0f}) bit({x, 0.0f}, {4.0f, 20.0f}, "", 2.0f);
    }
}

// Upright the rows are taller and further apart, so their controls are a thumb's size.
const glm::vec2 kUprightSwitch{128.0f, 86.0f};
// Turns a row's usual y into its upright one, stretching the step between rows from 92 to 110. The
// rows at -84, -176, -268 and -360 land at -96, -206, -316 and -426. With upright rows 96 tall
// that leaves 14 between them, so a taller row or another spacing in buildSettingsPage means
// changing these numbers as well.
float uprightRowY(float y) {
    return -96.0f + (y + 84.0f) * (110.0f / 92.0f);
}

// A two-face switch row: the face shown is the state; pressing it switches to the other.
void switchRow(UiKit& k, SceneObject& card, Settingspage& settings, const std::string& title,
               const std::string& operation, float y, Ref<SceneObject>& onFace, Ref<SceneObject>& offFace,
               const std::string& onName, const std::string& offName, const std::string& icon) {
    // The row's object name is built from the title, and buildSettingsPage looks rows up by that
    // name.
    SceneObject& row = k.node(title + "row", card, {0.5f, 1.0f}, {0.0f, y}, {640.0f, 74.0f});
    uiRect(row).placeUpright({0.5f, 1.0f}, {0.0f, uprightRowY(y)}, {640.0f, 96.0f});
    k.panel(row, kPanelLight, 20.0f, 0.0f, false).hitTestable = false;
    symbol(k, row, {14.0f, 0.0f}, icon, kGold);
    k.label("Title", row, {0.0f, 0.5f}, {74.0f, 1.0f}, {146.0f, 44.0f}, title, 34.0f, kWhite,
            TextAlign::MiddleLeft);
    // The ON face sends the Off operation, because a press asks for the opposite of what is shown;
    // the OFF face below sends On in the same way.
    Button& on = k.button(onName, row, {1.0f, 0.5f}, {-12.0f, 0.0f}, {128.0f, 56.0f}, kGreen, &settings,
                          operation + "(Off)", 28.0f);
    k.label("Text", on.object(), {0.5f, 0.5f}, {0.0f, 1.0f}, {110.0f, 44.0f}, "ON", 32.0f);
    Button& off = k.button(offName, row, {1.0f, 0.5f}, {-12.0f, 0.0f}, {128.0f, 56.0f}, kGrey, &settings,
                           operation + "(On)", 28.0f);
    k.label("Text", off.object(), {0.5f, 0.5f}, {0.0f, 1.0f}, {110.0f, 44.0f}, "OFF", 32.0f,
            {0.9f, 0.9f, 0.92f, 1.0f});
    // Both faces share one spot in either layout, so the control doesn't move when they swap. The
    // upright height of 86 fits the 96 tall row.
    for (Button* face : {&on, &off})
        uiRect(face->object()).placeUpright({1.0f, 0.5f}, {-8.0f, 0.0f}, kUprightSwitch);
    // Exactly one face may show at a time, since they lie on top of each other. The row starts as
    // ON, whatever the stored setting is, and the refs handed back below let Settingspage reach
    // both faces.
    off.object().setOn(false);
    onFace = &on.object();
    offFace = &off.object();
}

// The drawing-quality row: its button names the choice and moves to the next.
void qualityRow(UiKit& k, SceneObject& card, float y) {
    SceneObject& row = k.node("Graphicsrow", card, {0.5f, 1.0f}, {0.0f, y}, {640.0f, 74.0f});
    uiRect(row).placeUpright({0.5f, 1.0f}, {0.0f, uprightRowY(y)}, {640.0f, 96.0f});
    k.panel(row, kPanelLight, 20.0f, 0.0f, false).hitTestable = false;
    symbol(k, row, {14.0f, 0.0f}, "graphics", kGold);
    k.label("Title", row, {0.0f, 0.5f}, {74.0f, 1.0f}, {220.0f, 44.0f}, "GRAPHICS", 34.0f, kWhite,
            TextAlign::MiddleLeft);
    // Sits on the row and takes the button's press itself, so Settingspage has no part in the
    // quality choice.
    QualitySwitch& quality = row.attach<QualitySwitch>();
    Button& button = k.button("Qualitybutton", row, {1.0f, 0.5f}, {-12.0f, 0.0f}, {128.0f, 56.0f}, kSky,
                              &quality, "Nextquality", 28.0f);
    uiRect(button.object()).placeUpright({1.0f, 0.5f}, {-8.0f, 0.0f}, kUprightSwitch);
    // AUTO is only the starting text. QualitySwitch redraws whenever it is enabled, so its label
    // has to be wired before the page is first shown.
    quality.label =
        &k.label("Text", button.object(), {0.5f, 0.5f}, {0.0f, 1.0f}, {110.0f, 44.0f}, "AUTO", 32.0f);
}

}  // namespace

Settingspage& buildSettingsPage(UiKit& k, SceneObject& parent) {
    SceneObject& page = k.fill("Settingspage", parent);
    page.setOn(false);  // shown by its control; in an arena its enabled hook then pauses the fight
    k.shade(page);
    // Attached while the page is already off, so the enabled hook waits until the page is shown,
    // when the rows below have filled in the face refs.
    Settingspage& settings = page.attach<Settingspage>();
    SceneObject& card = k.node("Card", page, {0.5f, 0.5f}, {0.0f, -14.0f}, {720.0f, 570.0f});
    // Upright the card spans the width already: it grows taller, for rows of thumb-sized controls.
    uiRect(card).placeUpright({0.5f, 0.5f}, {0.0f, -30.0f}, {700.0f, 700.0f});
    card.attach<Cardface>();  // put away while the accessibility card covers it
    keepInside(card);
    k.panel(card, kPanel, 36.0f, 5.0f);
    SceneObject& ribbon = k.node("Ribbon", card, {0.5f, 1.0f}, {0.0f, 32.0f}, {420.0f, 86.0f});
    k.panel(ribbon, kPurple, 28.0f, 5.0f).gloss = 0.3f;
    k.label("Title", ribbon, {0.5f, 0.5f}, {0.0f, 2.0f}, {380.0f, 64.0f}, "SETTINGS", 54.0f);
    // The operation names and the object names are plain strings that the compiler can't check.
    // Keep their spelling exactly as it stands, EnablVibration included, unless the receiving side
    // changes with it.
    switchRow(k, card, settings, "MUSIC", "Enablemusic", -84.0f, settings.Musiconbutton,
              settings.Musicoffbutton, "Musiconbutton", "Musicoffbutton", "music");
    switchRow(k, card, settings, "SOUND", "EnableSound", -176.0f, settings.Soundsonbutton,
              settings.Soundsoffbutton, "Soundsonbutton", "Soundsoffbutton", "sound");
    switchRow(k, card, settings, "VIBRATION", "EnablVibration", -268.0f, settings.Vibrateonbutton,
              settings.Vibrateoffbutton, "Vibrateonbutton", "Vibrateoffbutton", "vibration");
    qualityRow(k, card, -360.0f);
    // How loud the music and the sounds are when they are on.
    buildVolumeControl(k, *card.findChild("MUSICrow"), AudioBus::Music, kPurple, kInk, kGold);
    buildVolumeControl(k, *card.findChild("SOUNDrow"), AudioBus::Effects, kPurple, kInk, kGold);
    // Rate and privacy stand at 116 either side of the card's middle. Their centres are 232 apart
    // and each is 212 wide, which leaves 20 between them; the upright placements keep the same
    // widths and only add height.
    Button& rate = k.button("Ratebutton", card, {0.5f, 0.0f}, {-116.0f, 30.0f}, {212.0f, 76.0f}, kOrange,
                            &settings, "Rateclicked", 26.0f);
    k.picture("Icon", rate.object(), {0.0f, 0.5f}, {14.0f, 0.0f}, {42.0f, 42.0f}, "star", kWhite, 2.0f);
    k.label("Text", rate.object(), {0.0f, 0.5f}, {62.0f, 1.0f}, {136.0f, 50.0f}, "RATE US", 34.0f, kWhite,
            TextAlign::MiddleLeft);
    Button& privacy = k.button("Privacybutton", card, {0.5f, 0.0f}, {116.0f, 30.0f}, {212.0f, 76.0f}, kSky,
                               &settings, "Privatepolicyclicked", 26.0f);
    uiRect(rate.object()).placeUpright({0.5f, 0.0f}, {-116.0f, 26.0f}, {212.0f, 90.0f});
    uiRect(privacy.object()).placeUpright({0.5f, 0.0f}, {116.0f, 26.0f}, {212.0f, 90.0f});
    k.label("Text", privacy.object(), {0.5f, 0.5f}, {0.0f, 1.0f}, {190.0f, 50.0f}, "PRIVACY", 34.0f);
    Button& close = k.button("Closebutton", card, {1.0f, 1.0f}, {24.0f, 24.0f}, {72.0f, 72.0f}, kRed,
                             &settings, "Closebuttonfunc", 36.0f);
    close.backsOut = true;
    // Upright the card's corner is the screen's edge: the close stands above it, inside the width.
    uiRect(close.object()).placeUpright({1.0f, 1.0f}, {0.0f, 96.0f}, {86.0f, 86.0f});
    k.cross(close.object(), 44.0f);
    page.attach<Accessentry>().card = card;
    return settings;
}

}  // namespace kd::content
