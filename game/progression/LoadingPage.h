#pragma once
// The loading screen: loads an arena scene in the background behind a bar and "LOADING n %".
// One load per opening of the panel; the panel hides itself once the new scene is in.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/EngineValue.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scenes.h"

namespace kd {
class Image;
class Text;
}  // namespace kd

class LoadingPage : public kd::ComponentOf<LoadingPage> {
public:
    std::shared_ptr<const kd::SceneLoad> _async;
    static inline kd::EngineValue<std::string> Levelname{"Theme1"};
    kd::Ref<kd::Image> _ProgressBarSlider;
    kd::Ref<kd::Text> _Loadingnumbertext;
    bool Onlyonce = false;

    // While this scene is the active one the page never closes itself.
    static constexpr std::string_view Adscenename = "AdManager";

    void Gotolevel();
    kd::Routine ieRequestToLoadNextScene();
    void Open();
    void Close();
    void OnSceneLoaded(const std::string& scene, int mode);

    bool receive(std::string_view operation) override;
    void remapRefs(const kd::RefRemap& remap) override;

    // A copy is a fresh page: no load of its own and no subscription yet.
    LoadingPage() = default;
    LoadingPage(const LoadingPage& other);

protected:
    void onEnabled() override;
    void onFrame() override;

private:
    // The bar and its percentage line, from the load's progress.
    void Showprogress();
    // Owns the scene-loaded subscription: the engine drops a listener whose owner is gone.
    std::unique_ptr<kd::Trackable> subscription_;
};
