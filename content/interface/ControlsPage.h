#pragma once
// The accessibility card's keys and buttons: for kicking, pressing the focused button and backing
// out, the key and the controller button that do it. Pressing one waits for the next key (or
// button) and binds it; DEFAULTS brings every one back. Kept in the store (InputBindings).
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/InputBindings.h"
#include "engine/ui/Text.h"

namespace kd::content {

class UiKit;

class Controlspage : public ComponentOf<Controlspage> {
public:
    // [action][0 key, 1 button]
    std::array<std::array<Ref<Text>, 2>, kBoundActions> labels;

    // How a bound name reads on its button: "SPACE", "ENTER", "ESC", "A".
    static std::string caption(std::string_view name);

    void choose(BoundAction a, bool button);
    void defaults();
    void open();
    void close();
    void redraw();

    bool receive(std::string_view operation) override;
    void remapRefs(const RefRemap& m) override;

protected:
    void onEnabled() override { redraw(); }
    void onDisabled() override;
    void onFrame() override;
};

// Builds the card (hidden) under `parent`.
Controlspage& buildControlsPage(UiKit& kit, SceneObject& parent);

}  // namespace kd::content
