#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace kd {

namespace {
constexpr float kArrivalSlack = 1e-4f;
}

glm::vec3 Tweens::position(SceneObject& object, TweenSpace space) {
    return space == TweenSpace::Local ? object.transform().positionInParent() : object.transform().position();
}

void Tweens::setPosition(SceneObject& object, TweenSpace space, glm::vec3 p) {
    if (space == TweenSpace::Local)
        object.transform().setPositionInParent(p);
    else
        object.transform().setPosition(p);
}

TweenId Tweens::add(Tween tween) {
    // A newer tween of the same kind takes the object over. A replaced punch hands on the scale it
    // was settling toward, so punches in a row never shrink or grow the object for good.
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        if (it->object.get() == tween.object.get() && it->kind == tween.kind) {
            if (tween.kind == Kind::PunchScale) tween.base = it->base;
            it = tweens_.erase(it);
        } else {
            ++it;
        }
    }
    tween.id = nextId_++;
    tweens_.push_back(tween);
    return tween.id;
}

TweenId Tweens::moveTo(SceneObject& object, glm::vec3 target, const TweenOptions& options) {
    Tween t;
    t.kind = Kind::Position;
    t.object = &object;
    t.options = options;
    t.to = target;
    return add(t);
}

TweenId Tweens::moveFrom(SceneObject& object, glm::vec3 from, const TweenOptions& options) {
    Tween t;
    t.kind = Kind::Position;
    t.object = &object;
    t.options = options;
    t.to = position(object, options.space);
    t.from = from;
    t.fromSet = true;
    setPosition(object, options.space, from);
    return add(t);
}

TweenId Tweens::punchScale(SceneObject& object, glm::vec3 amount, const TweenOptions& options) {
    Tween t;
    t.kind = Kind::PunchScale;
    t.object = &object;
    t.options = options;
    t.to = amount;
    t.base = object.transform().scaleInParent();
    return add(t);
}

bool Tweens::running(TweenId id) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return t.id == id && t.object; });
}

bool Tweens::anyOn(const SceneObject& object) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return t.object.get() == &object; });
}

void Tweens::cancel(TweenId id) {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.id == id; }),
                  tweens_.end());
}

void Tweens::cancelAll(const SceneObject& object) {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [&](const Tween& t) { return t.object.get() == &object; }),
                  tweens_.end());
}

void Tweens::tweens(float dt) {
    // Index loop: nothing below adds tweens, but finished ones are removed as we go.
    for (std::size_t i = 0; i < tweens_.size();) {
        Tween& t = tweens_[i];
        SceneObject* obj = t.object.get();
        if (!obj || obj->destroyed()) {
            tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const float before = t.elapsed;
        t.elapsed += dt;
        if (t.elapsed < t.options.delay - kArrivalSlack) {
            ++i;
            continue;
        }
        if (t.kind == Kind::Position && !t.fromSet && before <= t.options.delay + kArrivalSlack) {
            t.from = position(*obj, t.options.space);
            t.fromSet = true;
        }
        const float run = t.elapsed - t.options.delay;
        // Frame times summed in floats fall a hair short of a whole duration; a tween that is due
        // within a tenth of a millisecond counts as arrived, so it lands on the frame it should.
        const float progress =
            run >= t.options.duration - kArrivalSlack ? 1.0f : std::min(run / t.options.duration, 1.0f);
        if (t.kind == Kind::Position) {
            const float e = evaluate(t.options.ease, progress);
            setPosition(*obj, t.options.space, t.from + (t.to - t.from) * e);
        } else {
            obj->transform().setScaleInParent(t.base + t.to * punchCurve(progress));
        }
        if (progress >= 1.0f) {
            tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

void Tweens::sceneUnloading() {
    // Objects kept across the switch keep their tweens; the others' end with them.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const Tween& t) {
                                     for (const SceneObject* o = t.object.get(); o; o = o->parent())
                                         if (o->keptAcrossScenes()) return false;
                                     return true;
                                 }),
                  tweens_.end());
}

}  // namespace kd
