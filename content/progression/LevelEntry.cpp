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
    void start() override {
        if (auto* entry = object().getComponent<Dummylevelselection>()) entry->Selectlevel(0);
    }
};

}  // namespace

void registerLevelEntry(Engine& engine) {
    engine.scenes().add(kLevelEntryScene, [](Engine& e) {
        ensureAdManager(e);
        SceneObject& camObj = e.createObject("Camera");
        Camera& cam = camObj.addComponent<Camera>();
        cam.clear = CameraBackdrop::PlainColor;
        cam.backgroundColor = {0.07f, 0.08f, 0.17f, 1.0f};
        SceneObject& root = e.createObject("Interface");
        root.setLayer(Interfacelayers::Interface);
        uiRect(root).stretch();
        root.addComponent<Canvas>();
        root.addComponent<CanvasScaler>();
        SceneObject& loading = buildLoadingScreen(e, root);
        SceneObject& entry = e.createObject("Levelselection");
        entry.addComponent<Dummylevelselection>().Loadingset = &loading;
        entry.addComponent<Enterlevel>();
    });
}

}  // namespace kd::content
