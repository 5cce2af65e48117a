/*
 * Plays clips on a small tree of bike, rider and torso and reads the torso's local pose after
 * whole world steps. A test adds clips, sets fields on the states it gets back (weight, layer,
 * speed, time) and steps the world; Animation then writes the blended result to the transforms
 * that the key paths name. Those fields show at the next step, while play() switches states at
 * once. A step is 1/60 s, so 30 of them move a clip at speed 1 by half a second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/anim/Animation.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Read from the turn between them, which stays precise for small angles.
float degreesBetween(const Quat& a, const Quat& b) {
    Quat d = glm::inverse(a) * b;
    // Taking w without its sign treats q and -q as equal, which matters because a blend may return
    // either.
    return 2 * std::atan2(glm::length(Vec3(d.x, d.y, d.z)), std::abs(d.w)) * RAD2DEG;
}

Quat aboutY(float degrees) {
    return glm::angleAxis(degrees * DEG2RAD, Vec3(0, 1, 0));
}
Quat aboutZ(float degrees) {
    return glm::angleAxis(degrees * DEG2RAD, Vec3(0, 0, 1));
}

// Torso x runs 0 -> 10 over one second.
std::shared_ptr<AnimationClip> slide(const char* name, WrapMode mode) {
    auto c = std::make_shared<AnimationClip>(name, 1, mode);
    c->addPositionKey("Rider/Torso", 0, {0, 0, 0});
    c->addPositionKey("Rider/Torso", 1, {10, 0, 0});
    return c;
}

// Torso held at x, turned about y.
std::shared_ptr<AnimationClip> pose(const char* name, float x, float yaw) {
    auto c = std::make_shared<AnimationClip>(name, 1, WrapMode::Loop);
    // Equal keys at both ends make the pose the same at any time, so the blend tests depend on
    // weights alone.
    for (float t : {0.0f, 1.0f}) {
        c->addPositionKey("Rider/Torso", t, {x, 0, 0});
        c->addRotationKey("Rider/Torso", t, aboutY(yaw));
    }
    return c;
}

// Members are built in the order written, so the world and the parents must come before what hangs
// from them. The component sits on the bike, which is why key paths begin at "Rider" and not at
// "Bike".
struct AnimationTest : ::testing::Test {
    World world;
    GameObject& bike = world.createObject("Bike");
    GameObject& rider = world.createObject("Rider", &bike.transform());
    GameObject& torso = world.createObject("Torso", &rider.transform());
    Animation& anim = bike.addComponent<Animation>();

    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    float x() const { return torso.transform().localPosition().x; }
    const Quat& rotation() const { return torso.transform().localRotation(); }
};

}  // namespace

TEST_F(AnimationTest, LoopShowsLinearKeysAtNormalizedTimes) {
    auto c = std::make_shared<AnimationClip>("RIDING", 2, WrapMode::Loop);
    c->addPositionKey("Rider/Torso", 0, {0, 0, 0});
    c->addPositionKey("Rider/Torso", 2, {8, 0, 0});
    AnimationState& riding = anim.addClip(c);
    anim.play("RIDING");
    // The clip lasts 2 s and moves 4 a second: 1.25 is 2.5 s, which wraps to 0.5 s and x 2, while
    // -0.25 is -0.5 s, which wraps to 1.5 s and x 6.
    const std::pair<float, float> cases[] = {
        {0, 0}, {0.25f, 2}, {0.5f, 4}, {1.25f, 2}, {-0.25f, 6}};
    for (auto [nt, expected] : cases) {
        riding.setNormalizedTime(nt);
        // The state keeps the time as it was set; wrapping is applied when the curve is read.
        EXPECT_FLOAT_EQ(riding.time(), nt * 2);
        steps(1);
        EXPECT_NEAR(x(), expected, 1e-5f) << nt;
    }
}

TEST_F(AnimationTest, WrapModesPastTheEnd) {
    struct Case {
        WrapMode mode;
        float time, expectedX;
        bool playingAfter;
    };
    const Case cases[] = {
        {WrapMode::Loop, 1.25f, 2.5f, true},       {WrapMode::PingPong, 1.25f, 7.5f, true},
        {WrapMode::ClampForever, 1.25f, 10, true}, {WrapMode::Loop, -0.25f, 7.5f, true},
        {WrapMode::PingPong, -0.25f, 2.5f, true},  {WrapMode::ClampForever, -0.25f, 0, true},
        {WrapMode::Once, 1.25f, 10, false},
    };
    AnimationState& s = anim.addClip(slide("slide", WrapMode::Loop));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " at " << c.time);
        // Started anew for each case, and before the time is set, so that the time under test is
        // the one the step shows.
        anim.play("slide");
        // The wrap mode is read from the state, so it can differ from the mode the clip was made
        // with.
        s.wrapMode = c.mode;
        s.setTime(c.time);
        steps(1);
        EXPECT_NEAR(x(), c.expectedX, 1e-5f);
        EXPECT_EQ(anim.isPlaying("slide"), c.playingAfter);
    }
    // A finished one-shot rewinds and leaves its last pose in place.
    EXPECT_EQ(s.time(), 0);
    // With nothing playing, further steps must not write the torso back to its rest pose.
    steps(3);
    EXPECT_NEAR(x(), 10, 1e-5f);
}

TEST_F(AnimationTest, OnceClipPlaysThroughThenStops) {
    AnimationState& s = anim.addClip(slide("slide", WrapMode::Once));
    EXPECT_EQ(s.wrapMode, WrapMode::Once);
    anim.play("slide");
    steps(30);
    EXPECT_NEAR(x(), 5, 1e-3f);
    EXPECT_TRUE(anim.isPlaying());
    // The 60th step brings the clock to the clip's full second: the end pose is shown and the
    // state stops in that same step.
    steps(30);
    EXPECT_NEAR(x(), 10, 1e-5f);
    EXPECT_FALSE(anim.isPlaying());
}

TEST_F(AnimationTest, SpeedScalesTheClock) {
    struct Case {
        float speed, expectedTime, expectedX;
    };
    // 15 steps = 0.25 s; the loop shows backward time from its end.
    const Case cases[] = {{1, 0.25f, 2.5f}, {2, 0.5f, 5}, {0, 0, 0}, {-1, -0.25f, 7.5f}};
    AnimationState& s = anim.addClip(slide("slide", WrapMode::Loop));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // The expected times count from 0, so the previous run has to be ended and rewound before
        // the next starts.
        anim.stop();
        anim.play("slide");
        s.speed = c.speed;
        steps(15);
        EXPECT_NEAR(s.time(), c.expectedTime, 1e-5f);
        EXPECT_NEAR(x(), c.expectedX, 1e-4f);
    }
}

TEST_F(AnimationTest, SettingNormalizedTimeJumpsAndSpeedZeroHoldsThere) {
    auto c = slide("slide", WrapMode::Loop);
    // The state goes by the name given here, not by the clip's own name "slide".
    AnimationState& s = anim.addClip(c, "long");
    anim.play("long");
    steps(10);
    s.setNormalizedTime(0.8f);
    steps(1);
    EXPECT_NEAR(x(), 8, 1e-5f);  // shown as set, not a step beyond
    // Six steps are 0.1 s, which takes the clock from 0.8 to 0.9 of the one second clip.
    steps(6);
    EXPECT_NEAR(s.normalizedTime(), 0.9f, 1e-5f);
    EXPECT_NEAR(x(), 9, 1e-4f);

    s.speed = 0;
    s.setNormalizedTime(0.3f);
    // Repeated so that even a small drift per step would add up and show.
    for (int i = 0; i < 20; ++i) {
        steps(1);
        ASSERT_NEAR(x(), 3, 1e-5f) << "step " << i;
    }
}

TEST_F(AnimationTest, BlendStatesOfALayerMixByWeightOverTheRestPose) {
    // Set before the first step, so that this is the pose the blend falls back on.
    torso.transform().setLocalPosition({1, 0, 0});  // rest pose
    struct Case {
        float wa, wb, expectedX, expectedYaw;
    };
    // a: x 4, yaw 0; b: x 8, yaw 90. Weights summing below 1 let the rest (x 1) through.
    const Case cases[] = {
        {0.25f, 0.75f, 7, 67.5f}, {1, 1, 6, 45}, {0.25f, 0.25f, 3.5f, 22.5f}, {0, 1, 8, 90}};
    AnimationState& a = anim.addClip(pose("a", 4, 0));
    AnimationState& b = anim.addClip(pose("b", 8, 90));
    // Enabled by hand because play() would stop the other state on the same layer.
    a.enabled = b.enabled = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wa << " / " << c.wb);
        a.weight = c.wa;
        b.weight = c.wb;
        steps(1);
        EXPECT_NEAR(x(), c.expectedX, 1e-4f);
        EXPECT_LT(degreesBetween(rotation(), aboutY(c.expectedYaw)), 0.05f);
    }
}

TEST_F(AnimationTest, HigherLayerOverridesByItsWeight) {
    AnimationState& base = anim.addClip(pose("base", 4, 30));
    auto top = std::make_shared<AnimationClip>("top", 1, WrapMode::Loop);
    top->addPositionKey("Rider/Torso", 0, {8, 0, 0});  // position only
    AnimationState& over = anim.addClip(top);
    // The layer has to be set before play(), or starting "top" would stop "base", which would
    // share its layer.
    over.layer = 1;
    anim.play("base");
    anim.play("top");  // another layer: base keeps playing
    ASSERT_TRUE(anim.isPlaying("base"));
    // The upper layer mixes over the result below by its weight: at 0.5, 4 * 0.5 + 8 * 0.5 = 6.
    const std::pair<float, float> cases[] = {{1, 8}, {0.5f, 6}, {0, 4}};
    for (auto [w, expected] : cases) {
        over.weight = w;
        steps(1);
        EXPECT_NEAR(x(), expected, 1e-4f) << w;
        // The upper clip has no rotation keys, so the yaw from below comes through even at full
        // weight.
        EXPECT_LT(degreesBetween(rotation(), aboutY(30)), 0.05f);
    }
    // Turn the layers round: the base now lies over the other.
    over.weight = 1;
    // Layers can be changed while states play; the full weight of "base" now hides the 8 beneath
    // it.
    base.layer = 2;
    steps(1);
    EXPECT_NEAR(x(), 4, 1e-4f);
}

TEST_F(AnimationTest, AdditiveLeanRotatesOnTopOfTheRidingLoop) {
    auto ridingClip = std::make_shared<AnimationClip>("RIDING", 1, WrapMode::Loop);
    for (float t : {0.0f, 0.5f, 1.0f}) {
        // x rises to 2 at half time and falls back, and yaw is 40 degrees a second, so at 0.25 s
        // the torso is at x 1 and yaw 10.
        ridingClip->addPositionKey("Rider/Torso", t, {t == 0.5f ? 2.0f : 0.0f, 0, 0});
        ridingClip->addRotationKey("Rider/Torso", t, aboutY(t * 40));
    }
    // The lean turns the torso from upright (a reference that differs from
    // the rest pose) a further 30 degrees about z.
    auto leftClip = std::make_shared<AnimationClip>("LEFT", 1, WrapMode::ClampForever);
    leftClip->addRotationKey("Rider/Torso", 0, aboutY(-20));
    // What an additive state contributes is the turn from its first key to the current one. The
    // shared -20 about y cancels out and leaves 30 about z.
    leftClip->addRotationKey("Rider/Torso", 1, aboutY(-20) * aboutZ(30));
    anim.addClip(ridingClip);
    AnimationState& left = anim.addClip(leftClip);
    left.layer = 10;
    left.blendMode = AnimationBlendMode::Additive;
    left.enabled = true;
    anim.play("RIDING");
    AnimationState& riding = anim["RIDING"];
    // The loop's clock is held still, so just the times set below move it.
    riding.speed = 0;

    struct Case {
        float ridingTime, lean, weight, expectedX, expectedYaw, expectedRoll;
    };
    // A lean of -0.5 is clamped to the first key and adds nothing; 1.5 is clamped to the last and
    // adds the full 30. Weight scales the turn itself, so 0.5 gives 15.
    const Case cases[] = {
        {0.25f, 1, 1, 1, 10, 30},   {0.25f, 0.5f, 1, 1, 10, 15}, {0.5f, 1, 1, 2, 20, 30},
        {0.5f, -0.5f, 1, 2, 20, 0}, {0.5f, 1.5f, 1, 2, 20, 30},  {0.5f, 1, 0.5f, 2, 20, 15},
        {0.5f, 1, 0, 2, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ridingTime << " lean " << c.lean << " w " << c.weight);
        riding.setTime(c.ridingTime);
        left.setNormalizedTime(c.lean);
        left.weight = c.weight;
        steps(1);
        EXPECT_NEAR(x(), c.expectedX, 1e-4f);
        // The lean is multiplied on the right, so it turns about the torso's own z after the yaw;
        // the other order would give a different pose.
        EXPECT_LT(degreesBetween(rotation(), aboutY(c.expectedYaw) * aboutZ(c.expectedRoll)),
                  0.05f);
    }
}

TEST_F(AnimationTest, AdditiveAloneRidesOnTheRestPoseWithoutBuildingUp) {
    torso.transform().setLocalRotation(aboutY(50));
    auto leanClip = std::make_shared<AnimationClip>("RIGHT", 1, WrapMode::ClampForever);
    leanClip->addRotationKey("Rider/Torso", 0, Quat(1, 0, 0, 0));
    leanClip->addRotationKey("Rider/Torso", 1, aboutZ(-30));
    AnimationState& right = anim.addClip(leanClip);
    // No ordinary state plays beneath, so the lean has the rest pose as its base.
    right.blendMode = AnimationBlendMode::Additive;
    right.enabled = true;
    // If a step built on the pose written by the one before, the roll would be -60 after the
    // second step and go on growing.
    for (int i = 0; i < 10; ++i) {
        right.setNormalizedTime(1);
        steps(1);
        ASSERT_LT(degreesBetween(rotation(), aboutY(50) * aboutZ(-30)), 0.05f) << "step " << i;
    }
}

TEST_F(AnimationTest, CrossFadeMovesWeightsOverItsSeconds) {
    AnimationState& a = anim.addClip(pose("a", 4, 0));
    AnimationState& b = anim.addClip(pose("b", 8, 0));
    anim.play("a");
    // Some time on the clock before the fade makes the rewind checked at the end visible.
    steps(5);
    anim.crossFade("b", 0.5f);
    struct Case {
        int steps;
        float wa, wb, expectedX;
        bool aPlaying;
    };
    // Step counts follow on from the row before: 15, 24 and 30 steps are 0.5, 0.8 and all of the
    // half second fade. At 0.8 the mix is 4 * 0.2 + 8 * 0.8 = 7.2.
    const Case cases[] = {
        {15, 0.5f, 0.5f, 6, true}, {9, 0.2f, 0.8f, 7.2f, true}, {6, 0, 1, 8, false}};
    for (const Case& c : cases) {
        steps(c.steps);
        SCOPED_TRACE(c.steps);
        EXPECT_NEAR(a.weight, c.wa, 1e-4f);
        EXPECT_NEAR(b.weight, c.wb, 1e-4f);
        EXPECT_NEAR(x(), c.expectedX, 1e-3f);
        EXPECT_EQ(anim.isPlaying("a"), c.aPlaying);
        EXPECT_TRUE(anim.isPlaying("b"));
    }
    EXPECT_EQ(a.time(), 0);  // stopped once faded out
}

TEST_F(AnimationTest, PlayStopsItsLayerAndStopLeavesTheTargetToScripts) {
    AnimationState& a = anim.addClip(pose("a", 4, 0));
    anim.addClip(pose("b", 8, 0));
    anim.play("a");
    steps(10);
    anim.play("b");
    // No step has run since play(), so the old state must have been stopped and rewound by the
    // call itself.
    EXPECT_FALSE(anim.isPlaying("a"));
    EXPECT_EQ(a.time(), 0);
    steps(1);
    EXPECT_NEAR(x(), 8, 1e-5f);
    anim.stop("b");
    // Once its state is stopped, the animation must not write to the torso, or a script's position
    // would be lost at the next step.
    torso.transform().setLocalPosition({-3, 0, 0});
    steps(2);
    EXPECT_NEAR(x(), -3, 1e-6f);
    // An unknown name gives false from play() and null from state(), but throws from the index
    // operator, which returns a reference and has nothing to refer to.
    EXPECT_FALSE(anim.play("nothing"));
    EXPECT_EQ(anim.state("nothing"), nullptr);
    EXPECT_THROW(anim["nothing"], std::out_of_range);
}

TEST_F(AnimationTest, MissingAndDestroyedTargetsAreSkippedAndFoundLater) {
    auto c = pose("a", 4, 0);
    // A key path with no object behind it must not keep the torso's keys from being applied.
    c->addPositionKey("Rider/Ghost", 0, {5, 0, 0});
    // The handle does not own the state, so it can tell when the state is gone.
    Ref<AnimationState> held = anim.addClip(c);
    anim.play("a");
    steps(1);
    EXPECT_NEAR(x(), 4, 1e-6f);

    GameObject& ghost = world.createObject("Ghost", &rider.transform());
    // Missing targets are looked up again at intervals and not at each step, so a new object may
    // wait this long before it moves.
    steps(Animation::REBIND_INTERVAL);
    EXPECT_NEAR(ghost.transform().localPosition().x, 5, 1e-6f);

    world.destroy(&torso);
    // These steps run with the target gone, so the animation must notice that before it writes.
    steps(2);
    // The new torso is found by its path; it shares nothing with the destroyed one but the name
    // and parent.
    GameObject& again = world.createObject("Torso", &rider.transform());
    steps(Animation::REBIND_INTERVAL);
    EXPECT_NEAR(again.transform().localPosition().x, 4, 1e-6f);

    // Replacing a state empties handles to the old one.
    anim.addClip(pose("a", 1, 0));
    EXPECT_FALSE(held);
}
