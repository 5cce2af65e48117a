// Keyframed motion of an object's children: local position, rotation and
// scale curves per child path, sampled with linear keys (rotations along the arc).
// Clips are built in code and may be shared by many animated objects.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// What a state's time past the clip's ends shows.
enum class WrapMode {
    Once,          // plays to the end, shows the last frame once and stops
    Loop,          // starts again from the beginning
    PingPong,      // runs back and forth
    ClampForever,  // holds the end frame (or the first, before the start) and keeps playing
};

class AnimationClip {
  public:
    template <class T>
    struct Key {
        float time;
        T value;
    };
    // The curves of one target. An empty path is the animated object itself;
    // otherwise names separated by '/', as Transform::find reads them.
    struct Track {
        std::string path;
        std::vector<Key<Vec3>> position;
        std::vector<Key<Quat>> rotation;
        std::vector<Key<Vec3>> scale;
        // The curves at time 0, which additive states measure their motion from.
        Vec3 firstPosition{0};
        Quat firstRotationInverse{1, 0, 0, 0};
        Vec3 firstScale{1};
    };

    AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::Once);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    // The wrap mode new states of this clip start with.
    WrapMode wrapMode() const { return wrapMode_; }

    // Keys may come in any order; a key at a time already keyed replaces it.
    void addPositionKey(std::string_view path, float time, const Vec3& value);
    void addRotationKey(std::string_view path, float time, const Quat& value);
    // Degrees, applied z, x, y. Keys are interpolated as rotations the short
    // way round, so turns of 180 degrees or more need keys in between.
    void addEulerKey(std::string_view path, float time, const Vec3& degrees);
    void addScaleKey(std::string_view path, float time, const Vec3& value);

    const std::vector<Track>& tracks() const { return tracks_; }
    const Track* track(std::string_view path) const;

    // Time within the clip that a state's time shows under a wrap mode.
    static float wrapTime(float time, float length, WrapMode mode);

    // Curve values at a time within the clip: the first key before it, the
    // last after it. Empty curves give the fallback.
    static Vec3 sample(const std::vector<Key<Vec3>>& keys, float time, const Vec3& fallback);
    static Quat sample(const std::vector<Key<Quat>>& keys, float time, const Quat& fallback);

  private:
    Track& trackFor(std::string_view path);
    static void refreshFirst(Track& t);

    std::string name_;
    float length_;
    WrapMode wrapMode_;
    std::vector<Track> tracks_;
};

}  // namespace engine
