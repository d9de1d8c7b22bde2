#include "content/start/StartScenes.h"
#include "game/services/ServiceSettings.h"

#include <string>

#include "content/data/GameData.h"
#include "content/interface/SettingsCard.h"
#include "content/progression/Loadingreveal.h"
#include "content/progression/ScreenDetails.h"
#include "content/roster/RosterScreen.h"
#include "content/sound/SoundTemplates.h"
#include "content/start/AdPanels.h"
#include "content/start/MenuStage.h"
#include "content/start/StartBuilder.h"
#include "engine/render/Camera.h"
#include "engine/services/OutsideServices.h"
#include "engine/ui/BackShield.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiPointerRouter.h"
#include "game/interface/Settingspage.h"
#include "game/progression/Characterscontainer.h"
#include "game/progression/Database.h"
#include "game/progression/Dummylevelselection.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsInit.h"
#include "game/services/NotificationManager.h"
#include "game/services/PersistentObject.h"
#include "game/services/PromoApp.h"
#include "game/services/ShowRewardedAdButton.h"
#include "game/services/XMLMenu.h"

namespace kd::content {

namespace {

using start::Builder;
namespace palette = start::palette;

void backdrop(Engine& e, glm::vec4 colour) {
    SceneObject& cam = e.createObject("Camera");
    Camera& c = cam.attach<Camera>();
    c.clear = CameraBackdrop::PlainColor;
    c.backgroundColor = colour;
    c.taggedMain = true;
    e.createObject("UiPointerRouter").attach<UiPointerRouter>();
}

SceneObject& canvas(Builder& b, const std::string& name, int order) {
    SceneObject& root = b.fill(name, nullptr);
    root.attach<Canvas>().sortOrder = order;
    root.attach<CanvasFit>().uprightResolution = kUprightReference;
    return root;
}

// The title: the game's name on a tilted ribbon between two gold stars that peek out at its ends.
SceneObject& title(Builder& b, SceneObject& parent, glm::vec2 offset, float scale) {
    SceneObject& t = b.node("Title", &parent, {0.5f, 0.5f}, offset, glm::vec2(760.0f, 220.0f) * scale);
    uiRect(t).keepInside = true;  // smaller where the larger interface leaves an upright screen narrower
    for (float side : {-1.0f, 1.0f}) {
        Image& star = b.picture(side < 0.0f ? "Starleft" : "Starright", t, {0.5f, 0.5f},
                                glm::vec2(side * 360.0f, 34.0f + side * 18.0f) * scale,
                                glm::vec2(150.0f) * scale, "star", palette::gold, 5.0f * scale);
        star.object().transform().setAnglesInParent({0.0f, 0.0f, -side * 16.0f});
    }
    SceneObject& band = b.node("Band", &t, {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(720.0f, 150.0f) * scale);
    b.panel(band, palette::purple, 40.0f * scale, 6.0f).gloss = 0.3f;
    band.transform().setAnglesInParent({0.0f, 0.0f, 3.0f});
    b.label("Name", band, {0.5f, 0.5f}, {0.0f, 4.0f}, glm::vec2(680.0f, 130.0f) * scale, "KICKDUEL",
            128.0f * scale, palette::gold, TextAlign::MiddleCenter, 8.0f * scale);
    return t;
}

// ---------------------------------------------------------------- the start scene

void buildStartScene(Engine& e) {
    Builder b(e);
    const ServiceSettings settings = currentServiceSettings(e);
    backdrop(e, {0.09f, 0.10f, 0.22f, 1.0f});
    buildMenusounds(e);

    // The ad manager and the panels that live on with it.
    SceneObject& adObj = e.createObject("Admanager");
    AdManager& ads = adObj.attach<AdManager>();
    ads._testMode = settings.testMode;
    ads.PackageName = settings.packageId;
    ads._rewardedUnitId = settings.adUnitId;
    start::buildAdPanels(b, ads);

    // Reminders and analytics, on an object that lives on (it is started once per run).
    SceneObject& outside = e.createObject("Outsideservices");
    outside.attach<PersistentObject>();
    NotificationManager& reminders = outside.attach<NotificationManager>();
    reminders._gameName = "kickduel";
    reminders._notifications = {
        {"Your fighter is warming up. Come back for a rematch!", 24},
        {"New rivals are waiting in the arena.", 72},
        {"Your coins are piling up: upgrade your kicks!", 168},
    };
    outside.attach<AnalyticsInit>();

    // The start screen with its loading popup and the menu ad.
    SceneObject& root = canvas(b, "Startcanvas", 20);
    SceneObject& bg = b.fill("Background", &root);
    uiRect(bg).toScreenEdges = true;
    Image& bgImg = bg.attach<Image>();
    bgImg.color = {0.09f, 0.10f, 0.22f, 1.0f};
    bgImg.hitTestable = false;
    for (int i = 0; i < 9; ++i) {
        const float x = -560.0f + 140.0f * float(i);
        b.picture("Spark", bg, {0.5f, 0.5f}, {x, (i % 2 ? 250.0f : -260.0f)}, {60.0f, 60.0f}, "star",
                  {1.0f, 1.0f, 1.0f, 0.07f});
    }
    uiRect(title(b, root, {0.0f, 80.0f}, 1.0f)).scaleUpright(0.85f);

    SceneObject& loading = b.node("Loadingpopup", &root, {0.5f, 0.0f}, {0.0f, 90.0f}, {420.0f, 90.0f});
    b.panel(loading, palette::panel, 30.0f, 4.0f);
    b.label("Text", loading, {0.5f, 0.5f}, {0.0f, 1.0f}, {380.0f, 64.0f}, "LOADING...", 48.0f);
    ads.Loadingpopup = &loading;

    XMLMenu& menu = root.attach<XMLMenu>();
    menu._link = settings.catalogueUrl;

    // The menu ad: a whole-screen panel with the promoted app's picture and, after 5 s, a close.
    SceneObject& panel = b.fill(kMenuAdName, &root);
    uiRect(panel).toScreenEdges = true;
    panel.attach<Image>().color = palette::shade;
    // Until its close control comes up, Esc on it does nothing (it must not start a quit).
    panel.attach<BackShield>();
    SceneObject& card = b.node("Card", &panel, {0.5f, 0.5f}, {0.0f, -8.0f}, {920.0f, 580.0f});
    // Upright the card is as wide as the screen allows, and taller: the promoted picture keeps its
    // shape across the width.
    uiRect(card).placeUpright({0.5f, 0.5f}, {0.0f, -8.0f}, {690.0f, 520.0f});
    // With the larger text it is drawn as large as fits, its close inside the screen.
    uiRect(card).keepInside = true;
    uiRect(card).insideMargin = {40.0f, 48.0f};
    b.panel(card, palette::panel, 36.0f, 5.0f);
    SceneObject& band = b.node("Ribbon", &card, {0.5f, 1.0f}, {0.0f, 30.0f}, {420.0f, 76.0f});
    b.panel(band, palette::pink, 26.0f, 5.0f).gloss = 0.3f;
    b.label("Title", band, {0.5f, 0.5f}, {0.0f, 2.0f}, {380.0f, 56.0f}, "TRY THIS GAME", 44.0f);
    SceneObject& slot = b.node("Apps", &card, {0.5f, 0.5f}, {0.0f, -12.0f}, {840.0f, 470.0f});
    uiRect(slot).placeUpright({0.5f, 0.5f}, {0.0f, -12.0f}, {630.0f, 420.0f});
    menu._parent = &slot;
    Button& close =
        b.closeButton(kMenuAdCloseName, card, {1.0f, 1.0f}, {24.0f, 24.0f}, 80.0f, &menu, "closemenuad");
    // Upright the card's corner is near the screen's edge: the close stands above it, a thumb's size.
    uiRect(close.object()).placeUpright({1.0f, 1.0f}, {0.0f, 110.0f}, {90.0f, 90.0f});
    close.object().setOn(false);
    menu._closemenuadbutton = &close.object();
    panel.setOn(false);
    menu._menuadd = &panel;

    // The menu ad's button, copied under the panel for each app that has one.
    SceneObject& promo = b.fill("Promobutton", &root);
    promo.setOn(false);
    Image& art = promo.attach<Image>();
    art.color = palette::white;
    art.cornerRadius = 22.0f;
    art.keepAspect = true;
    promo.attach<Button>();
    PromoApp& promoApp = promo.attach<PromoApp>();
    promoApp._image = &art;
    menu._promoButton = &promo;
}

// ---------------------------------------------------------------- the menu

void buildMenu(Engine& e, const GameData* data) {
    Builder b(e);
    // The controls stand right of the fighter on the stage; without the game's data, a plain backdrop.
    const float across = data ? 190.0f : 0.0f;
    if (data)
        buildMenuStage(e, *data);
    else
        backdrop(e, {0.12f, 0.16f, 0.32f, 1.0f});
    buildMenusounds(e);
    SceneObject& root = canvas(b, "Menucanvas", 20);
    if (!data) {
        SceneObject& bg = b.fill("Background", &root);
        uiRect(bg).toScreenEdges = true;
        Image& bgImg = bg.attach<Image>();
        bgImg.color = {0.12f, 0.16f, 0.32f, 1.0f};
        bgImg.hitTestable = false;
    }
    // Upright: the title on top, the fighter in the middle, the controls below him.
    uiRect(title(b, root, {across, 190.0f}, 0.85f))
        .placeUpright({0.5f, 1.0f}, {0.0f, -96.0f}, glm::vec2(760.0f, 220.0f) * 0.85f, 0.92f);

    const int level = Database::Levelsnumber();
    SceneObject& levelPill = b.node("Levelpill", &root, {0.5f, 0.5f}, {across, 40.0f}, {260.0f, 64.0f});
    uiRect(levelPill).placeUpright({0.5f, 1.0f}, {0.0f, -300.0f}, {260.0f, 64.0f});
    b.panel(levelPill, palette::panel, 30.0f, 4.0f);
    b.label("Text", levelPill, {0.5f, 0.5f}, {0.0f, 1.0f}, {230.0f, 50.0f}, "LEVEL " + std::to_string(level),
            40.0f, palette::white);
    SceneObject& coins = b.node("Coins", &root, {1.0f, 1.0f}, {-24.0f, -24.0f}, {220.0f, 60.0f});
    // With the larger text the title reaches the top right corner: the coins go beside the level.
    uiRect(coins).placeLarger({0.5f, 0.5f}, {across - 256.0f, 40.0f}, {220.0f, 60.0f});
    b.panel(coins, palette::panel, 28.0f, 3.0f);
    b.picture("Coin", coins, {0.0f, 0.5f}, {8.0f, 0.0f}, {44.0f, 44.0f}, "circle", palette::gold, 2.5f);
    // Kept up to date: the fighters page spends coins.
    root.attach<Coinbalance>().label =
        &b.label("Text", coins, {1.0f, 0.5f}, {-16.0f, 1.0f}, {150.0f, 44.0f},
                 std::to_string(Database::Totalcoins()), 34.0f, palette::gold, TextAlign::MiddleRight);

    Dummylevelselection& select = root.attach<Dummylevelselection>();
    Button& play = b.button(kPlayButtonName, root, {0.5f, 0.5f}, {across, -90.0f}, {340.0f, 130.0f},
                            palette::green, &select, "Selectlevel(1)", 40.0f);
    uiRect(play.object()).placeUpright({0.5f, 0.0f}, {0.0f, 240.0f}, {340.0f, 130.0f});
    b.picture("Icon", play.object(), {0.5f, 0.5f}, {-105.0f, 0.0f}, {64.0f, 64.0f}, "triangle",
              palette::white, 3.0f);
    b.label("Text", play.object(), {0.5f, 0.5f}, {35.0f, 2.0f}, {220.0f, 90.0f}, "PLAY", 80.0f);

    Button& settingsButton = b.button("Settingsbutton", root, {0.0f, 0.0f}, {24.0f, 24.0f}, {230.0f, 76.0f},
                                      palette::panelLight, nullptr, "", 28.0f);
    uiRect(settingsButton.object()).placeUpright({0.0f, 0.0f}, {24.0f, 24.0f}, {230.0f, 90.0f});
    b.label("Text", settingsButton.object(), {0.5f, 0.5f}, {0.0f, 1.0f}, {200.0f, 50.0f}, "SETTINGS", 34.0f);
    // In a test build, a control that shows the loaded test video (it pays nothing).
    const OutsideServices* services = OutsideServices::find(e);
    if (!services || currentServiceSettings(e).testMode) {
        Button& video = b.button("Testvideobutton", root, {0.5f, 0.0f}, {0.0f, 24.0f}, {230.0f, 64.0f},
                                 palette::pink, nullptr, "", 26.0f);
        // Upright the row below has no room between its two: it comes up over them.
        uiRect(video.object()).placeUpright({0.5f, 0.0f}, {0.0f, 130.0f}, {230.0f, 88.0f});
        b.label("Text", video.object(), {0.5f, 0.5f}, {0.0f, 1.0f}, {200.0f, 44.0f}, "TEST AD", 30.0f);
        video.object().attach<ShowRewardedAdButton>();
    }
    Button& rosterButton = b.button("Rosterbutton", root, {1.0f, 0.0f}, {-24.0f, 24.0f}, {230.0f, 76.0f},
                                    palette::sky, nullptr, "", 28.0f);
    uiRect(rosterButton.object()).placeUpright({1.0f, 0.0f}, {-24.0f, 24.0f}, {230.0f, 90.0f});
    b.label("Text", rosterButton.object(), {0.5f, 0.5f}, {0.0f, 1.0f}, {200.0f, 50.0f}, "FIGHTERS", 34.0f);
    // The pages draw over the controls: the settings page is the arenas' own.
    Settingspage& settings = buildSettingsPage(b, root);
    settingsButton.onTap.addCall(settings, "Open");
    // The fighters page is the arena's roster screen: portraits, locks, prices, the model, unlocking.
    if (data) {
        Characterscontainer& roster = buildRosterScreen(e, data->roster);
        rosterButton.onTap.addCall(roster, "Showupgrade");
    }
    SceneObject& loadingset = b.fill("Loadingset", &root);
    uiRect(loadingset).toScreenEdges = true;
    loadingset.attach<Image>().color = {0.07f, 0.08f, 0.16f, 1.0f};
    b.label("Text", loadingset, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 90.0f}, "LOADING...", 64.0f);
    loadingset.attach<Loadingreveal>().group = &loadingset.attach<UiGroup>();
    loadingset.setOn(false);
    select.Loadingset = &loadingset;
}

}  // namespace

void registerStartScenes(Engine& engine, const std::shared_ptr<const GameData>& data) {
    // The order of these two calls sets the build indices: the start scene takes 0 and the menu 1,
    // provided nothing was registered earlier.
    engine.scenes().add(kAdManagerScene, buildStartScene);
    // The lambda holds its own shared pointer, so the data lives as long as the registered
    // builder. buildMenu gets the raw pointer, which is null when no data was given and selects
    // the plain menu.
    engine.scenes().add(kMenuScene, [data](Engine& e) { buildMenu(e, data.get()); });
}

}  // namespace kd::content
