#include "game/progression/LoadingPage.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

LoadingPage::LoadingPage(const LoadingPage& other)
    : ComponentOf(other),
      _ProgressBarSlider(other._ProgressBarSlider),
      _Loadingnumbertext(other._Loadingnumbertext),
      Onlyonce(other.Onlyonce) {}

void LoadingPage::onEnabled() {
    Onlyonce = false;
    subscription_ = std::make_unique<kd::Trackable>();
    kd::Ref<LoadingPage> self(this);
    engine().addSceneLoadedListener(*subscription_, [self](const std::string& scene) {
        if (self) self->OnSceneLoaded(scene, 0);
    });
}

void LoadingPage::Gotolevel() {
    if (Onlyonce) return;  // a second press while loading starts no second load
    Onlyonce = true;
    if (_ProgressBarSlider) _ProgressBarSlider->setFillFraction(0.0f);
    startRoutine(ieRequestToLoadNextScene());
    // The page was opened this frame, after the frame's updates would have drawn its progress: the
    // first frame shown of it already has the bar and the line that belong together.
    Showprogress();
}

kd::Routine LoadingPage::ieRequestToLoadNextScene() {
    if (Levelname->empty()) co_return;
    _async = engine().changeSceneInBackground(Levelname);
    const std::shared_ptr<const kd::SceneLoad> load = _async;
    while (!load->done) co_await kd::NextFrame{};
}

void LoadingPage::onFrame() {
    Showprogress();
}

void LoadingPage::Showprogress() {
    if (!_async) return;
    // The bar starts a tenth in, so the screen never reads 0 while the load gets going.
    const float fill = std::clamp(_async->progress + 0.1f, 0.0f, 1.0f);
    if (_ProgressBarSlider) _ProgressBarSlider->setFillFraction(fill);
    if (_Loadingnumbertext)
        _Loadingnumbertext->text = "LOADING " + std::to_string(static_cast<int>(fill * 100.0f)) + " %";
}

void LoadingPage::Open() {
    object().setOn(true);
}

void LoadingPage::Close() {
    if (engine().activeSceneName() == Adscenename) return;
    object().setOn(false);
    subscription_.reset();
}

void LoadingPage::OnSceneLoaded(const std::string& scene, int mode) {
    kd::log::info("Scene changed...");
    Close();
}

bool LoadingPage::receive(std::string_view op) {
    static const kd::Operation<LoadingPage> ops[] = {
        {"Gotolevel", &LoadingPage::Gotolevel},
        {"Open", &LoadingPage::Open},
        {"Close", &LoadingPage::Close},
    };
    return kd::dispatch(this, op, ops);
}

void LoadingPage::remapRefs(const kd::RefRemap& m) {
    m(_ProgressBarSlider);
    m(_Loadingnumbertext);
}
