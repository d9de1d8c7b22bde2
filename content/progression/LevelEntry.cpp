/*
 * Registers the builder of the opening scene; its objects come into being only when the engine
 * runs that builder. The builder makes sure of an ad manager, then sets up the camera, the canvas
 * root with the loading screen under it, and last the selection object. Enterlevel waits for its
 * first frame before it calls Selectlevel, by which time the selection holds its loading screen.
 */
#include "content/progression/LevelEntry.h"

#include "content/progression/ProgressionScreens.h"
#include "content/progression/StandinAdManager.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/progression/Dummylevelselection.h"
#include "game/utilities/Interfacelayers.h"

namespace kd::content {

namespace {

// Presses Play on its first frame.
class Enterlevel : public ComponentOf<Enterlevel> {
protected:
    void onFirstFrame() override {
        // Looks on its own object only, so both components have to be attached to the same one.
        if (auto* entry = object().findComponent<Dummylevelselection>()) entry->Selectlevel(0);
    }
};

}  // namespace

void registerLevelEntry(Engine& engine) {
    engine.scenes().add(kLevelEntryScene, [](Engine& e) {
        ensureAdManager(e);
        SceneObject& camObj = e.createObject("Camera");
        Camera& cam = camObj.attach<Camera>();
        cam.clear = CameraBackdrop::PlainColor;
        cam.backgroundColor = {0.07f, 0.08f, 0.17f, 1.0f};
        SceneObject& root = e.createObject("Interface");
        root.setLayer(Interfacelayers::Interface);
        uiRect(root).stretch();
        root.attach<Canvas>();
        root.attach<CanvasFit>();
        SceneObject& loading = buildLoadingScreen(e, root);
        SceneObject& entry = e.createObject("Levelselection");
        entry.attach<Dummylevelselection>().Loadingset = &loading;
        entry.attach<Enterlevel>();
    });
}

}  // namespace kd::content
