#pragma once
// The settings pages' drawing-quality control: one button that names the choice (AUTO, LOW,
// MEDIUM, HIGH); pressing it ("Nextquality") moves to the next, which the renderer draws with from
// the next frame on and the store keeps for later runs. Only the look changes with it.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderQuality.h"
#include "engine/ui/Text.h"

namespace kd::content {

class QualitySwitch : public ComponentOf<QualitySwitch> {
public:
    Ref<Text> label;

    // AUTO, LOW, MEDIUM, HIGH, then AUTO again.
    static QualityChoice after(QualityChoice c);
    static const char* caption(QualityChoice c);

    void next();
    void redraw();

    bool receive(std::string_view operation) override;
    void remapRefs(const RefRemap& m) override { m(label); }

protected:
    void onEnabled() override { redraw(); }
};

}  // namespace kd::content
