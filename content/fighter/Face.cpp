/*
 * Poses a face by moving, scaling, rolling and showing or hiding separate objects relative to a
 * remembered neutral placement. setPart records that placement, setExpression picks the numbers
 * for the eight parts, and place applies them; receive turns an operation name into the same call.
 * Parts must be registered before an expression is set, because place skips a part that has no
 * object.
 */
#include "content/fighter/Face.h"

#include "engine/core/SceneObject.h"

namespace kd::content {

// Takes the object's current transform as neutral, so calling it while an expression is applied
// would store the posed placement instead.
void Face::setPart(PartId id, SceneObject& object) {
    Part& p = parts_[id];
    p.object = &object;
    p.position = object.transform().positionInParent();
    p.scale = object.transform().scaleInParent();
    p.rotation = object.transform().rotationInParent();
}

// Works from the stored neutral values, not the current ones, so repeated expressions don't add
// up.
void Face::place(PartId id, const glm::vec3& offset, const glm::vec3& scale, float rollDegrees, bool shown) {
    Part& p = parts_[id];
    SceneObject* o = p.object.get();
    if (!o) return;
    o->transform().setPositionInParent(p.position + offset);
    o->transform().setScaleInParent(p.scale * scale);
    o->transform().setRotationInParent(p.rotation *
                                       glm::angleAxis(glm::radians(rollDegrees), glm::vec3(0, 0, 1)));
    o->setOn(shown);
}

// Every case sets all eight parts, since a part left out would keep its look from the previous
// expression.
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
            place(Teeth, none, same, 0, false);
            break;
        case FaceExpression::Hit:
            // Eyes squeezed shut (the pupils drawn as dark slits), brows pushed up in the middle,
            // mouth wide open.
            place(LeftEye, none, same, 0, false);
            place(RightEye, none, same, 0, false);
            // The neutral scale multiplies in: the builder's height of 1.3 times 0.3 gives 0.39,
            // against a width of 2.3.
            place(LeftPupil, {0.02f, 0.0f, -0.03f}, {2.3f, 0.3f, 1.0f}, -14, true);
            place(RightPupil, {-0.02f, 0.0f, -0.03f}, {2.3f, 0.3f, 1.0f}, 14, true);
            place(LeftBrow, {0, 0.05f, 0}, same, 20, true);
            place(RightBrow, {0, 0.05f, 0}, same, -20, true);
            place(Mouth, {0, -0.03f, 0}, {0.6f, 4.5f, 1.0f}, 0, true);
            place(Teeth, none, same, 0, false);
            break;
        case FaceExpression::Victory:
            // Happy closed eyes, raised brows, a broad grin showing the teeth.
            place(LeftEye, none, same, 0, false);
            place(RightEye, none, same, 0, false);
            place(LeftPupil, {0.02f, 0.03f, -0.03f}, {2.2f, 0.32f, 1.0f}, 10, true);
            place(RightPupil, {-0.02f, 0.03f, -0.03f}, {2.2f, 0.32f, 1.0f}, -10, true);
            place(LeftBrow, {0, 0.09f, 0}, same, 10, true);
            place(RightBrow, {0, 0.09f, 0}, same, -10, true);
            place(Mouth, {0, -0.04f, 0}, {1.4f, 3.0f, 1.0f}, 0, true);
            place(Teeth, none, same, 0, true);
            break;
    }
}

// Names must match exactly; an unknown one returns false and leaves the expression unchanged.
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

// Only the object refs are remapped; the neutral placements stay as stored.
void Face::remapRefs(const RefRemap& remap) {
    for (auto& p : parts_) remap(p.object);
}

}  // namespace kd::content
