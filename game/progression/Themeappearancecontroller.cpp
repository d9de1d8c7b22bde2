/*
 * Dresses the arena once, on the first frame: it asks for the fight camera, records the theme
 * number, picks a look from the level number and applies it. indexvalue and Themeindexvalue are
 * shared by all controllers of the engine. The per-frame part is an authoring tool that fills a
 * look's renderer list from Allobjs and stays idle while that list is empty.
 */
#include "game/progression/Themeappearancecontroller.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/render/Light.h"
#include "engine/render/MeshDrawer.h"
#include "game/progression/Database.h"
#include "game/progression/ProgressionNotices.h"

// Level 7 gives remainder 1 and look 0, level 8 look 1, level 9 look 2. In C++ the remainder of a
// negative number is negative, so -2 is paired with 1 and -1 with 2 to keep the cycle unbroken
// below zero.
int Themeappearancecontroller::Variantfor(int levelnumber) {
    const int r = levelnumber % 3;
    if (r == 1 || r == -2) return 0;
    if (r == 2 || r == -1) return 1;
    return 2;
}

void Themeappearancecontroller::onFirstFrame() {
    // The fight camera sits below the rig's animated object (on its shake), not on it.
    FightCameraAsked asked;
    engine().notices().tell(asked);  // the director answers
    // Without an answer the camera set on the component stays in use.
    if (asked.camera) MainCameraobj = asked.camera;

    const int theme = Database::Getthemenumber();
    // A negative value means no theme has been recorded yet; both branches store the current one.
    if (Themeindexvalue < 0) {
        Themeindexvalue = theme;
        kd::log::info("Exist in theme indexvalue init...");
    } else if (Themeindexvalue != theme) {
        Themeindexvalue = theme;
    }

    indexvalue = Variantfor(Database::Levelsnumber());
    // With too few looks the arena keeps its authored appearance, though indexvalue already holds
    // the number that was picked.
    if (indexvalue >= static_cast<int>(Themepropertiesref.size())) {
        kd::log::error("The arena has no look " + std::to_string(indexvalue));
        return;
    }
    apply(Themepropertiesref[static_cast<std::size_t>(indexvalue)]);
}

void Themeappearancecontroller::apply(const Themeproperties& look) {
    if (MainCameraobj) {
        MainCameraobj->clear = look.currentcamerflag;
        MainCameraobj->backgroundColor = look.Applycolortocamera;
    }
    if (Directionlightref) Directionlightref->intensity = look.Lightintensityvalye;
    // The whole material list is replaced, so an entry with an empty list leaves its renderer
    // without materials.
    for (const auto& entry : look.Allrenderobjs)
        if (entry.Currentrednderobj) entry.Currentrednderobj->materials = entry.currentobjmaterials;
    // Objects are only switched on here; decoration of the other looks has to start switched off.
    for (const auto& o : look.Themeobjectstoenable)
        if (o) o->setOn(true);
    kd::Lighting& scene = kd::Lighting::of(engine());
    if (look.Skyboxmaterial) scene.sky = look.Skyboxmaterial;
    // The conversion to vec3 drops the alpha of the fog colour.
    scene.fogColor = glm::vec3(look.Fogcolor);
}

void Themeappearancecontroller::onFrame() {
    if (Allobjs.empty() || Testthemepropertyvalue < 0 ||
        Testthemepropertyvalue >= static_cast<int>(Themepropertiesref.size()))
        return;
    auto& list = Themepropertiesref[static_cast<std::size_t>(Testthemepropertyvalue)].Allrenderobjs;
    // The three switches run in this order so that all can be set in one frame: the list gets its
    // size, its entries get their renderers, then the materials are read from those renderers.
    // Each switch clears itself and so acts once.
    if (Setlenghtnow) {
        list.resize(Allobjs.size());
        Setlenghtnow = false;
    }
    if (Getallobjectsnow) {
        for (std::size_t i = 0; i < list.size() && i < Allobjs.size(); ++i)
            list[i].Currentrednderobj = Allobjs[i];
        Getallobjectsnow = false;
    }
    if (Getdefaultmaterial) {
        for (auto& entry : list)
            if (entry.Currentrednderobj) entry.currentobjmaterials = entry.Currentrednderobj->materials;
        Getdefaultmaterial = false;
    }
}

void Themeappearancecontroller::remapRefs(const kd::RefRemap& m) {
    m(MainCameraobj);
    m(Directionlightref);
    // References nested inside the looks need visiting too; a new reference field in either struct
    // must be added here.
    for (auto& look : Themepropertiesref) {
        for (auto& entry : look.Allrenderobjs) m(entry.Currentrednderobj);
        m(look.Themeobjectstoenable);
    }
    m(Allobjs);
}
