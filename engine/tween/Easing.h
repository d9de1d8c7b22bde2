#pragma once
// Easing curves for tweens: progress 0..1 in, eased progress out (0 at 0, 1 at 1; the back and
// spring curves overshoot on the way).
#include <optional>
#include <string_view>

namespace kd {

enum class TweenEase {
    Linear,
    EaseInOutExpo,
    EaseOutBack,
    Spring,
};

float evaluate(TweenEase ease, float t);

// The names content uses: "linear", "easeinoutexpo", "easeoutback", "spring" (any letter case).
std::optional<TweenEase> easeFromName(std::string_view name);

// The decaying oscillation of a punch: 0 at both ends, a first swing of +1 early on.
float punchCurve(float t);

}  // namespace kd
