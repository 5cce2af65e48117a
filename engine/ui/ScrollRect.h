// A scroll view: the pointer drags its content inside the viewport; on
// release the content coasts and slows down, and it stops at the ends
// (clamped) or springs back to them (elastic).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component {
  public:
    ScrollRect() : Component(UiKind::ScrollRect) {}
    // The content is a child of the viewport; the viewport is this element when empty.
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second

    // Content units per second.
    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    // 0 shows the content's left (bottom) end, 1 its right (top) end.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    bool dragging() const { return dragging_; }

    // Called by the interface system.
    void beginDrag(Vec2 screenPoint);
    void drag(Vec2 screenPoint);
    void endDrag() { dragging_ = false; }
    void step(float dt);

  protected:
    void onEnabledChanged() override;

  private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    RectTransform* view() const;
    Bounds viewBounds() const;
    Bounds contentBounds() const;
    Vec2 offset(Vec2 delta) const;

    Vec2 velocity_{0, 0};
    bool dragging_ = false;
    Vec2 pointerStart_{0, 0};
    Vec2 contentStart_{0, 0};
    Vec2 previous_{0, 0};
    bool hasPrevious_ = false;
};

}  // namespace engine
