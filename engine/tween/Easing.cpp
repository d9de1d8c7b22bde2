#include "engine/tween/Easing.h"

#include <cctype>
#include <cmath>
#include <string>

namespace kd {

namespace {
constexpr float kPi = 3.14159265358979f;
}

float evaluate(TweenEase ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case TweenEase::Linear:
            return t;
        case TweenEase::EaseInOutExpo:
            // Exponential both ways, joined in the middle; the raw curve misses 0 and 1 by 2^-10,
            // so it is stretched to hit them exactly.
            if (t < 0.5f)
                return (std::pow(2.0f, 20.0f * t - 10.0f) - std::pow(2.0f, -10.0f)) /
                       (2.0f * (1.0f - std::pow(2.0f, -10.0f)));
            return 1.0f - (std::pow(2.0f, -20.0f * t + 10.0f) - std::pow(2.0f, -10.0f)) /
                              (2.0f * (1.0f - std::pow(2.0f, -10.0f)));
        case TweenEase::EaseOutBack: {
            const float s = 1.70158f;  // about a 10 % overshoot
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case TweenEase::Spring:
            // Overshoots and settles like a released spring.
            return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
                   (1.0f + 1.2f * (1.0f - t));
    }
    return t;
}

std::optional<TweenEase> easeFromName(std::string_view name) {
    std::string n;
    for (char c : name) n.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (n == "linear") return TweenEase::Linear;
    if (n == "easeinoutexpo") return TweenEase::EaseInOutExpo;
    if (n == "easeoutback") return TweenEase::EaseOutBack;
    if (n == "spring") return TweenEase::Spring;
    return std::nullopt;
}

float punchCurve(float t) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    // A sine at about three swings over the run, decaying exponentially.
    const float period = 0.3f;
    return std::pow(2.0f, -10.0f * t) * std::sin(t * 2.0f * kPi / period) /
           0.6274f;  // scaled so the first swing peaks at 1
}

}  // namespace kd
