// Plays clips on an object's children: named states, layered and blended,
// applied once a step in LateUpdate, after the scripts have set the states in
// their Update.
//
// Per target and per curve (position, rotation, scale), the layers are laid
// from the lowest up over the target's rest pose (its local values when first
// bound). Within a layer the Blend states mix in proportion to their weights,
// and the layer covers what lies beneath by the sum of those weights (at most
// all of it); then the layer's Additive states add their motion away from
// their clip's first frame, scaled by weight. Targets no playing state
// animates are left alone, so scripts may move them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class Animation : public Behaviour {
  public:
    // A new stopped state playing the clip, named after the clip unless a
    // name is given; an existing state of that name is replaced.
    AnimationState& addClip(std::shared_ptr<const AnimationClip> clip);
    AnimationState& addClip(std::shared_ptr<const AnimationClip> clip, std::string stateName);

    // Null when there is no such state.
    AnimationState* state(std::string_view name);
    // Throws std::out_of_range naming the state when there is none.
    AnimationState& operator[](std::string_view name);
    const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }

    // Enables the state at full weight and stops the others of its layer. A
    // state already playing runs on from its time. False when there is none.
    bool play(std::string_view name);
    // Fades the state's weight up to 1 and the others of its layer down to 0
    // over the seconds, stopping them once faded. A state not playing starts
    // at weight 0 from its time.
    bool crossFade(std::string_view name, float seconds);
    // Disables the state and rewinds it to time 0.
    void stop(std::string_view name);
    void stop();
    bool isPlaying(std::string_view name) const;
    bool isPlaying() const;

    // Looks up every target path again now; normally missing targets are
    // looked for every few steps and destroyed ones found again.
    void rebind();

    // Advances the states by this step's game time and poses the targets.
    void LateUpdate() override;
    // The same with an explicit step, for tools and tests.
    void evaluate(float deltaTime);

    // Steps between searches for target paths not found.
    static constexpr int REBIND_INTERVAL = 30;

  private:
    struct Bone {
        std::string path;
        Ref<GameObject> object;  // empty while the path is not found
        Vec3 restPosition{0};
        Quat restRotation{1, 0, 0, 0};
        Vec3 restScale{1};
        // This step's pose, and which curves some state wrote.
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};
        bool hasPosition = false, hasRotation = false, hasScale = false;
        // The current layer's Blend mix.
        Vec3 layerPosition{0};
        Quat layerRotation{1, 0, 0, 0};
        Vec3 layerScale{0};
        float layerPositionWeight = 0, layerRotationWeight = 0, layerScaleWeight = 0;
    };

    static void halt(AnimationState& s);
    int boneFor(std::string_view path);
    bool bind(Bone& bone);
    void bindMissing();
    void advance(AnimationState& s, float deltaTime);
    void blendLayer(const AnimationState& s, float weight);
    void commitLayer();
    void addLayer(const AnimationState& s, float weight);

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<AnimationState*> order_;  // this step's playing states by layer
    std::vector<AnimationState*> stopping_;
    std::vector<Bone> bones_;
    bool bindDue_ = true;
    int stepsToRebind_ = 0;
};

}  // namespace engine
