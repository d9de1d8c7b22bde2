#pragma once
// A fighter's face: eyes, pupils, brows and mouth as small meshes on the head, posed for an
// expression. The game sets the expression (setExpression); the fighter's clips also send
// "Facenormal", "Facehit" and "Facevictory" by name, so a hit face shows without game code.
#include <array>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kd {
class SceneObject;
}

namespace kd::content {

enum class FaceExpression { Normal, Hit, Victory };

class Face : public ComponentOf<Face> {
public:
    enum PartId { LeftEye, RightEye, LeftPupil, RightPupil, LeftBrow, RightBrow, Mouth, Teeth, PartCount };

    // Registers a face part at its neutral placement (the builder calls it once per part).
    void setPart(PartId id, SceneObject& object);
    SceneObject* part(PartId id) const { return parts_[id].object.get(); }

    FaceExpression expression() const { return expression_; }
    void setExpression(FaceExpression e);

    bool receive(std::string_view operation) override;
    void remapRefs(const RefRemap& remap) override;

private:
    struct Part {
        Ref<SceneObject> object;
        glm::vec3 position{0.0f};
        glm::vec3 scale{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    void place(PartId id, const glm::vec3& offset, const glm::vec3& scale, float rollDegrees, bool shown);

    std::array<Part, PartCount> parts_{};
    FaceExpression expression_ = FaceExpression::Normal;
};

}  // namespace kd::content
