#include "content/start/StartBuilder.h"

#include "game/sound/Buttonsoundscript.h"

namespace kd::content::start {

Button& Builder::button(const std::string& name, SceneObject& parent, glm::vec2 anchor, glm::vec2 offset,
                        glm::vec2 size, glm::vec4 colour, Component* target, const std::string& operation,
                        float corner) {
    SceneObject& o = node(name, &parent, anchor, offset, size);
    panel(o, colour, corner).gloss = 0.35f;
    Button& b = o.addComponent<Button>();
    if (target && !operation.empty()) b.onClick.addCall(*target, operation);
    o.addComponent<Buttonsoundscript>().Scalevaluenew = 0.15f;
    return b;
}

Button& Builder::closeButton(const std::string& name, SceneObject& parent, glm::vec2 anchor, glm::vec2 offset,
                             float d, Component* target, const std::string& operation) {
    Button& b = button(name, parent, anchor, offset, {d, d}, palette::red, target, operation, d * 0.5f);
    for (float angle : {45.0f, -45.0f}) {
        Image& bar = picture("Cross", b.object(), {0.5f, 0.5f}, {0.0f, 0.0f}, {d * 0.6f, d * 0.15f}, "",
                             palette::white);
        bar.preserveAspect = false;
        bar.cornerRadius = d * 0.07f;
        bar.object().transform().setLocalEulerAngles({0.0f, 0.0f, angle});
    }
    return b;
}

}  // namespace kd::content::start
