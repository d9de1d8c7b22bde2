#pragma once
// The level-fail card's first seconds: the rules hold Retry back for three seconds, so the card
// plays its content in meanwhile: the card pops up, the heart pops onto it and shakes, the cheer
// rises in, and where Retry will stand a bar fills over the wait and gives way to Retry when it comes.
// Pure look: Retry still appears when the fail script shows it, and nothing here touches it.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kd {
class Image;
class Text;
}  // namespace kd

namespace kd::content {

class Failintro : public ComponentOf<Failintro> {
public:
    Ref<SceneObject> card;
    Ref<SceneObject> heart;
    Ref<Text> cheer;
    Ref<SceneObject> retry;    // shown by the fail script after its wait
    Ref<SceneObject> waitbar;  // stands where Retry will, until Retry shows
    Ref<Image> waitfill;
    float wait = 3.0f;  // seconds of scaled time, as the fail script counts them

    void remapRefs(const RefRemap& m) override;
    float elapsed() const { return t_; }

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;

private:
    void pose();
    float t_ = 0.0f;
    bool placed_ = false;
    glm::vec3 heartHome_{0.0f};
    glm::vec3 cheerHome_{0.0f};
    float shadowAlpha_ = 0.0f;
    bool shadowRead_ = false;
};

}  // namespace kd::content
