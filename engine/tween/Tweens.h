#pragma once
// Tweens: an object's position eased toward a target (or back from an offset) and a scale punch.
// The subsystem advances them after the after-frame updates, in scaled time, so slow motion slows
// them too. A tween ends with its object; a new position tween on an object replaces the one it
// has running, and a new punch replaces a running punch (so two never fight over a value).
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/tween/Easing.h"

namespace kd {

class SceneObject;

enum class TweenSpace { Local, World };

struct TweenOptions {
    float duration = 1.0f;  // seconds of scaled time
    float delay = 0.0f;     // seconds of scaled time before it starts moving
    TweenEase ease = TweenEase::Linear;
    TweenSpace space = TweenSpace::Local;
};

using TweenId = std::uint64_t;

class Tweens : public Subsystem {
public:
    // Moves the position from where it is when the tween starts (after the delay) to `target`.
    TweenId moveTo(SceneObject& object, glm::vec3 target, const TweenOptions& options);
    // Puts the object at `from` at once and moves it back to where it was.
    TweenId moveFrom(SceneObject& object, glm::vec3 from, const TweenOptions& options);
    // Swings the local scale around its value by up to `amount` per axis and settles back on it.
    TweenId punchScale(SceneObject& object, glm::vec3 amount, const TweenOptions& options);

    bool running(TweenId id) const;
    bool anyOn(const SceneObject& object) const;
    void cancel(TweenId id);  // leaves the value where it is
    void cancelAll(const SceneObject& object);
    std::size_t count() const { return tweens_.size(); }

    void tweens(float dt) override;
    void sceneUnloading() override;

private:
    enum class Kind { Position, PunchScale };
    struct Tween {
        TweenId id = 0;
        Kind kind = Kind::Position;
        Ref<SceneObject> object;
        TweenOptions options;
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};    // target position, or the punch amount
        glm::vec3 base{1.0f};  // the scale a punch settles on
        bool fromSet = false;  // move-from: `from` is fixed; move-to takes it when it starts
        float elapsed = 0.0f;
    };

    TweenId add(Tween tween);
    static glm::vec3 position(SceneObject& object, TweenSpace space);
    static void setPosition(SceneObject& object, TweenSpace space, glm::vec3 p);

    std::vector<Tween> tweens_;
    TweenId nextId_ = 1;
};

}  // namespace kd
