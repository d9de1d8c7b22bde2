#include "content/interface/MatchInterface.h"

#include <string>
#include <vector>

#include "content/interface/Bonusbanner.h"
#include "content/interface/Finishclearance.h"
#include "content/interface/Hitnumber.h"
#include "content/interface/HudMotion.h"
#include "content/interface/SettingsCard.h"
#include "content/interface/Skipcard.h"
#include "content/progression/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHitTester.h"
#include "engine/ui/UiPointerRouter.h"
#include "engine/ui/UiRect.h"
#include "game/interface/Interfacelinks.h"
#include "game/interface/Settingspage.h"
#include "game/interface/Tutorial.h"
#include "game/interface/UIcontrol.h"
#include "game/sound/Buttonsoundscript.h"
#include "game/utilities/Disableit.h"

namespace kd::content {

namespace {

// ---- palette
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kInk{0.07f, 0.07f, 0.13f, 1.0f};     // outlines and text edges
const glm::vec4 kPanel{0.11f, 0.13f, 0.25f, 0.94f};  // dark navy panels
const glm::vec4 kPanelLight{0.19f, 0.22f, 0.40f, 1.0f};
const glm::vec4 kTrack{0.04f, 0.05f, 0.10f, 1.0f};
const glm::vec4 kPlayerBlue{0.22f, 0.56f, 1.0f, 1.0f};
const glm::vec4 kRivalRed{0.95f, 0.30f, 0.30f, 1.0f};
const glm::vec4 kGold{1.0f, 0.80f, 0.16f, 1.0f};
const glm::vec4 kGoldDark{0.85f, 0.55f, 0.05f, 1.0f};
const glm::vec4 kGreen{0.30f, 0.80f, 0.33f, 1.0f};
const glm::vec4 kOrange{1.0f, 0.58f, 0.14f, 1.0f};
const glm::vec4 kPink{0.96f, 0.33f, 0.52f, 1.0f};
const glm::vec4 kPurple{0.58f, 0.36f, 0.95f, 1.0f};
const glm::vec4 kSky{0.25f, 0.70f, 0.98f, 1.0f};
const glm::vec4 kGrey{0.50f, 0.52f, 0.58f, 1.0f};
const glm::vec4 kDamageRed{1.0f, 0.26f, 0.22f, 1.0f};
const glm::vec4 kHealGreen{0.45f, 1.0f, 0.45f, 1.0f};

// Whole-screen shade behind pages; it also takes the taps meant for what lies below.
const glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.62f};

// Upright, a result card grows to take the screen's width (600 of 720 units, 690 once scaled).
constexpr float kUprightCardScale = 1.15f;

// The match interface is built with the progression screens' kit (the same panels, pictures,
// labels, buttons, coins and video tags on the interface layer).
using Builder = UiKit;

// One side's health panel: portrait, name, bar with the number on it, and the counters below.
struct HealthPanel {
    SceneObject* setup = nullptr;
    Image* bar = nullptr;
    Image* portrait = nullptr;
    Text* number = nullptr;
    Text* damage = nullptr;
    Text* increase = nullptr;
};

HealthPanel buildHealthPanel(Builder& b, SceneObject& header, bool left) {
    HealthPanel p;
    const float side = left ? 1.0f : -1.0f;
    const glm::vec2 corner{left ? 0.0f : 1.0f, 1.0f};
    const glm::vec2 inner{left ? 0.0f : 1.0f, 0.5f};
    const glm::vec4 accent = left ? kPlayerBlue : kRivalRed;

    SceneObject& setup = b.node(left ? "Playerhealthsetup" : "AIplayerhealthsetup", header, corner,
                                {side * 18.0f, -14.0f}, {470.0f, 116.0f});
    p.setup = &setup;
    // Upright the two panels do not fit side by side: the rival's row comes under the player's.
    uiRect(setup).placeUpright(corner, {side * 14.0f, left ? -12.0f : -140.0f}, {470.0f, 116.0f});
    Image& bg = b.panel(setup, kPanel, 26.0f);
    bg.hitTestable = true;  // the panel is a control surface: a tap on it never kicks

    // Portrait in a ring of the side's colour.
    Image& ring = b.picture("Portraitring", setup, inner, {side * 10.0f, 0.0f}, {104.0f, 104.0f}, "circle",
                            accent, 4.0f);
    Image& back = b.picture("Portraitback", ring.object(), {0.5f, 0.5f}, {0.0f, 0.0f}, {86.0f, 86.0f},
                            "circle", kPanelLight);
    (void)back;
    p.portrait =
        &b.picture(left ? "Playerpicture" : "AIplayerpicture", ring.object(), {0.5f, 0.5f}, {0.0f, -2.0f},
                   {76.0f, 76.0f}, "circle",
                   left ? glm::vec4(0.98f, 0.80f, 0.62f, 1.0f) : glm::vec4(0.86f, 0.64f, 0.48f, 1.0f));
    // A face until the fighter gives the portrait its own picture: eyes and a grin on the disc.
    for (float x : {-13.0f, 13.0f})
        b.picture("Eye", p.portrait->object(), {0.5f, 0.5f}, {x, 8.0f}, {11.0f, 15.0f}, "circle", kInk);
    b.picture("Grin", p.portrait->object(), {0.5f, 0.5f}, {0.0f, -16.0f}, {26.0f, 7.0f}, "", kInk)
        .cornerRadius = 3.5f;
    p.portrait->object().attach<Portraitface>();

    b.label("Name", setup, {left ? 0.0f : 1.0f, 1.0f}, {side * 128.0f, -6.0f}, {200.0f, 30.0f},
            left ? "YOU" : "RIVAL", 26.0f, accent, left ? TextAlign::MiddleLeft : TextAlign::MiddleRight);

    SceneObject& track = b.node("Bartrack", setup, inner, {side * 126.0f, -12.0f}, {326.0f, 46.0f});
    Image& trackImg = b.panel(track, kTrack, 14.0f, 3.0f, false);
    trackImg.outlineColor = kWhite;
    trackImg.hitTestable = false;

    SceneObject& fillObj = b.fill(left ? "Playerhealthbar" : "AIplayerhealthbar", track, 5.0f);
    Image& bar = fillObj.attach<Image>();
    bar.color = kGreen;
    bar.cornerRadius = 9.0f;
    bar.gloss = 0.4f;
    bar.fillMode = FillMode::Horizontal;
    bar.fillOrigin = left ? 0 : 1;  // both bars drain toward the screen's centre line
    bar.hitTestable = false;
    fillObj.attach<Healthbarcolour>();
    p.bar = &bar;

    p.number = &b.label(left ? "Playerhealthtext" : "AIplayerheathtext", track, {0.5f, 0.5f}, {0.0f, 1.0f},
                        {300.0f, 40.0f}, "100", 32.0f);

    // The counters hang just under the panel.
    p.damage = &b.label(left ? "Playerdamagetext" : "AIplayerdamagetext", setup, {left ? 1.0f : 0.0f, 0.0f},
                        {-side * 20.0f, -46.0f}, {170.0f, 60.0f}, "-0", 50.0f, kDamageRed,
                        left ? TextAlign::MiddleRight : TextAlign::MiddleLeft, 4.0f);
    // The counter counts down for a second, then gets out of the way.
    // Gone as the count reaches 0 (it counts down over one second).
    p.damage->object().attach<Disableit>().Timedelay = 1.05f;
    // Upright the player's counters hang left, below the rival's row, which lies under its panel.
    if (left) uiRect(p.damage->object()).placeUpright({0.0f, 0.0f}, {10.0f, -160.0f}, {170.0f, 60.0f});
    p.damage->object().setOn(false);

    if (left) {
        p.increase = &b.label("Playerhealthbarincreasetext", setup, {0.0f, 0.0f}, {130.0f, -46.0f},
                              {170.0f, 60.0f}, " + 25", 46.0f, kHealGreen, TextAlign::MiddleLeft, 4.0f);
        uiRect(p.increase->object()).placeUpright({0.0f, 0.0f}, {10.0f, -220.0f}, {170.0f, 60.0f});
        // Below the level and the coins, which come under the rival's row with the larger text.
        uiRect(p.increase->object()).placeLargerUpright({0.0f, 0.0f}, {10.0f, -290.0f}, {170.0f, 60.0f});
        p.increase->object().setOn(false);
    }
    return p;
}

// One upgrade button with its caption, level and two faces.
struct UpgradeButton {
    SceneObject* root = nullptr;
    Button* button = nullptr;
    Text* level = nullptr;
    Text* price = nullptr;
    SceneObject* priceFace = nullptr;
    SceneObject* videoFace = nullptr;
};

UpgradeButton buildUpgradeButton(Builder& b, SceneObject& parent, UIcontrol& ui, bool health,
                                 glm::vec2 offset) {
    UpgradeButton u;
    const std::string stem = health ? "health" : "power";
    Button& btn = b.button(health ? "Increasehealthbutton" : "Increasepowerbutton", parent, {0.0f, 0.5f},
                           offset, {236.0f, 122.0f}, health ? glm::vec4(0.92f, 0.26f, 0.38f, 1.0f) : kOrange,
                           &ui, health ? "Increasehealthbuttonfunc" : "Increasepowerbuttonfunc", 26.0f);
    SceneObject& o = btn.object();
    u.root = &o;
    u.button = &btn;

    // Icon on a light disc.
    Image& disc = b.picture("Icondisc", o, {0.0f, 1.0f}, {10.0f, -10.0f}, {64.0f, 64.0f}, "circle",
                            {1.0f, 1.0f, 1.0f, 0.92f}, 2.5f);
    b.picture("Icon", disc.object(), {0.5f, 0.5f}, {0.0f, 0.0f}, {42.0f, 42.0f}, health ? "heart" : "bolt",
              health ? kDamageRed : kOrange, 2.0f);

    b.label("Caption", o, {0.0f, 1.0f}, {82.0f, -8.0f}, {146.0f, 36.0f}, health ? "HEALTH" : "POWER", 32.0f,
            kWhite, TextAlign::MiddleLeft);
    b.label("Gain", o, {0.0f, 1.0f}, {82.0f, -42.0f}, {70.0f, 28.0f}, health ? "+25" : "+10", 26.0f,
            {1.0f, 0.95f, 0.6f, 1.0f}, TextAlign::MiddleLeft);
    // Level badge: "LV" and the number the caption refresh writes.
    SceneObject& badge = b.node("Levelbadge", o, {1.0f, 1.0f}, {-10.0f, -42.0f}, {76.0f, 30.0f});
    uiRect(badge).scaleUpright(1.15f);  // its small print stays readable on a phone
    Image& badgeImg = b.panel(badge, {0.0f, 0.0f, 0.0f, 0.35f}, 12.0f, 0.0f, false);
    badgeImg.hitTestable = false;
    b.label("Lv", badge, {0.0f, 0.5f}, {6.0f, 0.0f}, {30.0f, 26.0f}, "LV", 24.0f, kWhite,
            TextAlign::MiddleLeft, 2.0f);
    u.level = &b.label(health ? "Playerhealthleveltext" : "PlayerPowerleveltext", badge, {1.0f, 0.5f},
                       {-6.0f, 0.0f}, {38.0f, 26.0f}, "1", 24.0f, kWhite, TextAlign::MiddleRight, 2.0f);

    // Bottom strip: the price in coins, or the watch-a-video face.
    SceneObject& strip = b.node("Facestrip", o, {0.5f, 0.0f}, {0.0f, 8.0f}, {216.0f, 42.0f});
    Image& stripImg = b.panel(strip, {0.0f, 0.0f, 0.0f, 0.30f}, 16.0f, 0.0f, false);
    stripImg.hitTestable = false;

    SceneObject& priceFace = b.fill(health ? "Playerhealthpricesetup" : "Playerpowerpricesetup", strip);
    b.coin("Coin", priceFace, {0.5f, 0.5f}, {-46.0f, 0.0f}, 32.0f);
    u.price = &b.label(health ? "PlayerHelathprictext" : "PlayerPowerpricetext", priceFace, {0.5f, 0.5f},
                       {22.0f, 1.0f}, {110.0f, 36.0f}, "50", 30.0f, kGold, TextAlign::MiddleLeft);
    u.priceFace = &priceFace;

    SceneObject& videoFace =
        b.fill(health ? "Playerhealthwatchvideosetup" : "Playerpowerwatchvideosetup", strip);
    b.videoTag("Video", videoFace, {0.5f, 0.5f}, {-52.0f, 0.0f}, {50.0f, 32.0f});
    b.label("Free", videoFace, {0.5f, 0.5f}, {24.0f, 1.0f}, {110.0f, 36.0f}, "FREE", 30.0f, kWhite,
            TextAlign::MiddleLeft);
    u.videoFace = &videoFace;
    videoFace.setOn(false);
    (void)stem;
    return u;
}

// A boost button: round, an icon, a caption and the video tag in its corner.
SceneObject& buildBoostButton(Builder& b, SceneObject& parent, UIcontrol& ui, bool attack, glm::vec2 offset) {
    Button& btn = b.button(attack ? "Powerattackbutton" : "Powerdefensebutton", parent, {1.0f, 0.0f}, offset,
                           {150.0f, 150.0f}, attack ? kOrange : kSky, &ui,
                           attack ? "Enablepowerattack" : "Enablepowerdefense", 75.0f);
    SceneObject& o = btn.object();
    b.picture("Icon", o, {0.5f, 0.5f}, {0.0f, 16.0f}, {70.0f, 70.0f}, attack ? "bolt" : "shield", kWhite,
              3.0f);
    b.label("Caption", o, {0.5f, 0.0f}, {0.0f, 22.0f}, {128.0f, 32.0f}, attack ? "POWER KICK" : "DEFENCE",
            26.0f);
    b.videoTag("Video", o, {1.0f, 1.0f}, {4.0f, 4.0f}, {52.0f, 34.0f});
    o.setOn(false);
    return o;
}

// A result page: shade, panel, ribbon title and a picture.
SceneObject& buildResultPage(Builder& b, SceneObject& root, const std::string& name, const std::string& title,
                             glm::vec4 ribbon, Image** pictureOut, const std::string& pic,
                             glm::vec4 picColour) {
    SceneObject& page = b.fill(name, root);
    Image& shade = page.attach<Image>();
    shade.color = kShade;
    SceneObject& card = b.node("Card", page, {0.5f, 0.5f}, {0.0f, -10.0f}, {600.0f, 450.0f});
    uiRect(card).scaleUpright(kUprightCardScale);  // upright the card takes the screen's width
    b.panel(card, kPanel, 36.0f, 5.0f);
    SceneObject& band = b.node("Ribbon", card, {0.5f, 1.0f}, {0.0f, 34.0f}, {520.0f, 92.0f});
    Image& bandImg = b.panel(band, ribbon, 30.0f, 5.0f);
    bandImg.gloss = 0.3f;
    b.label("Title", band, {0.5f, 0.5f}, {0.0f, 2.0f}, {480.0f, 70.0f}, title, 56.0f);
    Image& glow = b.picture("Glow", card, {0.5f, 0.5f}, {0.0f, 60.0f}, {210.0f, 210.0f}, "star",
                            {1.0f, 1.0f, 1.0f, 0.12f});
    (void)glow;
    *pictureOut =
        &b.picture("Picture", card, {0.5f, 0.5f}, {0.0f, 60.0f}, {150.0f, 150.0f}, pic, picColour, 4.0f);
    page.setOn(false);
    return page;
}

// The header: both health panels, the level and the coin balance.
void buildHeader(Builder& b, SceneObject& root, UIcontrol& ui) {
    SceneObject& header = b.fill("Header", root);
    ui.Header = &header;
    root.attach<Finishclearance>().header = &header;
    HealthPanel mine = buildHealthPanel(b, header, true);
    HealthPanel rival = buildHealthPanel(b, header, false);
    ui.Playerhealthsetup = mine.setup;
    ui.AIplayerhealthsetup = rival.setup;
    ui.Playerhealthbar = mine.bar;
    ui.AIplayerhealthbar = rival.bar;
    ui.Playerpicture = mine.portrait;
    ui.AIplayerpicture = rival.portrait;
    ui.Playerhealthtext = mine.number;
    ui.AIplayerheathtext = rival.number;
    ui.Playerdamagetext = mine.damage;
    ui.AIplayerdamagetext = rival.damage;
    // The damage counters stand at the hit, on the whole window (not on the panels, which slide).
    for (Text* counter : {mine.damage, rival.damage}) {
        SceneObject& o = counter->object();
        o.setParent(&root, false);
        uiRect(o).place({0.0f, 0.0f}, {0.0f, 0.0f}, {170.0f, 60.0f});
        uiRect(o).origin = {0.5f, 0.5f};  // centred on its place
        counter->alignment = TextAlign::MiddleCenter;
        o.attach<Hitnumber>().onPlayer = counter == mine.damage;
    }
    ui.Playerhealthbarincreasetext = mine.increase;

    SceneObject& levelPill = b.node("Levelpill", header, {0.5f, 1.0f}, {0.0f, -14.0f}, {220.0f, 60.0f});
    uiRect(levelPill).placeUpright({1.0f, 1.0f}, {-14.0f, -38.0f}, {200.0f, 60.0f});
    // With the larger text the two panels take the header's width (wide) or the player's row
    // (upright): the level and the coins go in a row of their own below them.
    uiRect(levelPill).placeLarger({0.5f, 1.0f}, {-100.0f, -138.0f}, {220.0f, 60.0f});
    uiRect(levelPill).placeLargerUpright({1.0f, 1.0f}, {-14.0f, -268.0f}, {200.0f, 60.0f});
    Image& levelImg = b.panel(levelPill, kPurple, 30.0f);
    levelImg.gloss = 0.3f;
    ui.Levelnumbertext =
        &b.label("Levelnumbertext", levelPill, {0.5f, 0.5f}, {0.0f, 1.0f}, {196.0f, 48.0f}, "LEVEL 1", 38.0f);

    // A bonus level says so: a star on the level pill, and a banner as the HUD comes in.
    SceneObject& bonusTag = b.node("Bonustag", levelPill, {0.0f, 0.5f}, {-18.0f, 0.0f}, {50.0f, 50.0f});
    b.picture("Star", bonusTag, {0.5f, 0.5f}, {0.0f, 0.0f}, {50.0f, 50.0f}, "star", kGold, 3.0f);
    bonusTag.setOn(false);
    SceneObject& bonusBanner = b.node("Bonusbanner", header, {0.5f, 1.0f}, {0.0f, -150.0f}, {560.0f, 116.0f});
    uiRect(bonusBanner).placeUpright({0.5f, 1.0f}, {0.0f, -300.0f}, {560.0f, 116.0f});
    b.panel(bonusBanner, kGold, 30.0f, 5.0f).gloss = 0.3f;
    b.label("Title", bonusBanner, {0.5f, 1.0f}, {0.0f, -8.0f}, {520.0f, 60.0f}, "BONUS LEVEL!", 54.0f);
    Text& bonusBudget = b.label("Budget", bonusBanner, {0.5f, 0.0f}, {0.0f, 10.0f}, {520.0f, 40.0f}, "",
                                30.0f, kInk, TextAlign::MiddleCenter, 0.0f);
    bonusBanner.setOn(false);
    Bonusbanner& bonus = root.attach<Bonusbanner>();
    bonus.ui = &ui;
    bonus.banner = &bonusBanner;
    bonus.budget = &bonusBudget;
    bonus.tag = &bonusTag;

    SceneObject& coinPill = b.node("Coinpill", header, {0.5f, 1.0f}, {0.0f, -84.0f}, {180.0f, 48.0f});
    uiRect(coinPill).placeUpright({0.0f, 1.0f}, {14.0f, -154.0f}, {180.0f, 48.0f});
    uiRect(coinPill).placeLarger({0.5f, 1.0f}, {130.0f, -144.0f}, {180.0f, 48.0f});
    uiRect(coinPill).placeLargerUpright({0.0f, 1.0f}, {14.0f, -274.0f}, {180.0f, 48.0f});
    b.panel(coinPill, kPanel, 24.0f, 3.0f);
    b.coin("Coin", coinPill, {0.0f, 0.5f}, {6.0f, 0.0f}, 40.0f);
    ui.Coinstext = &b.label("Coinstext", coinPill, {1.0f, 0.5f}, {-14.0f, 1.0f}, {118.0f, 40.0f}, "0", 32.0f,
                            kGold, TextAlign::MiddleRight);
}

// The footer: the pause control and the tap hint.
void buildFooter(Builder& b, SceneObject& root, UIcontrol& ui) {
    SceneObject& footer = b.fill("Footer", root);
    ui.Footer = &footer;
    Button& settingsButton = b.button("Settingsbutton", footer, {0.0f, 0.0f}, {18.0f, 18.0f}, {84.0f, 84.0f},
                                      kPanelLight, &ui, "Showsettingspage", 42.0f);
    // Esc and a controller's B pause the fight through it, as a tap on it does.
    settingsButton.backsOut = true;
    // Pause bars: opening the settings pauses the fight.
    b.picture("Bar1", settingsButton.object(), {0.5f, 0.5f}, {-11.0f, 0.0f}, {14.0f, 40.0f}, "", kWhite)
        .cornerRadius = 4.0f;
    b.picture("Bar2", settingsButton.object(), {0.5f, 0.5f}, {11.0f, 0.0f}, {14.0f, 40.0f}, "", kWhite)
        .cornerRadius = 4.0f;

    SceneObject& tapHint = b.node("Taptokickobj", footer, {0.5f, 0.0f}, {0.0f, 26.0f}, {460.0f, 76.0f});
    b.label("Text", tapHint, {0.5f, 0.5f}, {0.0f, 0.0f}, {440.0f, 70.0f}, "TAP TO KICK!", 58.0f, kGold,
            TextAlign::MiddleCenter, 5.0f);
    // Upright left of the meter's words; with the larger text above the boosts and the meter's
    // words (wide), and upright at its normal size in the room left of the meter.
    uiRect(tapHint).placeUpright({0.5f, 0.0f}, {-60.0f, 424.0f}, {460.0f, 76.0f});
    uiRect(tapHint).placeLarger({0.5f, 0.0f}, {0.0f, 250.0f}, {460.0f, 76.0f});
    uiRect(tapHint).placeLargerUpright({0.0f, 0.0f}, {14.0f, 424.0f}, {460.0f, 76.0f}, 0.8f);
    tapHint.attach<Pulse>();
    tapHint.setOn(false);
    ui.Taptokickobj = &tapHint;
}

// The right panel: the two boosts.
void buildBoosts(Builder& b, SceneObject& root, UIcontrol& ui) {
    SceneObject& rightSet = b.fill("Rightset", root);
    ui.Rightset = &rightSet;
    ui.Powerattackbutton = &buildBoostButton(b, rightSet, ui, true, {-20.0f, 20.0f});
    ui.Powerdefensebutton = &buildBoostButton(b, rightSet, ui, false, {-188.0f, 20.0f});
    // With the larger text the meter reaches down to the bottom: the boosts go left of it.
    uiRect(*ui.Powerattackbutton).placeLarger({1.0f, 0.0f}, {-196.0f, 20.0f}, {150.0f, 150.0f});
    uiRect(*ui.Powerdefensebutton).placeLarger({1.0f, 0.0f}, {-364.0f, 20.0f}, {150.0f, 150.0f});
}

// The bonus level's kick strip.
void buildBonusStrip(Builder& b, SceneObject& root, UIcontrol& ui) {
    // Waits below the screen; it rises to world height 0 (its place) when the first kick is taken.
    SceneObject& strip = b.node("Bounsulevelstrip", root, {0.5f, 0.0f}, {0.0f, 0.0f}, {360.0f, 112.0f});
    strip.transform().setPositionInParent({0.0f, -220.0f, 0.0f});
    // Upright it rises above the bottom rows of controls (its slide is the same).
    uiRect(strip).placeUpright({0.5f, 0.0f}, {0.0f, -220.0f + 506.0f}, {360.0f, 112.0f});
    SceneObject& stripCard = b.node("Card", strip, {0.5f, 0.5f}, {0.0f, 0.0f}, {360.0f, 88.0f});
    b.panel(stripCard, kPanel, 30.0f);
    b.label("Kicks", stripCard, {0.0f, 0.5f}, {18.0f, 1.0f}, {110.0f, 44.0f}, "KICKS", 32.0f, kGold,
            TextAlign::MiddleLeft);
    for (int i = 0; i < 3; ++i) {
        Image& disc = b.picture("Kickslot" + std::to_string(i + 1), stripCard, {0.0f, 0.5f},
                                {136.0f + 70.0f * static_cast<float>(i), 0.0f}, {62.0f, 62.0f}, "circle",
                                kOrange, 3.0f);
        Image& icon = b.picture("Kickicon", disc.object(), {0.5f, 0.5f}, {0.0f, 0.0f}, {44.0f, 44.0f}, "star",
                                kWhite, 2.0f);
        ui.Availablekickimgs.push_back(&icon);
    }
    strip.setOn(false);
    ui.Bounsulevelstrip = &strip;
}

// What the tutorial points at: the two upgrade buttons, its hints and its overlay.
struct Lessons {
    UpgradeButton health, power;
    SceneObject* healthHint = nullptr;
    SceneObject* powerHint = nullptr;
    SceneObject* overlay = nullptr;
};

// The left panel: the upgrade page's control, the two upgrades and the tutorial's pointers.
Lessons buildUpgrades(Builder& b, SceneObject& root, UIcontrol& ui) {
    // Last of the bands: the tutorial's overlay lies in it just below the upgrade buttons, so it
    // darkens everything drawn before it and leaves the buttons drawn after it bright and pressable.
    SceneObject& leftSet = b.fill("Leftset", root);
    uiRect(leftSet).toScreenEdges = true;  // the lessons' overlay darkens the whole screen
    ui.Leftset = &leftSet;
    // The upgrade-page control lies under the overlay: a lesson leaves only the taught button bright.
    Button& upgrade = b.button("Upgradebutton", leftSet, {0.0f, 0.5f}, {18.0f, -172.0f}, {236.0f, 66.0f},
                               kPurple, &ui, "Showupgradepage", 24.0f);
    // Upright the column becomes rows along the bottom, under the fighters rather than over the
    // player's: the two upgrades above the pause row, this one above them.
    uiRect(upgrade.object()).placeUpright({0.0f, 0.0f}, {18.0f, 322.0f}, {236.0f, 84.0f});
    // With the larger text the column has no room for it: it goes beside the pause control.
    uiRect(upgrade.object()).placeLarger({0.0f, 0.0f}, {114.0f, 18.0f}, {236.0f, 66.0f});
    // An upward chevron: "level up". Centred on its middle so the quarter turn keeps it in place.
    b.picture("Icon", upgrade.object(), {0.5f, 0.5f}, {-118.0f + 36.0f, 0.0f}, {40.0f, 40.0f}, "chevron",
              kGold, 2.0f)
        .object()
        .transform()
        .setAnglesInParent({0.0f, 0.0f, 90.0f});
    b.label("Text", upgrade.object(), {0.0f, 0.5f}, {62.0f, 1.0f}, {160.0f, 44.0f}, "UPGRADES", 32.0f, kWhite,
            TextAlign::MiddleLeft);
    upgrade.object().setOn(false);
    ui.Upgradebutton = &upgrade.object();
    SceneObject& overlay = b.fill("Blackimg", leftSet);
    overlay.attach<Image>().color = {0.0f, 0.0f, 0.0f, 0.72f};
    overlay.setOn(false);

    UpgradeButton health = buildUpgradeButton(b, leftSet, ui, true, {18.0f, 78.0f});
    UpgradeButton power = buildUpgradeButton(b, leftSet, ui, false, {18.0f, -60.0f});
    uiRect(*health.root).placeUpright({0.0f, 0.0f}, {18.0f, 186.0f}, {236.0f, 122.0f});
    uiRect(*power.root).placeUpright({0.0f, 0.0f}, {268.0f, 186.0f}, {236.0f, 122.0f});
    ui.Increasehealthbutton = health.root;
    ui.Increasepowerbutton = power.root;
    ui.Playerhealthleveltext = health.level;
    ui.PlayerPowerleveltext = power.level;
    ui.PlayerHelathprictext = health.price;
    ui.PlayerPowerpricetext = power.price;
    ui.Playerhealthpricesetup = health.priceFace;
    ui.Playerhealthwatchvideosetup = health.videoFace;
    ui.Playerpowerpricesetup = power.priceFace;
    ui.Playerpowerwatchvideosetup = power.videoFace;
    health.root->setOn(false);
    power.root->setOn(false);

    // The tutorial's pointers: an arrow beside the taught button nudging toward it, and a line of
    // text in the other button's place (hidden during the lesson), so the words stay in the
    // buttons' column, clear of the fighter however narrow the window.
    // Upright the set spans the row of the two buttons: the arrow right of the taught one, the
    // words right of the arrow (health) or in the other button's place (power).
    auto hint = [&](const std::string& name, float buttonY, float textY, const std::string& text,
                    float uprightArrowX, float uprightTextX) -> SceneObject& {
        SceneObject& set = b.node(name, leftSet, {0.0f, 0.5f}, {18.0f, 0.0f}, {330.0f, 300.0f});
        uiRect(set).placeUpright({0.0f, 0.0f}, {18.0f, 186.0f}, {570.0f, 236.0f});
        // Centred on its own middle, so the half turn that makes it point left keeps it in place.
        SceneObject& arrow = b.node("Arrow", set, {0.5f, 0.5f}, {-165.0f + 288.0f, buttonY}, {84.0f, 84.0f});
        // Its pivot stays in its middle upright too, for the same half turn.
        UiRect& arrowRect = uiRect(arrow);
        arrowRect.upright = Placement{{0.0f, 0.0f},
                                      {0.0f, 0.0f},
                                      {0.5f, 0.5f},
                                      {84.0f, 84.0f},
                                      glm::vec2(uprightArrowX + 42.0f, 61.0f) - arrowRect.anchoredPosition()};
        // With the larger text the row is as wide as the screen: the arrow a little smaller, kept in.
        arrowRect.largerUpright = *arrowRect.upright;
        arrowRect.largerUpright->shift.x -= 10.0f;
        arrowRect.largerUpright->scale = 0.8f;
        Image& a = arrow.attach<Image>();
        a.picture = "chevron";
        a.color = kGold;
        a.outlineWidth = 4.0f;
        a.outlineColor = kInk;
        a.hitTestable = false;
        arrow.transform().setAnglesInParent({0.0f, 0.0f, 180.0f});  // pointing left, at the button
        arrow.attach<Nudge>().direction = {-16.0f, 0.0f};
        Text& words = b.label("Text", set, {0.0f, 0.5f}, {0.0f, textY}, {236.0f, 100.0f}, text, 34.0f, kWhite,
                              TextAlign::MiddleCenter, 4.0f);
        words.wrap = true;
        uiRect(words.object()).placeUpright({0.0f, 0.0f}, {uprightTextX, 11.0f}, {236.0f, 100.0f});
        // Beside the smaller arrow, a little smaller too, inside the screen's width.
        uiRect(words.object())
            .placeLargerUpright({0.0f, 0.0f}, {uprightTextX > 0.0f ? uprightTextX - 8.0f : 0.0f, 11.0f},
                                {236.0f, 100.0f}, 0.9f);
        set.setOn(false);
        return set;
    };
    SceneObject& healthHint =
        hint("Healthupgradeset", 78.0f, -60.0f, "TAP TO GET\nMORE HEALTH!", 240.0f, 334.0f);
    SceneObject& powerHint = hint("Powerupgradeset", -60.0f, 78.0f, "TAP TO KICK\nHARDER!", 490.0f, 0.0f);
    return {health, power, &healthHint, &powerHint, &overlay};
}

// The knock-out banner.
void buildKnockoutBanner(Builder& b, SceneObject& root, UIcontrol& ui) {
    // Up in the band the HUD has left, so the winner celebrating below it stays in view.
    SceneObject& ko = b.node("KOset", root, {0.5f, 1.0f}, {0.0f, -12.0f}, {260.0f, 190.0f});
    // A ten-pointed comic burst: two stars a tenth of a turn apart, a hotter one inside.
    for (float turn : {0.0f, 36.0f}) {
        Image& ray =
            b.picture("Burst", ko, {0.5f, 0.5f}, {0.0f, 0.0f}, {190.0f, 190.0f}, "star", kGold, 4.0f);
        ray.object().transform().setAnglesInParent({0.0f, 0.0f, turn});
        ray.object().attach<Pulse>().amount = 0.04f;
    }
    b.picture("Burstcore", ko, {0.5f, 0.5f}, {0.0f, 0.0f}, {128.0f, 128.0f}, "star", kOrange)
        .object()
        .transform()
        .setAnglesInParent({0.0f, 0.0f, 18.0f});
    b.label("KO", ko, {0.5f, 0.5f}, {0.0f, 0.0f}, {250.0f, 90.0f}, "K.O.!", 70.0f, kDamageRed,
            TextAlign::MiddleCenter, 6.0f)
        .outlineColor = kWhite;
    ko.setOn(false);
    ui.KOset = &ko;
}

// The confetti of a won match.
void buildCelebration(Builder& b, SceneObject& root, UIcontrol& ui) {
    SceneObject& confetti = b.fill("Paperblast", root);
    uiRect(confetti).toScreenEdges = true;
    {
        const glm::vec4 colours[] = {kGold, kPink, kSky, kGreen, kOrange, kPurple, kWhite};
        for (int i = 0; i < 70; ++i) {
            const float x = -620.0f + static_cast<float>((i * 181) % 1240);
            SceneObject& piece = b.node("Paper", confetti, {0.5f, 0.5f}, {x, 0.0f},
                                        {i % 3 == 0 ? 22.0f : 14.0f, i % 3 == 0 ? 12.0f : 26.0f});
            Image& img = piece.attach<Image>();
            img.color = colours[i % 7];
            img.cornerRadius = 3.0f;
            img.hitTestable = false;
        }
        confetti.attach<Confetti>();
    }
    confetti.setOn(false);
    ui.Paperblast = &confetti;
}

// The level-complete and level-fail cards and the skip control.
void buildResultScreens(Builder& b, SceneObject& root, UIcontrol& ui) {
    Image* lcPicture = nullptr;
    SceneObject& lc = buildResultPage(b, root, "Lcset", "LEVEL COMPLETE!", kGreen, &lcPicture, "star", kGold);
    SceneObject& lcCard = *lc.findChild("Card");
    b.label("Cheer", lcCard, {0.5f, 0.5f}, {0.0f, -70.0f}, {520.0f, 50.0f}, "GREAT FIGHT!", 40.0f, kGold);
    Button& next = b.button("Nextbutton", lcCard, {0.5f, 0.0f}, {120.0f, 34.0f}, {220.0f, 84.0f}, kGreen, &ui,
                            "Bonuslevelnextclicked", 30.0f);
    b.label("Text", next.object(), {0.5f, 0.5f}, {0.0f, 1.0f}, {190.0f, 60.0f}, "NEXT", 46.0f);
    Button& retryLc = b.button("Retrybutton", lcCard, {0.5f, 0.0f}, {-120.0f, 34.0f}, {220.0f, 84.0f}, kSky,
                               &ui, "Retrybuttonclicked", 30.0f);
    b.label("Text", retryLc.object(), {0.5f, 0.5f}, {0.0f, 1.0f}, {190.0f, 60.0f}, "RETRY", 46.0f);
    ui.Lcset = &lc;
    ui.Lcrandomimg = lcPicture;
    ui.Allrandomlcimgs = {"star", "heart", "bolt", "shield"};

    Image* lfPicture = nullptr;
    SceneObject& lf =
        buildResultPage(b, root, "Lfset", "LEVEL FAILED", kRivalRed, &lfPicture, "heart", kGrey);
    SceneObject& lfCard = *lf.findChild("Card");
    b.label("Cheer", lfCard, {0.5f, 0.5f}, {0.0f, -70.0f}, {520.0f, 50.0f}, "DON'T GIVE UP!", 40.0f, kWhite);
    Button& retryLf = b.button("Retrybutton", lfCard, {0.5f, 0.0f}, {-120.0f, 34.0f}, {220.0f, 84.0f}, kSky,
                               &ui, "Retrybuttonclicked", 30.0f);
    b.label("Text", retryLf.object(), {0.5f, 0.5f}, {0.0f, 1.0f}, {190.0f, 60.0f}, "RETRY", 46.0f);
    ui.Lfset = &lf;

    // The skip's own panel, for the seconds between a bonus level's last kick and the fail card:
    // at the bottom, where the kick strip was, saying why the level ended.
    SceneObject& outOfKicks = b.node("Outofkicks", root, {0.5f, 0.0f}, {0.0f, 22.0f}, {600.0f, 110.0f});
    uiRect(outOfKicks).placeUpright({0.5f, 0.0f}, {0.0f, 290.0f}, {600.0f, 110.0f});
    b.panel(outOfKicks, kPanel, 30.0f, 5.0f).hitTestable = true;  // a tap on it never reaches the arena
    b.label("Title", outOfKicks, {0.0f, 0.5f}, {24.0f, 1.0f}, {330.0f, 64.0f}, "OUT OF KICKS!", 44.0f, kGold,
            TextAlign::MiddleLeft);
    outOfKicks.setOn(false);

    // Offered at the end of a bonus level, and on the fail screen of every fifth level; after the
    // fail screen in drawing order so it sits on top of it, level with its retry button.
    const glm::vec2 skipSize{220.0f, 84.0f};
    Skipcard::Place onCard{{0.5f, 0.5f},
                           {120.0f, -159.0f},
                           {0.5f, 0.5f},
                           // Upright the fail page grows about the screen's middle: the skip keeps to
                           // its retry's row.
                           glm::vec2(120.0f, -159.0f) * kUprightCardScale,
                           kUprightCardScale};
    Button& skip = b.button("Bonuslevelnextbutton", root, onCard.anchor, onCard.offset, skipSize, kGreen, &ui,
                            "Bonuslevelnextclicked", 30.0f);
    uiRect(skip.object())
        .placeUpright(onCard.uprightAnchor, onCard.uprightOffset, skipSize, onCard.uprightScale);
    b.label("Text", skip.object(), {0.5f, 0.5f}, {0.0f, 1.0f}, {190.0f, 60.0f}, "SKIP LEVEL", 40.0f);
    skip.object().setOn(false);
    ui.Bonuslevelnextbutton = &skip.object();
    retryLf.object().attach<Sharerow>().partner = &skip.object();
    Skipcard& places = root.attach<Skipcard>();
    places.ui = &ui;
    places.panel = &outOfKicks;
    places.size = skipSize;
    places.onCard = onCard;
    // On the panel's right end; in a resumed fight beside the pause control.
    places.onPanel = {{0.5f, 0.0f}, {176.0f, 35.0f}, {0.5f, 0.0f}, {176.0f, 303.0f}, 1.0f};
    places.inCorner = {{0.0f, 0.0f}, {120.0f, 18.0f}, {0.0f, 0.0f}, {120.0f, 18.0f}, 1.0f};
}

// The settings page: the shared settings card.
Settingspage& buildSettings(Builder& b, SceneObject& root, UIcontrol& ui) {
    Settingspage& settings = buildSettingsPage(b, root);
    ui.Settingspageobj = &settings.object();
    return settings;
}

// The loading screen.
void buildLoadingScreen(Builder& b, SceneObject& root, UIcontrol& ui) {
    SceneObject& loading = b.fill("Loadingset", root);
    uiRect(loading).toScreenEdges = true;
    loading.attach<Image>().color = {0.07f, 0.08f, 0.16f, 1.0f};
    b.label("Text", loading, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 90.0f}, "LOADING...", 64.0f, kWhite);
    loading.setOn(false);
    ui.Loadingset = &loading;
}

}  // namespace

MatchInterface buildMatchInterface(Engine& e) {
    Builder b(e);
    MatchInterface out;

    // The camera that renders the interface (the kick meter's canvas takes it).
    SceneObject& camObj = e.createObject("UIcamera");
    camObj.setLayer(kInterfaceLayer);
    Camera& uiCamera = camObj.attach<Camera>();
    uiCamera.clear = CameraBackdrop::OverEarlier;
    uiCamera.layerMask = 1u << kInterfaceLayer;
    uiCamera.depth = 10.0f;

    SceneObject& root = e.createObject("Matchinterface");
    root.setLayer(kInterfaceLayer);
    uiRect(root).stretch();
    Canvas& canvas = root.attach<Canvas>();
    canvas.sortOrder = kInterfaceSortOrder;
    canvas.camera = &uiCamera;
    root.attach<CanvasFit>().uprightResolution = kUprightReference;
    out.hitTester = &root.attach<UiHitTester>();
    UIcontrol& ui = root.attach<UIcontrol>();
    out.ui = &ui;
    ui.UIcamera = &uiCamera;

    // The flash of a hit, under everything else: the fight blinks, the HUD stays as it is.
    SceneObject& flashObj = b.fill("Hitflash", root);
    Image& flash = flashObj.attach<Image>();
    flash.color = {1.0f, 0.97f, 0.88f, 0.0f};
    flash.hitTestable = false;
    out.flash = &flash;

    // In drawing order: each band is drawn over the ones before it.
    buildHeader(b, root, ui);
    buildFooter(b, root, ui);
    buildBoosts(b, root, ui);
    buildBonusStrip(b, root, ui);
    const Lessons lessons = buildUpgrades(b, root, ui);
    buildKnockoutBanner(b, root, ui);
    buildCelebration(b, root, ui);
    buildResultScreens(b, root, ui);
    out.settings = &buildSettings(b, root, ui);
    buildLoadingScreen(b, root, ui);

    // ---------------------------------------------------------------- tutorial
    SceneObject& tutorialObj = e.createObject("Tutorial", &root);
    tutorialObj.setLayer(kInterfaceLayer);
    Tutorial& tutorial = tutorialObj.attach<Tutorial>();
    tutorial.Helathupgradebutton = lessons.health.button;
    tutorial.Powerupgradebutton = lessons.power.button;
    tutorial.Healthupgradeset = lessons.healthHint;
    tutorial.Powerupgradeset = lessons.powerHint;
    tutorial.Blackimg = lessons.overlay;
    out.tutorial = &tutorial;

    // The scene's event system: it delivers the pointer to these controls (one per scene, or a
    // press would be delivered twice).
    out.events = &e.createObject("UiPointerRouter").attach<UiPointerRouter>();
    return out;
}

void installDirectSceneLoader() {
    Interfacelinks::startLoader = [](SceneObject& loadingset, const std::string& scene) {
        Engine& engine = loadingset.engine();
        if (engine.scenes().indexOf(scene) < 0) return false;
        loadingset.setOn(true);
        engine.changeScene(scene);
        return true;
    };
}

}  // namespace kd::content
