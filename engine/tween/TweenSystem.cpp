/*
 * Keeps tweens as records in one vector and advances them once a step. The public calls only
 * append a record through add; the object is neither read nor moved until step has used up the
 * delay and begin has captured the start values. From then on apply writes the transform from the
 * start, the span and the eased fraction. A record that finishes, is stopped or is replaced during
 * a step is only flagged, because step walks the vector by index, and removeEnded erases it after
 * the loop.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

namespace {

// Float steps of 1/60 s need not sum to exactly one second; a tween within
// this much of its end has reached it.
constexpr double END_SLACK = 1e-5;

// Brings an angle difference into -180 to 180. Going from 350 to 10 the difference is -340, which
// fmod leaves alone and the last test turns into 20.
float shortestTurn(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}  // namespace

TweenSystem::TweenSystem(World& world) : world_(world) {
    records_.reserve(256);
}

void TweenSystem::add(GameObject& object, Kind kind, const Vec3& to, TweenOptions& options) {
    Record& r = records_.emplace_back();
    r.object = Ref<GameObject>(object);
    r.kind = kind;
    r.ease = options.ease;
    r.local = options.local;
    r.ignoreTimeScale = options.ignoreTimeScale;
    // A negative duration becomes zero. Step then counts the tween as done the moment it begins,
    // so it never divides by that zero.
    r.duration = std::max(0.0f, options.duration);
    r.delayLeft = options.delay;
    r.to = to;
    r.onComplete = std::move(options.onComplete);
}

void TweenSystem::moveTo(GameObject& object, const Vec3& target, TweenOptions options) {
    add(object, Kind::Move, target, options);
}
void TweenSystem::scaleTo(GameObject& object, const Vec3& target, TweenOptions options) {
    add(object, Kind::Scale, target, options);
}
void TweenSystem::rotateTo(GameObject& object, const Vec3& eulerDegrees, TweenOptions options) {
    add(object, Kind::RotateTo, eulerDegrees, options);
}
void TweenSystem::rotateBy(GameObject& object, const Vec3& turns, TweenOptions options) {
    add(object, Kind::RotateBy, turns, options);
}
void TweenSystem::shakePosition(GameObject& object, const Vec3& amount, TweenOptions options) {
    add(object, Kind::ShakePosition, amount, options);
}
void TweenSystem::shakeRotation(GameObject& object, const Vec3& amountDegrees,
                                TweenOptions options) {
    add(object, Kind::ShakeRotation, amountDegrees, options);
}

void TweenSystem::stop(GameObject& object) {
    for (Record& r : records_)
        if (r.object.get() == &object) r.ended = true;
    // A completion call may stop tweens while step is walking the records; erasing here would
    // shift the indices under it, so the flag has to do until the loop is over.
    if (!stepping_) removeEnded();
}

int TweenSystem::count(const GameObject& object) const {
    return int(std::count_if(records_.begin(), records_.end(), [&](const Record& r) {
        // Ended records can still be in the vector while a step runs, so a completion call that
        // counts must not see them.
        return !r.ended && r.object.get() == &object;
    }));
}

int TweenSystem::count() const {
    return int(std::count_if(records_.begin(), records_.end(),
                             [](const Record& r) { return !r.ended && r.object; }));
}

void TweenSystem::pauseAll() {
    // Step skips paused records before it touches their times, so a delay stands still as well.
    for (Record& r : records_) r.paused = true;
}

void TweenSystem::resumeAll() {
    for (Record& r : records_) r.paused = false;
}

void TweenSystem::begin(size_t index) {
    Record& r = records_[index];
    GameObject& o = *r.object;
    // Only tweens that have started give way. One still waiting out its delay is kept, and ends
    // this one in turn when it begins. RotateTo and RotateBy are different kinds, so both can run
    // on one object.
    for (size_t j = 0; j < records_.size(); ++j) {
        Record& other = records_[j];
        if (j != index && other.started && !other.ended && other.kind == r.kind &&
            other.object.get() == &o)
            other.ended = true;
    }
    r.started = true;
    Transform& tr = o.transform();
    switch (r.kind) {
        case Kind::Move:
        case Kind::ShakePosition:
            r.from = r.local ? tr.localPosition() : tr.position();
            r.span = r.to - r.from;
            break;
        case Kind::Scale:
            r.from = tr.localScale();
            r.span = r.to - r.from;
            break;
        case Kind::RotateTo:
            r.from = r.local ? tr.localEulerAngles() : tr.eulerAngles();
            // From 350 to 10 the span is 20, so the eased angle climbs towards 370; the last step
            // writes 10 itself, which is the same orientation.
            r.span = {shortestTurn(r.to.x - r.from.x), shortestTurn(r.to.y - r.from.y),
                      shortestTurn(r.to.z - r.from.z)};
            break;
        case Kind::RotateBy:
            // Half a turn becomes 180 degrees. No start rotation is read, since apply only adds to
            // whatever rotation the object has.
            r.span = r.to * 360.0f;
            r.applied = Vec3(0);
            break;
        case Kind::ShakeRotation:
            r.fromRotation = r.local ? tr.localRotation() : tr.rotation();
            break;
    }
}

void TweenSystem::apply(Record& r, float t) {
    Transform& tr = r.object->transform();
    // The last step writes the target itself instead of from plus span, so neither rounding nor
    // the ease curve leaves the object slightly off.
    const bool end = t >= 1;
    switch (r.kind) {
        case Kind::Move: {
            Vec3 p = end ? r.to : r.from + r.span * ease(r.ease, t);
            r.local ? tr.setLocalPosition(p) : tr.setPosition(p);
            break;
        }
        case Kind::Scale:
            tr.setLocalScale(end ? r.to : r.from + r.span * ease(r.ease, t));
            break;
        case Kind::RotateTo: {
            Vec3 e = end ? r.to : r.from + r.span * ease(r.ease, t);
            r.local ? tr.setLocalEulerAngles(e) : tr.setEulerAngles(e);
            break;
        }
        case Kind::RotateBy: {
            Vec3 now = end ? r.span : r.span * ease(r.ease, t);
            // Turns only by what was gained since the last step, which keeps rotation from other
            // sources. With a span of 360, an eased value going from 0.25 to 0.5 adds 90 degrees.
            tr.rotate(now - r.applied, r.local ? Space::Self : Space::World);
            r.applied = now;
            break;
        }
        case Kind::ShakePosition:
        case Kind::ShakeRotation: {
            Vec3 offset(0);
            if (!end) {
                // With the default ease the shake fades linearly: an amount of 2 at t = 0.25
                // leaves a reach of 1.5 either way.
                float decay = r.ease == EaseType::Default ? t : ease(r.ease, t);
                Vec3 reach = glm::abs(r.to) * (1 - decay);
                Random& rnd = world_.random();
                offset = {rnd.range(-reach.x, reach.x), rnd.range(-reach.y, reach.y),
                          rnd.range(-reach.z, reach.z)};
            }
            if (r.kind == Kind::ShakePosition) {
                Vec3 p = r.from + offset;
                r.local ? tr.setLocalPosition(p) : tr.setPosition(p);
            } else if (r.local) {
                // The order of the product picks the axes: an offset on the right turns about the
                // object's own, one on the left about the world's.
                tr.setLocalRotation(r.fromRotation * eulerToQuat(offset));
            } else {
                tr.setRotation(eulerToQuat(offset) * r.fromRotation);
            }
            break;
        }
    }
}

void TweenSystem::step() {
    const Time& time = world_.time();
    stepping_ = true;
    // Tweens made by completion calls start next step.
    const size_t n = records_.size();
    // Records are only appended while this loop runs, so the indices below n stay valid.
    for (size_t i = 0; i < n; ++i) {
        Record& r = records_[i];
        if (r.ended) continue;
        GameObject* o = r.object.get();
        if (!o) {
            r.ended = true;
            continue;
        }
        if (r.paused || !o->activeInHierarchy()) continue;
        const double dt = r.ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
        if (!r.started) {
            r.delayLeft -= dt;
            // With 0.05 of delay and steps of 0.02, what is left goes 0.03, 0.01, -0.01; the third
            // step begins the tween with 0.01 already elapsed. Without a delay the first step
            // counts in full.
            if (r.delayLeft > END_SLACK) continue;
            begin(i);
            r.elapsed = std::max(0.0, -r.delayLeft);  // the step's time past the delay
        } else {
            r.elapsed += dt;
        }
        const bool done = r.elapsed >= r.duration - END_SLACK;
        apply(r, done ? 1.0f : float(r.elapsed / r.duration));
        if (!done) continue;
        // Set before the completion call, so that call no longer counts this tween as live.
        r.ended = true;
        if (r.onComplete) {
            // The call may add tweens and so move the records.
            auto call = std::move(r.onComplete);
            call();
        }
    }
    stepping_ = false;
    removeEnded();
}

void TweenSystem::removeEnded() {
    std::erase_if(records_, [](const Record& r) { return r.ended || !r.object; });
}

}  // namespace engine
