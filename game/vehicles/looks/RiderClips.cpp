/*
 * A RiderRig names the parts that move together, their rest positions and a shared pivot; the clip
 * builders turn it into keyed poses through keyPose. addRiderClips must have put the clips on the
 * Animation before startRiding and setUpLeanStates can find their states. After that setLean only
 * moves the lean states' times, so steering picks a pose instead of playing one.
 */
#include "game/vehicles/looks/RiderClips.h"

#include <cmath>

#include "engine/content/MeshBuilder.h"
#include "engine/core/Transform.h"

namespace bendway {

using engine::AnimationClip;
using engine::Quat;
using engine::Vec3;
using engine::WrapMode;

namespace {

constexpr float TWO_PI = 6.2831853f;
constexpr int RIDING_KEYS = 8;
// Position keys are linear, so a lean arc needs a few of them.
constexpr int LEAN_KEYS = 5;

// Where a part's origin goes when its parent-space pivot turns by q.
Vec3 turnedAbout(const Vec3& rest, const Vec3& pivot, const Quat& q) {
    // With the pivot at the origin, a part resting at (0, 1, 0) and a roll of +90 degrees about z
    // ends at (-1, 0, 0).
    return pivot + q * (rest - pivot);
}

void keyPose(AnimationClip& clip, const RiderRig& rig, float time, const Vec3& offset,
             const Vec3& eulerDegrees) {
    Quat q = engine::eulerToQuat(eulerDegrees);
    for (const RiderRig::Part& p : rig.parts) {
        // Each part turns by the same q while its position swings about the common pivot. With the
        // rotation key alone, every part would spin about its own origin and the rider would come
        // apart.
        clip.addPositionKey(p.path, time, turnedAbout(p.rest, rig.pivot, q) + offset);
        clip.addRotationKey(p.path, time, q);
    }
}

}  // namespace

RiderRig playerRiderRig(const art::PlayerVehicleModel& model) {
    RiderRig rig;
    rig.parts = {{RIDER_PART, model.riderBody.position}, {HELMET_PART, model.helmet.position}};
    // The seat lies about this far below and behind the head.
    engine::MeshBounds head = engine::MeshBuilder::bounds(model.helmet.mesh);
    // The mesh centre is in the helmet's own space; adding the helmet's position brings it into
    // the parent's space, where pivot is measured.
    rig.pivot = model.helmet.position + head.centre() - Vec3(0, 0.78f, 0.21f);
    return rig;
}

RiderRig rivalRiderRig() {
    RiderRig rig;
    rig.parts = {{BODY_PART, {0, 0, 0}}, {DETAILS_PART, {0, 0, 0}}, {WHEELS_PART, {0, 0, 0}}};
    rig.pivot = {0, 0, 0};
    rig.leanDegrees = 14;
    rig.bob = 0.015f;
    rig.rockDegrees = 0.8f;
    return rig;
}

std::shared_ptr<const AnimationClip> ridingClip(const RiderRig& rig) {
    auto clip = std::make_shared<AnimationClip>(RIDING_STATE, RIDING_LENGTH, WrapMode::Loop);
    // The last key, at phase 1, repeats the pose of the first, so the loop closes without a jump.
    // Eight steps put a key on every extreme: the bob peaks at k = 1 and 5, the rock at k = 2.
    for (int k = 0; k <= RIDING_KEYS; ++k) {
        float phase = float(k) / RIDING_KEYS;
        // Two bumps a cycle up and down, one rock forward and back.
        Vec3 offset{0, rig.bob * std::sin(phase * 2 * TWO_PI), 0};
        Vec3 rock{rig.rockDegrees * std::sin(phase * TWO_PI), 0, 0};
        keyPose(*clip, rig, phase * RIDING_LENGTH, offset, rock);
    }
    return clip;
}

std::shared_ptr<const AnimationClip> leanClip(const RiderRig& rig, int side) {
    auto clip = std::make_shared<AnimationClip>(side < 0 ? LEFT_STATE : RIGHT_STATE, 1.0f,
                                                WrapMode::ClampForever);
    // A roll about +z takes the top towards -x: leftwards.
    float roll = side < 0 ? rig.leanDegrees : -rig.leanDegrees;
    // The clip lasts 1 s, so key time equals the share of the lean: with 20 degrees, k = 2 sets 8
    // degrees at 0.4.
    for (int k = 0; k <= LEAN_KEYS; ++k) {
        float t = float(k) / LEAN_KEYS;
        keyPose(*clip, rig, t, Vec3(0), {0, 0, roll * t});
    }
    return clip;
}

void addRiderClips(engine::Animation& anim, const RiderRig& rig) {
    anim.addClip(ridingClip(rig));
    anim.addClip(leanClip(rig, -1));
    anim.addClip(leanClip(rig, 1));
}

void startRiding(engine::Animation& anim, float speed) {
    if (!anim.play(RIDING_STATE)) return;
    engine::AnimationState& riding = anim[RIDING_STATE];
    riding.speed = speed;
    riding.wrapMode = engine::WrapMode::Loop;
}

void setUpLeanStates(engine::Animation& anim, engine::Ref<engine::AnimationState>& leanLeft,
                     engine::Ref<engine::AnimationState>& leanRight) {
    leanLeft = anim.state(LEFT_STATE);
    leanRight = anim.state(RIGHT_STATE);
    // These states are not started through play, so they are enabled and weighted here. Additive
    // blending lays the roll over the riding loop instead of replacing it.
    for (engine::AnimationState* s : {leanLeft.get(), leanRight.get()}) {
        if (!s) continue;
        s->layer = LEAN_LAYER;
        s->blendMode = engine::AnimationBlendMode::Additive;
        s->wrapMode = engine::WrapMode::ClampForever;
        s->enabled = true;
        s->weight = 1;
    }
}

void setLean(const engine::Ref<engine::AnimationState>& leanLeft,
             const engine::Ref<engine::AnimationState>& leanRight, float inputSteer) {
    // Steering 0.5 puts RIGHT halfway and LEFT at -0.5, which clamping holds at its upright first
    // frame, so only one side leans. Steering beyond 1 stays at full lean.
    if (leanLeft) leanLeft->setNormalizedTime(-inputSteer);
    if (leanRight) leanRight->setNormalizedTime(inputSteer);
}

}  // namespace bendway
