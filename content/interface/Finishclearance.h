#pragma once
// Clears the top of the screen for the finishing kick: while the director's slow-motion finish runs,
// the header (both health panels, the level and coin pills) slides up out of view, as it slides in
// at the match start, so the kicker's head and leg are seen. When the finish ends with the match
// still on (a defence halved the kick), the header slides back; when it ends in the knock-out, the
// interface's own slide-out of every band takes over. Pure look: no rule reads where the header is.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kd::content {

class Finishclearance : public ComponentOf<Finishclearance> {
public:
    Ref<SceneObject> header;
    float offset = 500.0f;  // reference pixels up: out of view at every window size
    float outTime = 0.35f;  // seconds of scaled time, quick enough to be gone before the impact
    float backTime = 0.6f;

    void remapRefs(const RefRemap& m) override { m(header); }

protected:
    void onAfterFrame() override;

private:
    bool cleared_ = false;
};

}  // namespace kd::content
