/*
 * Describes the arenas as a table and turns an entry into a scene: surroundings first, then the
 * fight, then the theme controller with its looks. Registration checks the looks against the table
 * and hands the engine a builder per scene, so registering builds nothing itself. During a build,
 * an ArenaParts on the stack collects renderers, decoration groups and the key light under the
 * names the data uses, and the last step turns those names into pointers. The looks must therefore
 * come after the surroundings, and in a full arena after the match too, which supplies the camera.
 */
#include "content/arena/Arena.h"

#include <algorithm>
#include <string>

#include "content/arena/ArenaDecor.h"
#include "content/arena/ArenaKit.h"
#include "content/data/DataError.h"
#include "content/data/GameData.h"
#include "content/match/MatchSetup.h"
#include "content/sound/Arenamusic.h"
#include "content/sound/SoundTemplates.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Lighting.h"
#include "game/progression/Themeappearancecontroller.h"

namespace kd::content {

namespace {

// Entry theme - 1 belongs to arena `theme`. The two name lists are what checkArenaLooks accepts,
// so they must match what the entry's build function registers with the kit: a name listed here
// but never registered passes the check and then recolours or switches on nothing.
const ArenaDesign kDesigns[kArenaCount] = {
    {"Cherry courtyard",
     {"Blossom", "Bark", "Dojowalls", "Roofs", "Lanternlight", "Hills", "Gatepaint"},
     {"Petals", "Eveninglights", "Nightsky", "Windowglow"},
     45.0f,
     230.0f,
     buildCourtyard},
    {"City rooftop",
     {"Roof", "Parapet", "Towers", "Windows", "Billboard1", "Billboard2", "Street"},
     {"Daytraffic", "Sunsetglow", "Nightsky", "Citylights"},
     50.0f,
     260.0f,
     buildRooftop},
    {"Beach ring",
     {"Sea", "Foam", "Palmleaves", "Palmtrunks", "Umbrellas", "Towels", "Tower"},
     {"Sunbathers", "Sunsetglow", "Nightsky", "Torches"},
     55.0f,
     280.0f,
     buildBeach},
    {"Mountain temple",
     {"Rock", "Snowcaps", "Pines", "Pagodaroofs", "Pagodawalls", "Prayerflags", "Lanternlight"},
     {"Snowfall", "Alpenglow", "Nightsky", "Lanternfires"},
     60.0f,
     300.0f,
     buildTemple},
    {"Neon stadium",
     {"Bowl", "Seats", "Neon1", "Neon2", "Screen", "Towers", "Floodlights"},
     {"Daybanners", "Eveninglights", "Nightsky", "Lasershow"},
     60.0f,
     300.0f,
     buildStadium},
};

bool listed(const std::vector<std::string>& names, const std::string& n) {
    return std::find(names.begin(), names.end(), n) != names.end();
}

// The separator depends on what is already in `s`, so it also falls between the two lists: {A, B}
// and {C} give "A, B, C".
std::string joined(const std::vector<std::string>& a, const std::vector<std::string>& b = {}) {
    std::string s;
    for (const auto* list : {&a, &b})
        for (const std::string& n : *list) s += (s.empty() ? "" : ", ") + n;
    return s;
}

EnvironmentSettings lookSettings(const ArenaLook& look, const ArenaDesign& design,
                                 const SkyMaterialPtr& baseSky) {
    EnvironmentSettings s;
    s.sky = baseSky;
    s.fog = true;
    s.fogMode = FogMode::Linear;
    s.fogStart = design.fogStart;
    s.fogEnd = design.fogEnd;
    s.fogColor = look.fog;
    s.ambientColor = look.ambient;
    s.rimStrength = look.rimStrength;
    s.rimColor = {1.0f, 0.96f, 0.9f};
    // The fighters' own light: strong in a dark look, a touch in a bright one, so their colours hold
    // at night and they stand out from the crowd in every look.
    const float lit = look.light + 0.5f * look.fill;
    // Both factors fall as the look gets brighter, within their limits. A look with light 1.0 and
    // fill 0.4 has lit = 1.2, giving 0.3 for the key and 0.39 for the rim; with light 0.3 and fill
    // 0.2, lit is 0.4 and the key's 0.9 is cut to 0.85.
    s.subjectKeyColor = glm::vec3(1.0f, 0.96f, 0.9f) * std::clamp(1.2f - 0.75f * lit, 0.15f, 0.85f);
    s.subjectRimColor = glm::vec3(0.85f, 0.9f, 1.0f) * std::clamp(0.75f - 0.3f * lit, 0.3f, 0.7f);
    return s;
}

}  // namespace

// Out-of-range themes are pulled to the nearest arena here (0 gives the first, 9 the last), but
// the builders also look up theme - 1 in the data with at(), which throws for an index outside it.
const ArenaDesign& arenaDesign(int theme) {
    return kDesigns[std::clamp(theme, 1, kArenaCount) - 1];
}

// These names are the ones ArenaKit::floorAndRing and ArenaKit::stands register, so a part renamed
// there must be renamed here as well.
const std::vector<std::string>& commonArenaParts() {
    static const std::vector<std::string> parts{"Ground",     "Ring",       "Ringedge",  "Mat",
                                                "Matline",    "Matcentre",  "Emblem",    "Emblemdot",
                                                "Emblemcore", "Standsteps", "Standedges"};
    return parts;
}

namespace {

// The surroundings: the scene's look as built (that of the arena's first look; the theme controller
// then applies the level's), lights, floor and ring, decoration and stands.
SkyMaterialPtr buildSurroundings(ArenaKit& kit, int theme, const GameData& data) {
    const ArenaDesign& design = arenaDesign(theme);
    const ArenaTheme& looks = data.arenas.at(static_cast<std::size_t>(theme - 1));
    // The sky is copied, so the scene gets a material of its own and the loaded data stays as
    // read. A first look without a sky starts from a default one.
    const SkyMaterialPtr baseSky = looks.looks[0].sky ? std::make_shared<SkyMaterial>(*looks.looks[0].sky)
                                                      : std::make_shared<SkyMaterial>();
    kit.node(nullptr, "Scenelook", {0, 0, 0})
        .attach<SceneEnvironment>(lookSettings(looks.looks[0], design, baseSky));
    design.build(kit);
    return baseSky;
}

// The theme controller with the arena's three looks, lighting the scene through `camera`.
void buildLooks(ArenaKit& kit, int theme, const GameData& data, const SkyMaterialPtr& baseSky,
                Camera* camera) {
    const ArenaDesign& design = arenaDesign(theme);
    const ArenaTheme& looks = data.arenas.at(static_cast<std::size_t>(theme - 1));
    // Filled by design.build, so this needs the same kit that buildSurroundings has already used.
    ArenaParts& parts = kit.parts();
    SceneObject& holder = kit.node(nullptr, "Themeappearancecontroller", {0, 0, 0});
    Themeappearancecontroller& controller = holder.attach<Themeappearancecontroller>();
    controller.MainCameraobj = camera;
    controller.Directionlightref = parts.key;
    for (int v = 0; v < kLooksPerArena; ++v) {
        const ArenaLook& look = looks.looks[static_cast<std::size_t>(v)];
        Themeappearancecontroller::Themeproperties p;
        p.name = look.name;
        p.currentcamerflag = look.clear;
        p.Applycolortocamera = look.background;
        p.Lightintensityvalye = look.light;
        if (look.sky) p.Skyboxmaterial = std::make_shared<SkyMaterial>(*look.sky);
        p.Fogcolor = glm::vec4(look.fog, 1.0f);
        for (const auto& [partName, material] : look.materials) {
            const MaterialPtr m = material.make();  // one material shared by the part's renderers
            // A part can have several renderers under one name, and each of them gets this look's
            // material.
            for (const auto& [n, renderer] : parts.renderers)
                if (n == partName) p.Allrenderobjs.push_back({renderer, {m}});
        }
        for (const std::string& g : look.enable)
            for (SceneObject* group : parts.group(g)) p.Themeobjectstoenable.emplace_back(group);
        // The look's ambient, rim, fill and back light, carried by an object the look switches on.
        SceneObject& ambient = kit.node(nullptr, "Lookambient" + std::to_string(v), {0, 0, 0});
        ambient.attach<SceneEnvironment>(lookSettings(look, design, baseSky));
        SceneObject& fill = kit.node(&ambient, "Fill Light", {0, 20, 0});
        // The fill shines from the side opposite the key and the back light from 130 degrees
        // round: a key yaw of 40 gives -140 and 170.
        fill.transform().setAnglesInParent({25, parts.keyEuler.y - 180.0f, 0});
        Light& fl = fill.attach<Light>();
        fl.color = look.fillColor;
        fl.intensity = look.fill;
        SceneObject& back = kit.node(&ambient, "Back Light", {0, 20, 0});
        back.transform().setAnglesInParent({20, parts.keyEuler.y + 130.0f, 0});
        Light& bl = back.attach<Light>();
        bl.color = {1.0f, 0.9f, 0.85f};
        bl.intensity = look.back;
        // Starts off like the decoration groups, and is listed below as one more object for the
        // look to enable. Left on, the fill and back lights of all three looks would add up.
        ambient.setOn(false);
        p.Themeobjectstoenable.emplace_back(&ambient);
        controller.Themepropertiesref.push_back(std::move(p));
    }
}

}  // namespace

void buildArena(Engine& e, int theme, const std::shared_ptr<const GameData>& data) {
    ArenaParts parts;
    ArenaKit kit(e, parts);
    const SkyMaterialPtr baseSky = buildSurroundings(kit, theme, *data);
    const MatchScene match = buildMatch(e, MatchPlan{{0.0f, 0.0f, 0.0f}, 6.0f, data});
    e.createObject("Arenamusic").attach<Arenamusic>().Piece = arenaMusic(theme);
    buildLooks(kit, theme, *data, baseSky, match.camera);
}

void buildArenaBackdrop(Engine& e, int theme, const GameData& data, Camera& camera) {
    ArenaParts parts;
    ArenaKit kit(e, parts);
    const SkyMaterialPtr baseSky = buildSurroundings(kit, theme, data);
    buildLooks(kit, theme, data, baseSky, &camera);
}

// Stops at the first fault. The message leads with the file, arena, scene and look, then the field
// and the names that would have been accepted.
void checkArenaLooks(const GameData& data) {
    for (int theme = 1; theme <= kArenaCount; ++theme) {
        const ArenaDesign& design = arenaDesign(theme);
        const ArenaTheme& t = data.arenas.at(static_cast<std::size_t>(theme - 1));
        for (int v = 0; v < kLooksPerArena; ++v) {
            const ArenaLook& look = t.looks[static_cast<std::size_t>(v)];
            const std::string where = data.themesFile + ": arena " + std::to_string(theme) + " (" + t.scene +
                                      "), look " + std::to_string(v) + ": field ";
            for (const auto& [partName, m] : look.materials)
                if (!listed(commonArenaParts(), partName) && !listed(design.parts, partName))
                    throw DataError(where + "\"materials\": this arena has no part \"" + partName +
                                    "\" (its parts: " + joined(commonArenaParts(), design.parts) + ")");
            for (const std::string& g : look.enable)
                if (!listed(design.groups, g))
                    throw DataError(where + "\"enable\": this arena has no decoration \"" + g +
                                    "\" (its decoration: " + joined(design.groups) + ")");
        }
    }
}

void registerArenas(Engine& engine, const std::shared_ptr<const GameData>& data) {
    // Checked before the loop, so a faulty look in any arena throws before a single scene is
    // added. Each builder then holds its own share of `data`, which keeps it alive for later
    // builds.
    checkArenaLooks(*data);
    for (int theme = 1; theme <= kArenaCount; ++theme) {
        const ArenaTheme& t = data->arenas.at(static_cast<std::size_t>(theme - 1));
        engine.scenes().add(t.scene, [theme, data](Engine& e) { buildArena(e, theme, data); });
    }
}

}  // namespace kd::content
