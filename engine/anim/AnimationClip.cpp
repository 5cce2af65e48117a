/*
 * Stores keyframes per target path and answers what a curve holds at a given time. Adding a key
 * finds or makes the path's track, puts the key in time order and refreshes the track's cached
 * values at time 0. Playback first folds a state's time into the clip with wrapTime, then samples
 * each curve there. Sampling depends on the keys being sorted with no two at the same time, which
 * insertion keeps true.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {

template <class T>
void insertKey(std::vector<AnimationClip::Key<T>>& keys, float time, const T& value) {
    auto at = std::lower_bound(keys.begin(), keys.end(), time,
                               [](const AnimationClip::Key<T>& k, float t) { return k.time < t; });
    if (at != keys.end() && at->time == time)
        at->value = value;
    else
        keys.insert(at, {time, value});
}

// Index of the key at or before time, for keys that bracket it.
template <class T>
size_t keyBefore(const std::vector<AnimationClip::Key<T>>& keys, float time) {
    // Needs a time from the first key up to, but not including, the last: earlier would wrap the
    // index below 0, and later would leave no key after it. With keys at 0, 1 and 2, time 1 gives
    // index 1.
    auto after =
        std::upper_bound(keys.begin(), keys.end(), time,
                         [](float t, const AnimationClip::Key<T>& k) { return t < k.time; });
    return size_t(after - keys.begin()) - 1;
}

}  // namespace

// A negative length becomes 0, for which wrapTime answers 0 in every mode.
AnimationClip::AnimationClip(std::string name, float length, WrapMode wrapMode)
    : name_(std::move(name)), length_(std::max(length, 0.0f)), wrapMode_(wrapMode) {}

// The reference holds until another track is added, since that may move the tracks.
AnimationClip::Track& AnimationClip::trackFor(std::string_view path) {
    for (Track& t : tracks_)
        if (t.path == path) return t;
    tracks_.emplace_back().path = std::string(path);
    return tracks_.back();
}

const AnimationClip::Track* AnimationClip::track(std::string_view path) const {
    for (const Track& t : tracks_)
        if (t.path == path) return &t;
    return nullptr;
}

// Run after every key, because any new key can change the value at time 0. Empty curves give
// values that stand for no motion.
void AnimationClip::refreshFirst(Track& t) {
    t.firstPosition = sample(t.position, 0, Vec3(0));
    t.firstRotationInverse = glm::inverse(sample(t.rotation, 0, Quat(1, 0, 0, 0)));
    t.firstScale = sample(t.scale, 0, Vec3(1));
}

void AnimationClip::addPositionKey(std::string_view path, float time, const Vec3& value) {
    Track& t = trackFor(path);
    insertKey(t.position, time, value);
    refreshFirst(t);
}

void AnimationClip::addRotationKey(std::string_view path, float time, const Quat& value) {
    Track& t = trackFor(path);
    insertKey(t.rotation, time, glm::normalize(value));
    refreshFirst(t);
}

void AnimationClip::addEulerKey(std::string_view path, float time, const Vec3& degrees) {
    addRotationKey(path, time, eulerToQuat(degrees));
}

void AnimationClip::addScaleKey(std::string_view path, float time, const Vec3& value) {
    Track& t = trackFor(path);
    insertKey(t.scale, time, value);
    refreshFirst(t);
}

// With length 2, Loop turns -0.5 into 1.5 and 2 into 0, while PingPong turns 3 into 4 - 3 = 1 and
// still shows 2 itself.
float AnimationClip::wrapTime(float time, float length, WrapMode mode) {
    if (length <= 0) return 0;
    switch (mode) {
        case WrapMode::Loop: {
            float t = std::fmod(time, length);
            return t < 0 ? t + length : t;
        }
        case WrapMode::PingPong: {
            float t = std::fmod(time, 2 * length);
            if (t < 0) t += 2 * length;
            return t <= length ? t : 2 * length - t;
        }
        case WrapMode::Once:
        case WrapMode::ClampForever:
            break;
    }
    return std::clamp(time, 0.0f, length);
}

Vec3 AnimationClip::sample(const std::vector<Key<Vec3>>& keys, float time, const Vec3& fallback) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    size_t i = keyBefore(keys, time);
    const Key<Vec3>& a = keys[i];
    const Key<Vec3>& b = keys[i + 1];
    // Key times differ, so the divisor is above 0. Between keys at 1 and 3, time 1.5 mixes by
    // 0.25.
    return glm::mix(a.value, b.value, (time - a.time) / (b.time - a.time));
}

Quat AnimationClip::sample(const std::vector<Key<Quat>>& keys, float time, const Quat& fallback) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    size_t i = keyBefore(keys, time);
    const Key<Quat>& a = keys[i];
    const Key<Quat>& b = keys[i + 1];
    return blendRotation(a.value, b.value, (time - a.time) / (b.time - a.time));
}

}  // namespace engine
