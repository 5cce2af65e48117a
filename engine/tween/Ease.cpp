/*
 * Turns linear progress into eased progress with one closed formula per curve, keeping no state.
 * Input is not clamped in general, so callers keep t within 0..1.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float BACK = 1.70158f;  // overshoot of about 10 %
constexpr float BACK_IN_OUT = BACK * 1.525f;
constexpr float ELASTIC = 2 * PI / 3;  // period 0.3
}  // namespace

float ease(EaseType type, float t) {
    switch (type) {
        case EaseType::Linear:
            return t;
        case EaseType::InSine:
            return 1 - std::cos(t * PI / 2);
        case EaseType::OutSine:
            return std::sin(t * PI / 2);
        case EaseType::InOutSine:
            return -(std::cos(PI * t) - 1) / 2;
        case EaseType::InQuad:
            return t * t;
        case EaseType::OutQuad:
            return t * (2 - t);
        case EaseType::InOutQuad:
            // Two parabolas meeting at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
        case EaseType::InBack:
            return (BACK + 1) * t * t * t - BACK * t * t;
        case EaseType::OutBack: {
            // Shifts t to -1..0, so both correction terms vanish at the end and leave exactly 1.
            float u = t - 1;
            return 1 + (BACK + 1) * u * u * u + BACK * u * u;
        }
        case EaseType::InOutBack: {
            float u = 2 * t;
            if (u < 1) return u * u * ((BACK_IN_OUT + 1) * u - BACK_IN_OUT) / 2;
            u -= 2;
            return (u * u * ((BACK_IN_OUT + 1) * u + BACK_IN_OUT) + 2) / 2;
        }
        case EaseType::OutElastic:
            if (t <= 0) return 0;
            // Without this the curve would end at about 1.0005, as the decaying sine is not zero
            // there.
            if (t >= 1) return 1;
            return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * ELASTIC) + 1;
        case EaseType::Default:
        case EaseType::OutExpo:
            // Exactly 1 at the end, so eased tweens land on their target.
            return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

}  // namespace engine
