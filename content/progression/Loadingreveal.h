#pragma once
// The loading screen shows itself only for a load a player waits on. An arena loads in a frame or
// two here, and a screen that flashes up for one frame cannot be read: it only flickers. So the
// page stays see-through for its first moments (it still takes every tap meant for what lies
// below) and fades in once a load has lasted longer than that. What the load does is untouched.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kd {
class UiGroup;
}  // namespace kd

namespace kd::content {

class Loadingreveal : public ComponentOf<Loadingreveal> {
public:
    Ref<UiGroup> group;  // on the page: fades the whole page
    float hold = 0.4f;   // seconds of real time the page stays unseen
    float fade = 0.25f;  // seconds it then takes to come in

    void remapRefs(const RefRemap& m) override { m(group); }

protected:
    void onEnabled() override;
    void onFrame() override;

private:
    void show();
    float open_ = 0.0f;  // real seconds since the page opened
};

}  // namespace kd::content
