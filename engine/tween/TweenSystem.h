// Runs the tweens of the world's objects: moves, scales, rotations and shakes
// eased over game time, advanced once a step after the sequences.
//
// A tween holds while its object is inactive and while paused; it ends
// quietly, without its completion call, when its object is destroyed, when it
// is stopped, or when a newer tween of the same kind starts on the object.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class World;

class TweenSystem {
  public:
    explicit TweenSystem(World& world);
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void moveTo(GameObject& object, const Vec3& target, TweenOptions options = {});
    void scaleTo(GameObject& object, const Vec3& target, TweenOptions options = {});
    // To Euler angles in degrees, each axis the short way round.
    void rotateTo(GameObject& object, const Vec3& eulerDegrees, TweenOptions options = {});
    // Adds rotation given in full turns per axis (1 = 360 degrees) about the
    // object's own axes when local, else the world's.
    void rotateBy(GameObject& object, const Vec3& turns, TweenOptions options = {});
    // Random offsets of up to amount on each axis, dying away over the
    // duration; the object is back at its start when the shake ends.
    void shakePosition(GameObject& object, const Vec3& amount, TweenOptions options = {});
    // As shakePosition, with Euler degrees about the object's own axes when
    // local, else the world's.
    void shakeRotation(GameObject& object, const Vec3& amountDegrees, TweenOptions options = {});

    // Ends every tween on the object (not its children) without completion calls.
    void stop(GameObject& object);
    // Tweens on the object, waiting, running or paused.
    int count(const GameObject& object) const;
    int count() const;
    // Holds every tween that exists now; tweens made afterwards run.
    void pauseAll();
    void resumeAll();

    // Once a step, by the World.
    void step();

  private:
    enum class Kind : uint8_t { Move, Scale, RotateTo, RotateBy, ShakePosition, ShakeRotation };

    struct Record {
        Ref<GameObject> object;
        Kind kind = Kind::Move;
        EaseType ease = EaseType::Default;
        bool local = false;
        bool ignoreTimeScale = false;
        bool started = false;
        bool paused = false;
        bool ended = false;
        float duration = 1;
        double delayLeft = 0;
        double elapsed = 0;
        Vec3 from{0};
        Vec3 to{0};       // target, or shake amount
        Vec3 span{0};     // from start to end, read when the tween begins
        Vec3 applied{0};  // degrees added so far by a rotate-by
        Quat fromRotation{1, 0, 0, 0};
        std::function<void()> onComplete;
    };

    void add(GameObject& object, Kind kind, const Vec3& to, TweenOptions& options);
    // Reads start values; a running tween of the same kind on the object ends.
    void begin(size_t index);
    void apply(Record& r, float t);
    void removeEnded();

    World& world_;
    std::vector<Record> records_;
    bool stepping_ = false;
};

}  // namespace engine
