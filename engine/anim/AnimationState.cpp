/*
 * Holds a clip's playback time in seconds or as a share of its length; setting it makes the next
 * step show that time without advancing.
 */
#include "engine/anim/AnimationState.h"

namespace engine {

AnimationState::AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip)
    : wrapMode(clip->wrapMode()), name_(std::move(name)), clip_(std::move(clip)) {}

void AnimationState::setTime(float seconds) {
    time_ = seconds;
    timeSet_ = true;
}

float AnimationState::normalizedTime() const {
    float len = clip_->length();
    return len > 0 ? time_ / len : 0;
}

void AnimationState::setNormalizedTime(float t) {
    setTime(t * clip_->length());
}

}  // namespace engine
