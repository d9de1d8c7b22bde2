#include "content/progression/Loadingreveal.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace kd::content {

void Loadingreveal::onEnabled() {
    open_ = 0.0f;
    show();
}

void Loadingreveal::onFrame() {
    // Real time: a load is waited on in real seconds, whatever slow motion the match left behind.
    open_ += engine().clock().unscaledFrameSeconds();
    show();
}

void Loadingreveal::show() {
    if (!group) return;
    group->alpha =
        fade > 0.0f ? std::clamp((open_ - hold) / fade, 0.0f, 1.0f) : (open_ >= hold ? 1.0f : 0.0f);
}

}  // namespace kd::content
