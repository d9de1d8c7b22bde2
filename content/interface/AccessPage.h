#pragma once
// The settings page's accessibility card: game speed (how slowly the kick meter swings), reduced
// motion, larger text, high contrast. Each button names
// its setting's state and moves to the next on a press; the choice is stored at once and applies
// from the next frame. Opened over the settings card, closed back to it.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace kd::content {

class UiKit;

class Accesspage : public ComponentOf<Accesspage> {
public:
    Ref<Text> speedLabel, motionLabel, textLabel, contrastLabel;

    void nextSpeed();
    void switchMotion();
    void switchText();
    void switchContrast();
    void open();
    void close();
    void redraw();

    bool receive(std::string_view operation) override;
    void remapRefs(const RefRemap& m) override;

protected:
    void onEnabled() override { redraw(); }
};

// On the settings page: the first time the page shows, puts the ACCESS button on its card and
// builds the accessibility card beside it (hidden). Built then rather than with the scene, so a
// run that never opens the settings holds the same objects as before there was a card.
class Accessentry : public ComponentOf<Accessentry> {
public:
    Ref<SceneObject> card;  // the settings card the button goes on
    Ref<Accesspage> page;   // once built

    void remapRefs(const RefRemap& m) override {
        m(card);
        m(page);
    }

protected:
    void onFirstFrame() override;
};

// Builds the card (hidden) under `parent`, the settings page's own object, and a button on
// `settingsCard` that opens it.
Accesspage& buildAccessPage(UiKit& kit, SceneObject& parent, SceneObject& settingsCard);

}  // namespace kd::content
