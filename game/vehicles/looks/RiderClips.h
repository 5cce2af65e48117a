// The riders' clips, built in code: the riding loop "RIDING" and the lean
// poses "LEFT" and "RIGHT", keyed on the parts that rock and lean together,
// and the lean states' set-up the rider scripts share.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/content/art/Vehicles.h"

namespace bendway {

// Child names under the object that carries the Animation.
inline constexpr const char* RIDER_PART = "Rider";
inline constexpr const char* HELMET_PART = "Helmet";
inline constexpr const char* BODY_PART = "Body";
inline constexpr const char* DETAILS_PART = "Details";
inline constexpr const char* WHEELS_PART = "Wheels";

inline constexpr const char* RIDING_STATE = "RIDING";
inline constexpr const char* LEFT_STATE = "LEFT";
inline constexpr const char* RIGHT_STATE = "RIGHT";
inline constexpr int LEAN_LAYER = 10;

struct RiderRig {
    struct Part {
        std::string path;
        engine::Vec3 rest{0.0f};  // local position the template gives it
    };
    std::vector<Part> parts;   // rock and lean as one
    engine::Vec3 pivot{0.0f};  // the point they turn about, in their parent's space
    float leanDegrees = 20;    // roll at the end of a lean pose
    float bob = 0.02f;         // riding loop: rise and fall, units
    float rockDegrees = 1.5f;  // riding loop: pitch either way
};

// The player's rider: Rider and Helmet (children of InnerCar), leaning about
// the seat.
RiderRig playerRiderRig(const art::PlayerVehicleModel& model);
// A rival: its Body, Details and Wheels lean about the ground under it, so
// the whole machine banks with its rider.
RiderRig rivalRiderRig();

// Seconds of one riding cycle at speed 1.
inline constexpr float RIDING_LENGTH = 1.0f;

std::shared_ptr<const engine::AnimationClip> ridingClip(const RiderRig& rig);
// side -1 leans left (the top towards -x), +1 right; the pose is reached at
// the clip's end, its first frame is upright.
std::shared_ptr<const engine::AnimationClip> leanClip(const RiderRig& rig, int side);
// Adds the states RIDING, LEFT and RIGHT to the component.
void addRiderClips(engine::Animation& anim, const RiderRig& rig);

// The lean states as the rider scripts run them: on layer 10, additive,
// held at their ends, enabled at full weight; their normalized times are set
// every frame. Empty refs when the component has no such state.
void setUpLeanStates(engine::Animation& anim, engine::Ref<engine::AnimationState>& leanLeft,
                     engine::Ref<engine::AnimationState>& leanRight);
// Plays the riding loop at this speed.
void startRiding(engine::Animation& anim, float speed);
void setLean(const engine::Ref<engine::AnimationState>& leanLeft,
             const engine::Ref<engine::AnimationState>& leanRight, float inputSteer);

}  // namespace bendway
