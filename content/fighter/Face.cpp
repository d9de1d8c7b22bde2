#include "content/fighter/Face.h"

#include "engine/core/SceneObject.h"

namespace kd::content {

void Face::setPart(PartId id, SceneObject& object) {
    Part& p = parts_[id];
    p.object = &object;
    p.position = object.transform().localPosition();
    p.scale = object.transform().localScale();
    p.rotation = object.transform().localRotation();
}

void Face::place(PartId id, const glm::vec3& offset, const glm::vec3& scale, float rollDegrees, bool shown) {
    Part& p = parts_[id];
    SceneObject* o = p.object.get();
    if (!o) return;
    o->transform().setLocalPosition(p.position + offset);
    o->transform().setLocalScale(p.scale * scale);
    o->transform().setLocalRotation(p.rotation *
                                    glm::angleAxis(glm::radians(rollDegrees), glm::vec3(0, 0, 1)));
    o->setActive(shown);
}

void Face::setExpression(FaceExpression e) {
    expression_ = e;
    const glm::vec3 none(0.0f);
    const glm::vec3 same(1.0f);
    switch (e) {
        case FaceExpression::Normal:
            // Determined: brows a little down toward the nose, mouth a firm line.
            for (PartId eye : {LeftEye, RightEye, LeftPupil, RightPupil}) place(eye, none, same, 0, true);
            place(LeftBrow, none, same, -12, true);
            place(RightBrow, none, same, 12, true);
            place(Mouth, none, same, 0, true);
            break;
        case FaceExpression::Hit:
            // Eyes squeezed shut, brows pushed up in the middle, mouth wide open.
            place(LeftEye, {0, -0.01f, 0}, {1.1f, 0.14f, 1}, 8, true);
            place(RightEye, {0, -0.01f, 0}, {1.1f, 0.14f, 1}, -8, true);
            place(LeftPupil, none, same, 0, false);
            place(RightPupil, none, same, 0, false);
            place(LeftBrow, {0, 0.05f, 0}, same, 20, true);
            place(RightBrow, {0, 0.05f, 0}, same, -20, true);
            place(Mouth, {0, -0.03f, 0}, {0.75f, 3.6f, 1}, 0, true);
            break;
        case FaceExpression::Victory:
            // Happy closed eyes, raised brows, a broad grin.
            place(LeftEye, {0, 0.02f, 0}, {1.05f, 0.22f, 1}, 0, true);
            place(RightEye, {0, 0.02f, 0}, {1.05f, 0.22f, 1}, 0, true);
            place(LeftPupil, none, same, 0, false);
            place(RightPupil, none, same, 0, false);
            place(LeftBrow, {0, 0.06f, 0}, same, 6, true);
            place(RightBrow, {0, 0.06f, 0}, same, -6, true);
            place(Mouth, {0, -0.01f, 0}, {1.45f, 2.4f, 1}, 0, true);
            break;
    }
}

bool Face::receive(std::string_view operation) {
    if (operation == "Facenormal")
        setExpression(FaceExpression::Normal);
    else if (operation == "Facehit")
        setExpression(FaceExpression::Hit);
    else if (operation == "Facevictory")
        setExpression(FaceExpression::Victory);
    else
        return false;
    return true;
}

void Face::remapRefs(const RefRemap& remap) {
    for (auto& p : parts_) remap(p.object);
}

}  // namespace kd::content
