// One clip as the Animation component plays it: whether it plays, how much it
// counts, how fast its time runs, and how it mixes with the others.
// Scripts hold it through a Ref; it goes with its Animation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"

namespace engine {

enum class AnimationBlendMode {
    Blend,     // mixes with the states of its layer by weight, over what lies beneath
    Additive,  // adds its motion away from the clip's first frame, scaled by weight
};

class AnimationState : public Object {
  public:
    AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip);

    const std::string& name() const { return name_; }
    const AnimationClip& clip() const { return *clip_; }
    float length() const { return clip_->length(); }

    bool enabled = false;
    float weight = 1;
    float speed = 1;  // 0 holds the pose, negative plays backwards
    WrapMode wrapMode;
    int layer = 0;  // higher layers lie over lower ones
    AnimationBlendMode blendMode = AnimationBlendMode::Blend;

    // Seconds; not wrapped, so a loop's time keeps growing. A time set by a
    // script is shown as set at the next evaluation, then runs on from there.
    float time() const { return time_; }
    void setTime(float seconds);
    // Time / length.
    float normalizedTime() const;
    void setNormalizedTime(float t);

  private:
    friend class Animation;

    std::string name_;
    std::shared_ptr<const AnimationClip> clip_;
    float time_ = 0;
    bool timeSet_ = false;
    // Cross-fade in progress: weight moves to fadeTarget_ at fadeRate_ per second.
    bool fading_ = false;
    float fadeTarget_ = 0;
    float fadeRate_ = 0;
    bool stopWhenFaded_ = false;
    // Track index of the clip -> bone index of the Animation.
    std::vector<int> trackBones_;
};

}  // namespace engine
