/*
 * Checks the easing curves at their start, middle and end against values worked out by hand, then
 * checks the in-out forms against the in curves they are built from. ease() takes a type and a
 * time from 0 to 1, and returns progress that may leave that range on the way, as the back and
 * elastic curves do.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct EaseCase {
    const char* name;
    EaseType type;
    float half;  // value at 0.5, worked out from the curve's formula
};

// Back: c1 = 1.70158, c3 = 2.70158. Elastic at 0.5: 2^-5 * sin(4.25 * 2pi/3)
// = sin(5pi/6) / 32 = 1/64 above 1. Expo at 0.5: 1 - 2^-5.
const EaseCase CASES[] = {
    {"Linear", EaseType::Linear, 0.5f},
    {"InSine", EaseType::InSine, 1 - 0.70710678f},
    {"OutSine", EaseType::OutSine, 0.70710678f},
    {"InOutSine", EaseType::InOutSine, 0.5f},
    {"InQuad", EaseType::InQuad, 0.25f},
    {"OutQuad", EaseType::OutQuad, 0.75f},
    {"InOutQuad", EaseType::InOutQuad, 0.5f},
    {"InBack", EaseType::InBack, 2.70158f / 8 - 1.70158f / 4},        // -0.0876975
    {"OutBack", EaseType::OutBack, 1 - 2.70158f / 8 + 1.70158f / 4},  // 1.0876975
    {"InOutBack", EaseType::InOutBack, 0.5f},
    {"OutElastic", EaseType::OutElastic, 1.015625f},
    {"OutExpo", EaseType::OutExpo, 0.96875f},
    {"Default is out-expo", EaseType::Default, 0.96875f},
};

}  // namespace

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndMatchTheirFormulaHalfWay) {
    for (const EaseCase& c : CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ease(c.type, 0), 0, 1e-6f);
        EXPECT_NEAR(ease(c.type, 0.5f), c.half, 1e-6f);
        // The end has to be exact even where the plain formula misses it: out-expo's 1 - 2^-10
        // would give only 0.99902.
        EXPECT_FLOAT_EQ(ease(c.type, 1), 1);
    }
}

TEST(EaseTest, OneSidedCurvesArePointSymmetricInTheirInOutForm) {
    // In-out curves are the in curve squeezed into the first half and mirrored.
    const std::pair<EaseType, EaseType> pairs[] = {{EaseType::InOutQuad, EaseType::InQuad},
                                                   {EaseType::InOutSine, EaseType::InSine}};
    for (auto [inOut, in] : pairs)
        for (float t : {0.1f, 0.3f, 0.45f}) {
            // Each t is below 0.5, so 2t stays in range. For quad at 0.3, 0.6 squared and halved
            // is 0.18, and the mirrored point at 0.7 is 0.82.
            EXPECT_NEAR(ease(inOut, t), ease(in, 2 * t) / 2, 1e-6f);
            EXPECT_NEAR(ease(inOut, 1 - t), 1 - ease(in, 2 * t) / 2, 1e-6f);
        }
}
