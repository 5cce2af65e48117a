/*
 * Turns the playing states' times and weights into local positions, rotations and scales on the
 * objects their clips name. Each path gets one Bone, shared by all states that animate it, where a
 * step gathers its results before anything is written to a transform. A step first moves fades and
 * times on and sorts the playing states by layer, then works through the layers from the lowest
 * up, and at last writes the curves that were touched. States that reached their end are halted
 * after that, so their last frame is still shown.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// An axis whose reference is 0 gives 1, which leaves the scale there unchanged: (2, 3, 4) over (1,
// 0, 2) is (2, 1, 2).
Vec3 ratio(const Vec3& value, const Vec3& reference) {
    auto div = [](float v, float r) { return r != 0 ? v / r : 1.0f; };
    return {div(value.x, reference.x), div(value.y, reference.y), div(value.z, reference.z)};
}

}  // namespace

// The weight is left as it was. Both play and crossFade set it again when they start a state that
// is not enabled.
void Animation::halt(AnimationState& s) {
    s.enabled = false;
    s.time_ = 0;
    s.timeSet_ = false;
    s.fading_ = false;
}

AnimationState& Animation::addClip(std::shared_ptr<const AnimationClip> clip) {
    // The name is copied out first, because the call below moves clip away and its arguments have
    // no fixed order of evaluation.
    std::string name = clip->name();
    return addClip(std::move(clip), std::move(name));
}

AnimationState& Animation::addClip(std::shared_ptr<const AnimationClip> clip,
                                   std::string stateName) {
    auto made = std::make_unique<AnimationState>(std::move(stateName), std::move(clip));
    AnimationState& s = *made;
    // trackBones_ runs parallel to the clip's tracks: entry k is the bone of track k. blendLayer
    // and addLayer index both with the same k.
    for (const AnimationClip::Track& t : s.clip().tracks())
        s.trackBones_.push_back(boneFor(t.path));
    auto same = std::find_if(states_.begin(), states_.end(),
                             [&](const auto& o) { return o->name() == s.name(); });
    // A replacement takes the old state's place in states_, which keeps its turn among states of
    // the same layer. References to the replaced state end here.
    if (same != states_.end())
        *same = std::move(made);
    else
        states_.push_back(std::move(made));
    // Room for every state, so stepping never grows these.
    order_.reserve(states_.size());
    stopping_.reserve(states_.size());
    bindDue_ = true;
    return s;
}

// Bones are handed out as indexes because push_back may move them. None is ever removed, so an
// index stays good for the life of the component.
int Animation::boneFor(std::string_view path) {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].path == path) return int(i);
    bones_.push_back(Bone{});
    bones_.back().path = std::string(path);
    return int(bones_.size()) - 1;
}

AnimationState* Animation::state(std::string_view name) {
    for (auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

AnimationState& Animation::operator[](std::string_view name) {
    if (AnimationState* s = state(name)) return *s;
    throw std::out_of_range("no animation state \"" + std::string(name) + "\" on " +
                            gameObject().name());
}

bool Animation::play(std::string_view name) {
    AnimationState* s = state(name);
    if (!s) return false;
    for (auto& o : states_)
        if (o.get() != s && o->layer == s->layer) {
            // The others are rewound too, so one played again later starts from its beginning.
            halt(*o);
        }
    s->enabled = true;
    s->weight = 1;
    s->fading_ = false;
    return true;
}

bool Animation::crossFade(std::string_view name, float seconds) {
    // This also keeps the division below away from zero.
    if (seconds <= 0) return play(name);
    AnimationState* s = state(name);
    if (!s) return false;
    // Weight per second: a fade of 0.25 s has rate 4. A state already at weight 0.5 therefore
    // reaches its target in half that time.
    float rate = 1 / seconds;
    for (auto& o : states_) {
        if (o.get() == s || o->layer != s->layer || !o->enabled) continue;
        o->fading_ = true;
        o->fadeTarget_ = 0;
        o->fadeRate_ = rate;
        o->stopWhenFaded_ = true;
    }
    // A state still fading out keeps its weight and turns back from there, which avoids a jump in
    // the pose.
    if (!s->enabled) {
        s->enabled = true;
        s->weight = 0;
    }
    s->fading_ = true;
    s->fadeTarget_ = 1;
    s->fadeRate_ = rate;
    // An earlier fade out may have left this set, and the state would then be halted on reaching
    // full weight.
    s->stopWhenFaded_ = false;
    return true;
}

void Animation::stop(std::string_view name) {
    if (AnimationState* s = state(name)) halt(*s);
}

void Animation::stop() {
    for (auto& s : states_) halt(*s);
}

bool Animation::isPlaying(std::string_view name) const {
    for (auto& s : states_)
        if (s->name() == name) return s->enabled;
    return false;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

// The object's values at this moment become the rest pose that layers blend from. When the path is
// not found the bone is left as it was.
bool Animation::bind(Bone& bone) {
    Transform* t = bone.path.empty() ? &transform() : transform().find(bone.path);
    if (!t) return false;
    bone.object = Ref<GameObject>(t->gameObject());
    bone.restPosition = t->localPosition();
    bone.restRotation = t->localRotation();
    bone.restScale = t->localScale();
    return true;
}

void Animation::bindMissing() {
    for (Bone& b : bones_)
        if (!b.object) bind(b);
}

void Animation::rebind() {
    for (Bone& b : bones_) {
        Transform* t = b.path.empty() ? &transform() : transform().find(b.path);
        GameObject* now = t ? &t->gameObject() : nullptr;
        // An object that is still the right one keeps its rest pose. Binding it again would take
        // the current animated pose as rest.
        if (now != b.object.get()) {
            b.object.reset();
            if (now) bind(b);
        }
    }
    stepsToRebind_ = REBIND_INTERVAL;
    bindDue_ = false;
}

void Animation::LateUpdate() {
    evaluate(world().time().deltaTime);
}

void Animation::advance(AnimationState& s, float deltaTime) {
    // A time set by hand is shown exactly for one step before the clock moves on from it.
    if (s.timeSet_)
        s.timeSet_ = false;
    else
        s.time_ += deltaTime * s.speed;
    if (s.wrapMode != WrapMode::Once) return;
    // Steps of 1/60 s summed in floats land a hair short of a whole length.
    constexpr float SLACK = 1e-4f;
    float len = s.length();
    // A state running backwards ends at 0 instead of at its length. It is only noted here, since
    // halting rewinds it and this step has yet to sample its last frame.
    if (s.speed >= 0 ? s.time_ >= len - SLACK : s.time_ <= SLACK) stopping_.push_back(&s);
}

// Adds one state into the layer's sums. Positions and scales stay weighted sums until commitLayer
// divides them, while rotations are averaged as they come.
void Animation::blendLayer(const AnimationState& s, float w) {
    const auto& tracks = s.clip().tracks();
    float t = AnimationClip::wrapTime(s.time_, s.length(), s.wrapMode);
    for (size_t k = 0; k < tracks.size(); ++k) {
        Bone& b = bones_[size_t(s.trackBones_[k])];
        if (!b.object) continue;
        const AnimationClip::Track& tr = tracks[k];
        if (!tr.position.empty()) {
            b.layerPosition += w * AnimationClip::sample(tr.position, t, Vec3(0));
            b.layerPositionWeight += w;
        }
        if (!tr.rotation.empty()) {
            Quat q = AnimationClip::sample(tr.rotation, t, Quat(1, 0, 0, 0));
            // Running weighted mean: each new rotation pulls by its share so far.
            b.layerRotationWeight += w;
            // The weight starts at 0 in each layer, so the sum equals w just for the first
            // rotation, which is taken whole. With weights 0.6 and then 0.2, the second pulls by
            // 0.2 / 0.8 = 0.25.
            b.layerRotation = b.layerRotationWeight == w
                                  ? q
                                  : blendRotation(b.layerRotation, q, w / b.layerRotationWeight);
        }
        if (!tr.scale.empty()) {
            b.layerScale += w * AnimationClip::sample(tr.scale, t, Vec3(1));
            b.layerScaleWeight += w;
        }
    }
}

void Animation::commitLayer() {
    for (Bone& b : bones_) {
        if (b.layerPositionWeight > 0) {
            // The base is what lower layers left, or the rest pose if they wrote nothing. With
            // base 0 and values 2 and 4 at weight 0.25 each, the sum 1.5 over 0.5 gives 3, and
            // mixing by 0.5 gives 1.5.
            Vec3 base = b.hasPosition ? b.position : b.restPosition;
            b.position = glm::mix(base, b.layerPosition / b.layerPositionWeight,
                                  std::min(b.layerPositionWeight, 1.0f));
            b.hasPosition = true;
        }
        if (b.layerRotationWeight > 0) {
            Quat base = b.hasRotation ? b.rotation : b.restRotation;
            // A layer at full weight covers what lies beneath.
            b.rotation = b.layerRotationWeight >= 1
                             ? b.layerRotation
                             : blendRotation(base, b.layerRotation, b.layerRotationWeight);
            b.hasRotation = true;
        }
        if (b.layerScaleWeight > 0) {
            Vec3 base = b.hasScale ? b.scale : b.restScale;
            b.scale = glm::mix(base, b.layerScale / b.layerScaleWeight,
                               std::min(b.layerScaleWeight, 1.0f));
            b.hasScale = true;
        }
        // Cleared for the next layer. layerRotation can keep its old value because the next
        // layer's first rotation overwrites it.
        b.layerPosition = Vec3(0);
        b.layerScale = Vec3(0);
        b.layerPositionWeight = b.layerRotationWeight = b.layerScaleWeight = 0;
    }
}

// Works directly on the pose instead of the layer sums, so it must run after commitLayer. Several
// additive states build on one another's result.
void Animation::addLayer(const AnimationState& s, float w) {
    const auto& tracks = s.clip().tracks();
    float t = AnimationClip::wrapTime(s.time_, s.length(), s.wrapMode);
    // At time 0 the state adds no motion: its curves still hold the targets'
    // pose (an idle lean does nothing more).
    const bool still = t == 0;
    for (size_t k = 0; k < tracks.size(); ++k) {
        Bone& b = bones_[size_t(s.trackBones_[k])];
        if (!b.object) continue;
        const AnimationClip::Track& tr = tracks[k];
        if (!tr.position.empty()) {
            Vec3 base = b.hasPosition ? b.position : b.restPosition;
            b.position = still ? base
                               : base + w * (AnimationClip::sample(tr.position, t, Vec3(0)) -
                                             tr.firstPosition);
            b.hasPosition = true;
        }
        if (!tr.rotation.empty()) {
            Quat base = b.hasRotation ? b.rotation : b.restRotation;
            if (still) {
                b.rotation = base;
            } else {
                // The motion in the target's own frame, so it rides on whatever pose is beneath.
                Quat motion = tr.firstRotationInverse *
                              AnimationClip::sample(tr.rotation, t, Quat(1, 0, 0, 0));
                // Rotation takes at most the whole motion, whereas position and scale keep growing
                // with weights above 1.
                Quat delta = w >= 1 ? motion : blendRotation(Quat(1, 0, 0, 0), motion, w);
                b.rotation = glm::normalize(base * delta);
            }
            b.hasRotation = true;
        }
        if (!tr.scale.empty()) {
            Vec3 base = b.hasScale ? b.scale : b.restScale;
            if (still) {
                b.scale = base;
            } else {
                Vec3 r = ratio(AnimationClip::sample(tr.scale, t, Vec3(1)), tr.firstScale);
                // Scale motion multiplies: a curve at 1.5 times its first value, at weight 0.5,
                // scales the base by 1.25.
                b.scale = base * glm::mix(Vec3(1), r, w);
            }
            b.hasScale = true;
        }
    }
}

void Animation::evaluate(float deltaTime) {
    // After a search, the next one comes on the 30th step unless a new clip asks for it sooner.
    // Bones already bound are passed over.
    if (bindDue_ || --stepsToRebind_ <= 0) {
        bindMissing();
        bindDue_ = false;
        stepsToRebind_ = REBIND_INTERVAL;
    }

    order_.clear();
    stopping_.clear();
    for (auto& owned : states_) {
        AnimationState& s = *owned;
        if (s.fading_) {
            float step = s.fadeRate_ * deltaTime;
            // Clamping to the target makes the equality test below exact: 0.9 plus a step of 0.25
            // becomes 1, not 1.15.
            s.weight = s.weight < s.fadeTarget_ ? std::min(s.fadeTarget_, s.weight + step)
                                                : std::max(s.fadeTarget_, s.weight - step);
            if (s.weight == s.fadeTarget_) {
                s.fading_ = false;
                if (s.stopWhenFaded_) halt(s);
            }
        }
        if (!s.enabled) continue;
        advance(s, deltaTime);
        // A state at weight 0 still moves its time and can reach its end, but takes no part in the
        // pose.
        if (s.weight <= 0) continue;
        // Stable by layer: a state goes after those of its layer already placed.
        auto at =
            std::upper_bound(order_.begin(), order_.end(), s.layer,
                             [](int layer, const AnimationState* o) { return layer < o->layer; });
        order_.insert(at, &s);
    }

    for (Bone& b : bones_) b.hasPosition = b.hasRotation = b.hasScale = false;
    // Each turn handles the run of states from i to end that share a layer. Blend states are
    // committed before the additive ones, whatever their order within the run.
    for (size_t i = 0; i < order_.size();) {
        size_t end = i;
        bool blends = false;
        for (; end < order_.size() && order_[end]->layer == order_[i]->layer; ++end)
            if (order_[end]->blendMode == AnimationBlendMode::Blend) {
                blendLayer(*order_[end], order_[end]->weight);
                blends = true;
            }
        if (blends) commitLayer();
        for (size_t j = i; j < end; ++j)
            if (order_[j]->blendMode == AnimationBlendMode::Additive)
                addLayer(*order_[j], order_[j]->weight);
        i = end;
    }

    // Transforms are written once, after all layers, and curves no state touched keep the values
    // scripts gave them.
    for (Bone& b : bones_) {
        GameObject* o = b.object.get();
        if (!o) continue;
        Transform& t = o->transform();
        if (b.hasPosition) t.setLocalPosition(b.position);
        if (b.hasRotation) t.setLocalRotation(b.rotation);
        if (b.hasScale) t.setLocalScale(b.scale);
    }
    for (AnimationState* s : stopping_) halt(*s);
}

}  // namespace engine
