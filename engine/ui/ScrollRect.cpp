/*
 * Scrolls by writing the content's anchored position, with all measuring done in viewport units.
 * While the pointer is down, drag() places the content from where the press began, and step() only
 * measures how fast it went. After release, step() uses that velocity to coast, or springs the
 * content back when it lies beyond an end. Both rely on offset() for the distance past the ends,
 * so drag() has to run before step() in a frame for the measured speed to include the latest move.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"

namespace engine {

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return getComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::viewBounds() const {
    Rect r = view()->rect();
    return {r.min(), r.max()};
}

// The content's corners in viewport units; content smaller than the view
// counts as view-sized, placed by its pivot.
ScrollRect::Bounds ScrollRect::contentBounds() const {
    // Content is not tested for null here: callers do that before they ask for bounds or offsets.
    RectTransform* c = content.get();
    RectTransform* v = view();
    // The box starts inside out, so the first corner sets both ends.
    Bounds b{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vec3& w : c->worldCorners()) {
        Vec3 l = v->gameObject().transform().inverseTransformPoint(w);
        b.min = glm::min(b.min, Vec2(l));
        b.max = glm::max(b.max, Vec2(l));
    }
    Bounds vb = viewBounds();
    Vec2 size = b.size(), center = (b.min + b.max) * 0.5f, excess = vb.size() - size;
    for (int i = 0; i < 2; ++i)
        if (excess[i] > 0) {
            // Widens the box while keeping its pivot side in place. With a view of 0..100 and
            // content of 0..60 with pivot 0, the excess is 40, the centre moves from 30 to 50 and
            // the box becomes 0..100.
            center[i] -= excess[i] * (c->pivot()[i] - 0.5f);
            size[i] = vb.size()[i];
        }
    return {center - size * 0.5f, center + size * 0.5f};
}

// How far the content, moved by delta, must move back to be inside the view.
Vec2 ScrollRect::offset(Vec2 delta) const {
    Vec2 out{0, 0};
    if (movementType == MovementType::Unrestricted) return out;
    Bounds vb = viewBounds(), cb = contentBounds();
    bool axis[2] = {horizontal, vertical};
    for (int i = 0; i < 2; ++i) {
        if (!axis[i]) continue;
        // With a view of 0..100, content at 10..210 leaves a gap of 10 at the low end and gives
        // -10; content at -120..80 leaves 20 at the high end and gives 20. The low end is tested
        // first, and gaps within 0.001 are ignored so rounding doesn't start a spring.
        float minOffset = vb.min[i] - (cb.min[i] + delta[i]);
        float maxOffset = vb.max[i] - (cb.max[i] + delta[i]);
        if (minOffset < -0.001f)
            out[i] = minOffset;
        else if (maxOffset > 0.001f)
            out[i] = maxOffset;
    }
    return out;
}

Vec2 ScrollRect::normalizedPosition() const {
    if (!content) return {0, 0};
    Bounds vb = viewBounds(), cb = contentBounds();
    Vec2 out;
    for (int i = 0; i < 2; ++i) {
        float hidden = cb.size()[i] - vb.size()[i];
        // With a view of 0..100 and content at -50..150, 100 units are hidden and 50 of them lie
        // below the view, giving 0.5. When nothing is hidden there is no range to divide by, so
        // the answer is just 0 or 1.
        out[i] =
            hidden <= 0 ? (vb.min[i] > cb.min[i] ? 1.0f : 0.0f) : (vb.min[i] - cb.min[i]) / hidden;
    }
    return out;
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Bounds vb = viewBounds(), cb = contentBounds();
    Vec2 pos = c->anchoredPosition();
    for (int i = 0; i < 2; ++i) {
        float hidden = cb.size()[i] - vb.size()[i];
        // Moves the content's low end to p times the hidden length below the view's. For content
        // at -50..150 in a view of 0..100, p = 1 adds -50 and the high ends meet. p is not limited
        // to 0..1.
        pos[i] += vb.min[i] - p[i] * hidden - cb.min[i];
    }
    c->setAnchoredPosition(pos);
    // Otherwise the next step() would coast away from the position just set.
    velocity_ = {0, 0};
}

void ScrollRect::beginDrag(Vec2 screenPoint) {
    if (!content || !isActiveAndEnabled()) return;
    dragging_ = true;
    pointerStart_ = view()->screenToLocal(screenPoint);
    contentStart_ = content->anchoredPosition();
}

static float rubberDelta(float over, float viewSize) {
    // Resistance grows with the distance: 100 units over in a view of 100 show as about 35, and
    // the result approaches the view size without reaching it. The sign of over is kept.
    return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

void ScrollRect::drag(Vec2 screenPoint) {
    RectTransform* c = content.get();
    if (!dragging_ || !c) return;
    Vec2 delta = view()->screenToLocal(screenPoint) - pointerStart_;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    Vec2 pos = contentStart_ + delta;
    // offset() measures from where the content is now, so it gets the difference from the current
    // position, not from the start of the drag.
    Vec2 off = offset(pos - c->anchoredPosition());
    pos += off;
    if (movementType == MovementType::Elastic) {
        Vec2 viewSize = viewBounds().size();
        // pos is already back at the end; this lets it pass the end again by the shortened
        // distance.
        for (int i = 0; i < 2; ++i)
            if (off[i] != 0) pos[i] -= rubberDelta(off[i], viewSize[i]);
    }
    c->setAnchoredPosition(pos);
}

// Critically damped spring towards target, reaching it in about smoothTime.
static float smoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime, x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target from either side, as from 0 towards 10 with
    // out at 10.2. It then lands on the target with speed 0 instead of swinging back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = (out - target) / dt;
    }
    return out;
}

void ScrollRect::step(float dt) {
    RectTransform* c = content.get();
    if (!c || dt <= 0) return;
    Vec2 start = c->anchoredPosition();
    Vec2 off = offset({0, 0});
    if (!dragging_ && (off != Vec2(0) || velocity_ != Vec2(0))) {
        Vec2 pos = start;
        for (int i = 0; i < 2; ++i) {
            if (movementType == MovementType::Elastic && off[i] != 0) {
                float speed = velocity_[i];
                pos[i] = smoothDamp(pos[i], pos[i] + off[i], speed, elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
                velocity_[i] = speed;
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: at a rate of 0.135, a
                // velocity of 100 is 13.5 after one second however many steps that took.
                velocity_[i] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[i]) < 1) velocity_[i] = 0;
                pos[i] += velocity_[i] * dt;
            } else {
                velocity_[i] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Tests the move before it is written, so clamped content doesn't show past an end
            // even for one frame.
            Vec2 back = offset(pos - start);
            pos += back;
            for (int i = 0; i < 2; ++i)
                if (back[i] != 0) velocity_[i] = 0;
        }
        if (!horizontal) pos.x = start.x;
        if (!vertical) pos.y = start.y;
        c->setAnchoredPosition(pos);
    }
    Vec2 now = c->anchoredPosition();
    if (dragging_ && inertia && hasPrevious_) {
        Vec2 fresh = (now - previous_) / dt;
        // Blends in a tenth of the new speed per hundredth of a second, all of it from 0.1 s up. A
        // single jerky frame thus doesn't decide the speed at release.
        velocity_ = glm::mix(velocity_, fresh, std::min(1.0f, dt * 10));
    }
    previous_ = now;
    hasPrevious_ = true;
}

void ScrollRect::onEnabledChanged() {
    dragging_ = false;
    velocity_ = {0, 0};
}

}  // namespace engine
