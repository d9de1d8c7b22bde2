#include "content/roster/RosterScreen.h"

#include <string>

#include "content/data/CharacterTable.h"
#include "content/interface/HudMotion.h"
#include "content/progression/ScreenDetails.h"
#include "content/progression/UiKit.h"
#include "content/roster/CharacterTemplates.h"
#include "content/roster/Portraits.h"
#include "content/roster/RosterDetails.h"
#include "content/start/Stageframing.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshDrawer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiHitTester.h"
#include "engine/ui/UiRect.h"
#include "game/progression/Characterscontainer.h"
#include "game/progression/Characterunlock.h"
#include "game/utilities/Interfacelayers.h"
#include "game/utilities/Rotatescript.h"

namespace kd::content {

namespace {

using namespace ui;

// Tile side and gap together give the grid's step: 108 + 14 = 122 from one tile's edge to the
// next. The grid size below is worked out from the same constants, so a change here carries
// through.
constexpr float kTile = 108.0f;
constexpr float kGap = 14.0f;
constexpr int kColumns = 5;
// Far below the origin, at a distance many times the 22-unit range of the showroom's own lamp.
const glm::vec3 kShowroomAt{0.0f, -300.0f, 0.0f};

MaterialPtr solid(glm::vec3 c, float rim = 0.3f) {
    auto m = makeMaterial(glm::vec4(c, 1.0f));
    m->rim = rim;
    return m;
}

SceneObject& node3d(Engine& e, SceneObject* parent, const std::string& name, glm::vec3 pos) {
    SceneObject& o = e.createObject(name, parent);
    o.setLayer(kShowroomLayer);
    o.transform().setPositionInParent(pos);
    return o;
}

// The stage the models stand on, its camera and its light; returns the turntable for the models.
SceneObject& buildShowroom(Engine& e, SceneObject& showroom) {
    showroom.setLayer(kShowroomLayer);
    showroom.transform().setPosition(kShowroomAt);
    SceneObject& floor = node3d(e, &showroom, "Floor", {0, -0.02f, 0});
    auto& f = floor.attach<MeshDrawer>(MeshShape::Disc, solid({0.20f, 0.18f, 0.42f}, 0.0f));
    f.radius = 40.0f;
    f.castsShadow = false;
    SceneObject& glow = node3d(e, &showroom, "Floorglow", {0, -0.01f, 0});
    auto& g = glow.attach<MeshDrawer>(MeshShape::Disc, solid({0.36f, 0.30f, 0.70f}, 0.0f));
    g.radius = 7.5f;
    g.castsShadow = false;
    SceneObject& podium = node3d(e, &showroom, "Podium", {0, -0.25f, 0});
    auto& p = podium.attach<MeshDrawer>(MeshShape::Cylinder, solid({0.98f, 0.80f, 0.25f}));
    p.radius = 3.2f;
    p.height = 0.5f;
    SceneObject& rim = node3d(e, &showroom, "Podiumrim", {0, -0.3f, 0});
    auto& r = rim.attach<MeshDrawer>(MeshShape::Cylinder, solid({0.55f, 0.32f, 0.10f}));
    r.radius = 3.45f;
    r.height = 0.42f;
    // A wall of light bars far behind.
    for (int i = -6; i <= 6; ++i) {
        SceneObject& bar = node3d(e, &showroom, "Lightbar", {float(i) * 4.0f, 7.0f, 22.0f});
        auto m = solid(i % 2 ? glm::vec3(0.45f, 0.35f, 0.95f) : glm::vec3(0.95f, 0.35f, 0.65f), 0.0f);
        m->emissive = glm::vec3(m->color) * 0.6f;
        auto& b = bar.attach<MeshDrawer>(MeshShape::Box, m);
        b.size = {1.2f, 14.0f + float((i * 7 + 20) % 5) * 2.0f, 0.5f};
        b.castsShadow = false;
    }

    // Far enough and looking level, so the model stands in the lower part of the picture, under the
    // name and figures in the top corner and above the buttons at the bottom.
    SceneObject& cam = node3d(e, &showroom, "Showroomcamera", {-4.73f, 3.1f, -17.4f});
    cam.transform().setAnglesInParent({-1.0f, 0.0f, 0.0f});
    Camera& c = cam.attach<Camera>();
    c.clear = CameraBackdrop::PlainColor;
    c.backgroundColor = {0.12f, 0.10f, 0.26f, 1.0f};
    c.fieldOfView = 40.0f;
    // Framed for 16:9, as every camera: in a narrower window the model shrinks rather than running
    // under the name and figures in the corner.
    c.depth = 5.0f;
    c.layerMask = 1u << kShowroomLayer;
    // Upright the model stands in the middle, between the name above and the grid below it.
    Stageframing& framing = cam.attach<Stageframing>();
    framing.uprightEye = {0.0f, 2.5f, -19.0f};
    framing.uprightAim = {0.0f, 1.1f, 0.0f};
    c.uprightKeepsWidthOf = 0.8f;

    SceneObject& lamp = node3d(e, &showroom, "Showroomlight", {-2.0f, 7.0f, -6.0f});
    Light& l = lamp.attach<Light>();
    l.type = LightType::Point;
    l.color = {1.0f, 0.95f, 0.9f};
    l.intensity = 1.6f;
    l.range = 22.0f;

    SceneObject& turntable = node3d(e, &showroom, "Turntable", {0, 0, 0});
    turntable.transform().setAnglesInParent({0.0f, 200.0f, 0.0f});  // facing the camera, a little turned
    turntable.attach<Rotatescript>().Yvalue = 0.25f;
    return turntable;
}

// Makes the line under the name, such as "SLIM  ·  FEMALE". A build other than Slim or Heavy reads
// NORMAL, and a gender other than Female reads MALE.
std::string kindOf(const FighterLook& l) {
    const char* build = l.build == FighterBuild::Slim    ? "SLIM"
                        : l.build == FighterBuild::Heavy ? "HEAVY"
                                                         : "NORMAL";
    return std::string(build) + "  ·  " + (l.gender == FighterGender::Female ? "FEMALE" : "MALE");
}

// A padlock from a rounded body and a ring.
void padlock(UiKit& k, SceneObject& parent, glm::vec2 at, float s) {
    // The ring's centre lies just above the body's top edge and the body is added after it. For s
    // = 40 the ring sits 12.8 up and the body reaches 12 up, so roughly the ring's upper half
    // stands out as the shackle.
    k.picture("Shackle", parent, {0.5f, 0.5f}, at + glm::vec2(0.0f, s * 0.32f), {s * 0.62f, s * 0.62f},
              "ring", {0.85f, 0.86f, 0.9f, 1.0f}, 2.0f);
    Image& body = k.picture("Lockbody", parent, {0.5f, 0.5f}, at, {s * 0.8f, s * 0.6f}, "",
                            {1.0f, 0.78f, 0.2f, 1.0f}, 3.0f);
    // The body is wider than it is high, 32 by 24 for s = 40, so it must be free to fill its
    // rectangle.
    body.keepAspect = false;
    body.cornerRadius = s * 0.12f;
}

// The roster's header: its title, the coin balance and the close control.
void buildRosterHeader(UiKit& k, SceneObject& panel, Characterscontainer& container) {
    // Upright: the title and the close on top, the balance, name and figures under them on the
    // right, the model in the middle, the grid and the actions at the bottom.
    SceneObject& title = k.node("Title", panel, {0.0f, 1.0f}, {40.0f, -18.0f}, {560.0f, 80.0f});
    uiRect(title).placeUpright({0.0f, 1.0f}, {18.0f, -18.0f}, {560.0f, 80.0f});
    k.panel(title, kPurple, 30.0f, 5.0f).gloss = 0.3f;
    k.label("Text", title, {0.5f, 0.5f}, {0.0f, 2.0f}, {520.0f, 64.0f}, "CHOOSE YOUR FIGHTER", 46.0f);
    SceneObject& coins = k.node("Coinpill", panel, {1.0f, 1.0f}, {-120.0f, -26.0f}, {220.0f, 60.0f});
    uiRect(coins).placeUpright({1.0f, 1.0f}, {-18.0f, -122.0f}, {220.0f, 60.0f});
    k.panel(coins, kPanel, 30.0f, 4.0f);
    k.coin("Coin", coins, {0.0f, 0.5f}, {8.0f, 0.0f}, 48.0f);
    panel.attach<Coinbalance>().label = &k.label("Coinstext", coins, {1.0f, 0.5f}, {-16.0f, 1.0f},
                                                 {150.0f, 48.0f}, "0", 38.0f, kGold, TextAlign::MiddleRight);
    Button& close = k.button("Closebutton", panel, {1.0f, 1.0f}, {-24.0f, -20.0f}, {76.0f, 76.0f}, kRed,
                             &container, "Closebuttonfunc", 38.0f);
    close.backsOut = true;
    uiRect(close.object()).placeUpright({1.0f, 1.0f}, {-14.0f, -14.0f}, {88.0f, 88.0f});
    k.cross(close.object(), 46.0f);
}

// The current character's name and figures, over its model.
void buildRosterInfo(UiKit& k, SceneObject& panel, Characterscontainer& container, const Roster& roster) {
    Rosterinfo& info = panel.attach<Rosterinfo>();
    info.roster = &container;
    info.name = &k.label("Name", panel, {1.0f, 1.0f}, {-40.0f, -110.0f}, {520.0f, 80.0f}, "", 72.0f, kGold,
                         TextAlign::MiddleRight, 5.0f);
    info.kind = &k.label("Kind", panel, {1.0f, 1.0f}, {-44.0f, -176.0f}, {520.0f, 40.0f}, "", 30.0f, kWhite,
                         TextAlign::MiddleRight);
    info.figures = &k.label("Figures", panel, {1.0f, 1.0f}, {-44.0f, -214.0f}, {520.0f, 36.0f}, "", 26.0f,
                            {0.78f, 0.82f, 1.0f, 1.0f}, TextAlign::MiddleRight, 2.0f);
    uiRect(info.name->object()).placeUpright({1.0f, 1.0f}, {-24.0f, -190.0f}, {520.0f, 80.0f});
    uiRect(info.kind->object()).placeUpright({1.0f, 1.0f}, {-24.0f, -256.0f}, {520.0f, 40.0f});
    uiRect(info.figures->object()).placeUpright({1.0f, 1.0f}, {-24.0f, -294.0f}, {520.0f, 36.0f});
    for (const RosterCharacter& c : roster.characters)
        info.characters.push_back(
            {c.look.name, kindOf(c.look), c.table.PlayerInitialhealthvalue, c.table.PlayerInitialpowervalue});
}

// The action area: select, watch a video, or buy (one buy control per coin character, made with
// its tile).
struct RosterActions {
    // These point to objects the scene holds. The struct just carries them from buildRosterActions
    // to the tiles, which copy the pointers they need.
    SceneObject* area = nullptr;
    Button* select = nullptr;
    Button* watch = nullptr;
    Text* watchText = nullptr;
};

RosterActions buildRosterActions(UiKit& k, SceneObject& panel, Characterscontainer& container) {
    SceneObject& area = k.node("Actions", panel, {1.0f, 0.0f}, {-40.0f, 30.0f}, {470.0f, 100.0f});
    uiRect(area).placeUpright({0.5f, 0.0f}, {0.0f, 24.0f}, {470.0f, 100.0f});
    Button& select = k.captionButton("Selectbutton", area, {0.5f, 0.5f}, {0.0f, 0.0f}, {320.0f, 96.0f},
                                     kGreen, &container, "Selectbuttonclicked", "SELECT", 52.0f);
    select.object().attach<Pulse>().amount = 0.03f;
    Button& watch = k.button("Watchvideobutton", area, {0.5f, 0.5f}, {0.0f, 0.0f}, {470.0f, 96.0f}, kPink,
                             &container, "Watchvideobuttonclicked", 34.0f);
    k.videoTag("Video", watch.object(), {0.0f, 0.5f}, {16.0f, 0.0f}, {62.0f, 44.0f});
    // Between the video mark and the button's rounded edge, clear of both.
    Text& watchText = k.label("Watchvideotext", watch.object(), {1.0f, 0.5f}, {-26.0f, 1.0f}, {350.0f, 72.0f},
                              "WATCH AN AD TO UNLOCK", 33.0f, kWhite, TextAlign::MiddleCenter);
    select.object().setOn(false);
    watch.object().setOn(false);

    return {&area, &select, &watch, &watchText};
}

// One tile of the grid: the character's entry, its look when chosen or locked, and its buy control.
void buildRosterTile(UiKit& k, SceneObject& grid, std::size_t i, const RosterCharacter& c,
                     Characterscontainer& container, const RosterActions& a) {
    const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    const glm::vec2 at{18.0f + col * (kTile + kGap), -18.0f - row * (kTile + kGap)};
    Button& tile = k.button("Entry" + std::to_string(c.index), grid, {0.0f, 1.0f}, at, {kTile, kTile},
                            kPanelLight, nullptr, "", 20.0f);
    SceneObject& t = tile.object();
    Characterunlock& entry = t.attach<Characterunlock>();
    tile.onTap.addCall(entry, "Checkcharacterstatus");
    entry.Characterindexvalue = c.index;
    entry.Isavailable = true;
    entry.currentcharacterunlock = c.unlock == RosterCharacter::Unlock::Videos
                                       ? Characterunlock::Unlocktype::Watchvideotype
                                       : Characterunlock::Unlocktype::Puchasewithcoins;
    entry.Priceofcharacter = c.price;
    entry.Noofvideostounlock = std::max(1, c.videos);
    entry.currentcharavatar = portraitOf(c.look);
    entry.Currentcharicon =
        &k.picture("Icon", t, {0.5f, 0.5f}, {0.0f, 2.0f}, {kTile - 12.0f, kTile - 12.0f}, "circle", kWhite);
    entry.currentcharactercontainer = &container;
    entry.Selectbuttonobj = &a.select->object();
    entry.Watchvideobuttonobj = &a.watch->object();
    entry.Watchvideotext = a.watchText;

    Rostertile& look = t.attach<Rostertile>();
    look.entry = &entry;
    look.roster = &container;
    look.frame = t.findComponent<Image>();

    SceneObject& chosen = k.node("Chosen", t, {1.0f, 1.0f}, {8.0f, 8.0f}, {36.0f, 36.0f});
    k.panel(chosen, kGreen, 18.0f, 3.0f, false).hitTestable = false;
    k.picture("Star", chosen, {0.5f, 0.5f}, {0.0f, 0.0f}, {24.0f, 24.0f}, "star", kWhite);
    chosen.setOn(false);
    look.chosenRing = &chosen;

    // Locked: dimmed, a padlock, and what it takes.
    SceneObject& locked = k.fill("Watchvideosetup", t, 4.0f);
    Image& dim = locked.attach<Image>();
    dim.color = {0.05f, 0.05f, 0.12f, 0.55f};
    dim.cornerRadius = 16.0f;
    dim.hitTestable = false;
    padlock(k, locked, {0.0f, 12.0f}, 40.0f);
    SceneObject& badge = k.node("Badge", locked, {0.5f, 0.0f}, {0.0f, -2.0f}, {92.0f, 30.0f});
    // The grid is drawn smaller with the larger text (wide): its price a little larger, readable.
    uiRect(badge).placeLarger({0.5f, 0.0f}, {0.0f, -2.0f}, {92.0f, 30.0f}, 1.12f);
    k.panel(badge, {0.0f, 0.0f, 0.0f, 0.75f}, 12.0f, 2.0f, false).hitTestable = false;
    if (entry.currentcharacterunlock == Characterunlock::Unlocktype::Puchasewithcoins)
        k.coin("Coin", badge, {0.0f, 0.5f}, {4.0f, 0.0f}, 24.0f);
    else
        k.videoTag("Video", badge, {0.0f, 0.5f}, {4.0f, 0.0f}, {32.0f, 22.0f});
    look.price = &k.label("Price", badge, {1.0f, 0.5f}, {-6.0f, 1.0f}, {58.0f, 26.0f}, "", 24.0f, kGold,
                          TextAlign::MiddleRight, 2.0f);
    entry.Watchvideosetup = &locked;
    look.lockedLook = &locked;
    entry.Charpricetext = look.price;

    if (entry.currentcharacterunlock == Characterunlock::Unlocktype::Puchasewithcoins) {
        Button& buy = k.button("Purchasesetup" + std::to_string(c.index), *a.area, {0.5f, 0.5f}, {0.0f, 0.0f},
                               {360.0f, 96.0f}, kOrange, &entry, "Unlockcharacter", 34.0f);
        k.label("Buy", buy.object(), {0.0f, 0.5f}, {22.0f, 1.0f}, {120.0f, 70.0f}, "BUY", 52.0f, kWhite,
                TextAlign::MiddleLeft);
        k.coin("Coin", buy.object(), {0.5f, 0.5f}, {10.0f, 0.0f}, 54.0f);
        look.purchasePrice = &k.label("Price", buy.object(), {1.0f, 0.5f}, {-20.0f, 1.0f}, {130.0f, 70.0f},
                                      "", 48.0f, kGold, TextAlign::MiddleRight);
        buy.object().setOn(false);
        entry.Purchasesetup = &buy.object();
        look.purchase = &buy.object();
        look.purchaseFace = buy.object().findComponent<Image>();
        look.purchaseColour = kOrange;
    }
}

}  // namespace

Characterscontainer& buildRosterScreen(Engine& e, const Roster& roster) {
    UiKit k(e);
    // ---------------------------------------------------------------- the showroom
    SceneObject& showroom = e.createObject("Showroom");
    SceneObject& turntable = buildShowroom(e, showroom);
    std::vector<SceneObject*> models;
    for (const RosterCharacter& c : roster.characters) {
        SceneObject* m = e.spawn(std::string(kDisplayModelPrefix) + std::to_string(c.index), &turntable);
        if (m) m->setOn(false);
        models.push_back(m);
    }
    showroom.setOn(false);

    // ---------------------------------------------------------------- the panel
    SceneObject& panel = e.createObject("Characterscontainer");
    panel.setLayer(Interfacelayers::Interface);
    uiRect(panel).stretch();
    Canvas& canvas = panel.attach<Canvas>();
    canvas.sortOrder = kRosterSortOrder;
    CanvasFit& scaler = panel.attach<CanvasFit>();
    scaler.uprightResolution = kUprightReference;
    UiHitTester& hitTester = panel.attach<UiHitTester>();
    Characterscontainer& container = panel.attach<Characterscontainer>();
    container.Upgradecanvas = &canvas;
    container.Upgradecanvasscaler = &scaler;
    container.Upgradecanvasraycaster = &hitTester;
    for (SceneObject* m : models) container.Allcharacters.emplace_back(m);
    panel.attach<Showroomswitch>().showroom = &showroom;
    // Takes every tap that misses a control, so nothing under the roster is touched.
    panel.attach<Image>().color = glm::vec4(0.0f);

    buildRosterHeader(k, panel, container);
    buildRosterInfo(k, panel, container, roster);
    const RosterActions actions = buildRosterActions(k, panel, container);

    // The grid of tiles.
    const int rows = (static_cast<int>(roster.characters.size()) + kColumns - 1) / kColumns;
    const glm::vec2 gridSize{kColumns * kTile + (kColumns - 1) * kGap, rows * kTile + (rows - 1) * kGap};
    SceneObject& grid =
        k.node("Grid", panel, {0.0f, 0.5f}, {30.0f, -44.0f}, gridSize + glm::vec2(36.0f, 36.0f));
    uiRect(grid).placeUpright({0.5f, 0.0f}, {0.0f, 140.0f}, gridSize + glm::vec2(36.0f, 36.0f));
    // Upright with the larger text five tiles are wider than the screen: drawn as large as fits.
    uiRect(grid).keepInside = true;
    uiRect(grid).insideMargin = {12.0f, 0.0f};
    // Wide with the larger text the grid would reach under the actions at the bottom right.
    uiRect(grid).placeLarger({0.0f, 0.5f}, {30.0f, -44.0f}, gridSize + glm::vec2(36.0f, 36.0f), 0.75f);
    k.panel(grid, kPanel, 30.0f, 5.0f);
    for (std::size_t i = 0; i < roster.characters.size(); ++i)
        buildRosterTile(k, grid, i, roster.characters[i], container, actions);
    // The panel starts active so the roster registers; it hides itself at once.
    return container;
}

}  // namespace kd::content
