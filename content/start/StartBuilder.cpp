/*
 * Builds a close control from one button and two crossed bars, all sized from d so it scales as a
 * whole.
 */
#include "content/start/StartBuilder.h"

namespace kd::content::start {

Button& Builder::closeButton(const std::string& name, SceneObject& parent, glm::vec2 anchor, glm::vec2 offset,
                             float d, Component* target, const std::string& operation) {
    Button& b = button(name, parent, anchor, offset, {d, d}, palette::red, target, operation, d * 0.5f);
    b.backsOut = true;  // Esc and a controller's B close what it closes
    for (float angle : {45.0f, -45.0f}) {
        Image& bar = picture("Cross", b.object(), {0.5f, 0.5f}, {0.0f, 0.0f}, {d * 0.6f, d * 0.15f}, "",
                             palette::white);
        bar.keepAspect = false;
        // Just under half the bar's thickness, for nearly round ends: with d = 80 the bar is 48 by
        // 12 and the radius 5.6.
        bar.cornerRadius = d * 0.07f;
        bar.object().transform().setAnglesInParent({0.0f, 0.0f, angle});
    }
    return b;
}

}  // namespace kd::content::start
