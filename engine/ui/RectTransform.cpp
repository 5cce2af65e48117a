/*
 * Turns anchors, pivot, size and anchored position into a rectangle around the pivot and a local
 * position on the transform. The position last written is kept in written_, so a move made
 * directly on the transform shows as a difference, which is folded into the anchored position
 * before that is read, set or laid out.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void RectTransform::set(Vec2& field, Vec2 v) {
    if (field == v) return;
    field = v;
    world().ui().relayout(*this);
}

void RectTransform::absorbTransformMove() const {
    if (!hasWritten_) return;
    Vec3 local = gameObject().transform().localPosition();
    Vec2 now{local.x, local.y};
    if (now == written_) return;
    // If layout wrote x = 10 and the transform now has 15, the anchored position gains 5 and the
    // next layout keeps the move.
    anchoredPosition_ += now - written_;
    written_ = now;
}

Vec2 RectTransform::anchoredPosition() const {
    absorbTransformMove();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 v) {
    // Must come before the delta is taken: after a direct move of 5 from 0, setting 20 then moves
    // by 15 and not by 20.
    absorbTransformMove();
    if (hasWritten_ && v != anchoredPosition_) {
        // Move at once, so world positions and corners read right before the next layout.
        Transform& t = gameObject().transform();
        Vec3 local = t.localPosition();
        Vec2 delta = v - anchoredPosition_;
        t.setLocalPosition({local.x + delta.x, local.y + delta.y, local.z});
        written_ += delta;
    }
    // A laid-out element has moved already; one never laid out gets its first layout anyway.
    anchoredPosition_ = v;
}

void RectTransform::stretch() {
    setAnchors({0, 0}, {1, 1});
    setSizeDelta({0, 0});
    setAnchoredPosition({0, 0});
}

void RectTransform::layoutIn(const Rect& parent) {
    absorbTransformMove();
    Vec2 pmin = parent.min(), psize = parent.size();
    Vec2 amin = pmin + anchorMin_ * psize;
    Vec2 amax = pmin + anchorMax_ * psize;
    Vec2 size = amax - amin + sizeDelta_;
    // In a parent from 0 to 100 with anchors 0 and 1, a size delta of -20 and pivot 0.5, the size
    // is 80, the position 50 and the rectangle runs from -40 to 40.
    Vec2 pos = amin + (amax - amin) * pivot_ + anchoredPosition_;
    Rect r{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    if (!(r == rect_)) {
        rect_ = r;
        ++sizeVersion_;
    }
    Transform& t = gameObject().transform();
    Vec3 local = t.localPosition();
    if (local.x != pos.x || local.y != pos.y) t.setLocalPosition({pos.x, pos.y, local.z});
    written_ = pos;
    hasWritten_ = true;
}

void RectTransform::setRootRect(const Rect& r, Vec3 position, float scale) {
    if (!(r == rect_)) {
        rect_ = r;
        ++sizeVersion_;
    }
    Transform& t = gameObject().transform();
    if (t.position() != position) t.setPosition(position);
    if (t.rotation() != Quat(1, 0, 0, 0)) t.setRotation(Quat(1, 0, 0, 0));
    if (t.localScale() != Vec3(scale)) t.setLocalScale(Vec3(scale));
    // The root is placed directly and not by its anchors, so its position must not be absorbed as
    // an anchored move.
    hasWritten_ = false;
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    const Transform& t = gameObject().transform();
    Vec2 a = rect_.min(), b = rect_.max();
    // The corners run bottom-left, top-left, top-right, bottom-right.
    return {t.transformPoint({a.x, a.y, 0}), t.transformPoint({a.x, b.y, 0}),
            t.transformPoint({b.x, b.y, 0}), t.transformPoint({b.x, a.y, 0})};
}

Vec2 RectTransform::screenToLocal(Vec2 p) const {
    Vec3 l = gameObject().transform().inverseTransformPoint({p.x, p.y, 0});
    return {l.x, l.y};
}

bool RectTransform::containsScreenPoint(Vec2 p) const {
    return rect_.contains(screenToLocal(p));
}

}  // namespace engine
