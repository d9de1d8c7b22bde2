#pragma once
// Tells the player a level is a bonus level: as the HUD comes in, a gold banner says so and how many
// kicks break the target, then folds away; a gold star stays on the level pill for the whole level.
// Pure look: it only reads the interface's bonus flag and kick budget.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UIcontrol;

namespace kd {
class Text;
}

namespace kd::content {

class Bonusbanner : public ComponentOf<Bonusbanner> {
public:
    Ref<UIcontrol> ui;
    Ref<SceneObject> banner;
    Ref<Text> budget;      // "BREAK IT WITH 3 KICKS"
    Ref<SceneObject> tag;  // the star on the level pill
    float from = 1.2f;     // seconds of scaled time after the arena starts
    float to = 5.0f;

    void remapRefs(const RefRemap& m) override;
    float elapsed() const { return t_; }

protected:
    void onFirstFrame() override;
    void onFrame() override;

private:
    void pose();
    float t_ = 0.0f;
    int kicks_ = 0;
};

}  // namespace kd::content
