/*
 * Drives clips with no world around them: keys are added under a target path, then wrapTime() maps
 * a time into the clip and sample() reads one curve at a given time. Expected values are worked
 * out by hand from a few keys, and rotations are compared by the angle between them, not by
 * component.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// Read from the turn between them, which stays precise for small angles.
float degreesBetween(const Quat& a, const Quat& b) {
    Quat d = glm::inverse(a) * b;
    // The absolute w makes q and -q count as the same rotation, so the result lies between 0 and
    // 180.
    return 2 * std::atan2(glm::length(Vec3(d.x, d.y, d.z)), std::abs(d.w)) * RAD2DEG;
}

}  // namespace

TEST(AnimationClipTest, WrapModesMapTimesOutsideTheClip) {
    struct Case {
        WrapMode mode;
        float time, expected;
    };
    // With a length of 2, PingPong has a 4 second cycle: 2.5 is 0.5 past the turn and reads 1.5,
    // while 4.5 is 0.5 into the next cycle.
    const Case cases[] = {
        {WrapMode::Loop, 0.5f, 0.5f},          {WrapMode::Loop, 2.5f, 0.5f},
        {WrapMode::Loop, -0.5f, 1.5f},         {WrapMode::Loop, 2.0f, 0.0f},
        {WrapMode::PingPong, 2.5f, 1.5f},      {WrapMode::PingPong, 4.5f, 0.5f},
        {WrapMode::PingPong, -0.5f, 0.5f},     {WrapMode::ClampForever, 3.0f, 2.0f},
        {WrapMode::ClampForever, -1.0f, 0.0f}, {WrapMode::Once, 5.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " at " << c.time);
        EXPECT_NEAR(AnimationClip::wrapTime(c.time, 2, c.mode), c.expected, 1e-6f);
    }
    // A clip of no length has no period to wrap by and must still give 0.
    EXPECT_EQ(AnimationClip::wrapTime(3, 0, WrapMode::Loop), 0);
}

TEST(AnimationClipTest, KeysAddedOutOfOrderSampleLinearlyAndHoldBeyondTheEnds) {
    AnimationClip clip("bob", 2);
    clip.addPositionKey("Rider", 2, {0, 4, 0});
    clip.addPositionKey("Rider", 0, {0, 0, 0});
    clip.addPositionKey("Rider", 1, {0, 9, 0});
    clip.addPositionKey("Rider", 1, {0, 2, 0});  // replaces the key at 1
    const auto& keys = clip.track("Rider")->position;
    ASSERT_EQ(keys.size(), 3u);
    const std::pair<float, float> cases[] = {{-1, 0}, {0, 0}, {0.5f, 1}, {1, 2}, {1.5f, 3}, {3, 4}};
    for (auto [t, y] : cases) EXPECT_NEAR(AnimationClip::sample(keys, t, Vec3(7)).y, y, 1e-6f) << t;
    // No scale key was added, so the fallback comes back unchanged.
    EXPECT_EQ(AnimationClip::sample(clip.track("Rider")->scale, 0.5f, Vec3(7)), Vec3(7));
    EXPECT_EQ(clip.track("Nobody"), nullptr);
}

TEST(AnimationClipTest, RotationKeysSlerpTheShortWayRound) {
    AnimationClip clip("turn", 1);
    clip.addEulerKey("", 0, {0, 0, 0});
    clip.addEulerKey("", 1, {0, 90, 0});
    // -q is the same rotation; the curve must not swing the long way to it.
    clip.addRotationKey("Back", 0, eulerToQuat({0, 170, 0}));
    // From 170 to -170 the short way is 20 degrees through 180, so halfway lies at 180, not at 0.
    clip.addRotationKey("Back", 1, -eulerToQuat({0, -170, 0}));
    EXPECT_LT(degreesBetween(AnimationClip::sample(clip.track("")->rotation, 0.5f, {}),
                             eulerToQuat({0, 45, 0})),
              0.01f);
    EXPECT_LT(degreesBetween(AnimationClip::sample(clip.track("Back")->rotation, 0.5f, {}),
                             eulerToQuat({0, 180, 0})),
              0.01f);
}
