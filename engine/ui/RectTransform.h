// The rectangle of an interface element inside its parent's rectangle:
// anchors, pivot, anchored position and size delta. Layout writes the
// object's Transform so that its world position is the pivot in screen pixels.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

// x, y of the bottom-left corner and the size, in the element's local units.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public Component {
  public:
    RectTransform() : Component(UiKind::RectTransform) {}
    // The element's own, or none.
    static RectTransform* of(const GameObject& g) {
        return static_cast<RectTransform*>(g.componentOfKind(UiKind::RectTransform));
    }
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    // Pivot relative to the anchors' reference point; follows moves made
    // through the Transform (scripts that shift an element by its position).
    Vec2 anchoredPosition() const;
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vec2 v) { set(anchorMin_, v); }
    void setAnchorMax(Vec2 v) { set(anchorMax_, v); }
    void setAnchors(Vec2 min, Vec2 max) {
        setAnchorMin(min);
        setAnchorMax(max);
    }
    void setPivot(Vec2 v) { set(pivot_, v); }
    void setAnchoredPosition(Vec2 v);
    void setSizeDelta(Vec2 v) { set(sizeDelta_, v); }
    // Anchors stretched over the whole parent with no margins.
    void stretch();

    // Laid-out rectangle in local units (pivot at the origin), as of the
    // last layout; the system lays out whenever it draws, hits or updates,
    // and UiSystem::layout() does it at once.
    Rect rect() const { return rect_; }
    // Bottom-left, top-left, top-right, bottom-right in world units (screen pixels).
    std::array<Vec3, 4> worldCorners() const;
    bool containsScreenPoint(Vec2 screenPoint) const;
    // The point in this element's local units (pivot at the origin).
    Vec2 screenToLocal(Vec2 screenPoint) const;

    // Bumped when the laid-out size changes; graphics rebuild on it.
    unsigned sizeVersion() const { return sizeVersion_; }

    // Layout: places this element in the parent rectangle (in parent units).
    void layoutIn(const Rect& parentRect);
    // Canvases are laid out from the screen instead.
    void setRootRect(const Rect& r, Vec3 position, float scale);

  private:
    friend class UiSystem;
    void set(Vec2& field, Vec2 v);
    void absorbTransformMove() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    mutable Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};
    Rect rect_;
    mutable Vec2 written_{0, 0};  // local position layout last wrote
    mutable bool hasWritten_ = false;
    unsigned sizeVersion_ = 0;
    // The interface's bookkeeping: the layout pass that last queued this
    // element, the whole walk that last laid it out, and whether it is a
    // canvas laid out from the screen.
    unsigned queuedPass_ = 0;
    unsigned walk_ = 0;
    bool root_ = false;
};

}  // namespace engine
