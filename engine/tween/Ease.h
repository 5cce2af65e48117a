// Easing curves for tweens: Penner's standard formulas on 0..1.
#pragma once

namespace engine {

enum class EaseType {
    // What a tween uses when none is named: out-expo, the classic tween
    // packages' default. Shakes read it as linear decay.
    Default,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutExpo,
};

// Progress along the curve for t in 0..1: 0 at 0 and 1 at 1 for every curve;
// back and elastic curves overshoot in between.
float ease(EaseType type, float t);

}  // namespace engine
