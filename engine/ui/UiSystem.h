// The interface of the running world: lays out the canvases, draws them
// into one batched list, finds what lies under a screen point and turns the
// pointer and typed text into widget events (clicks, focus, drags).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/PointerState.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class World;
class GameObject;
class Canvas;
class Graphic;
class Selectable;
class InputField;
class ScrollRect;

class UiSystem {
  public:
    // Pointer moves shorter than this (screen pixels) are not drags.
    static constexpr float DRAG_THRESHOLD = 10;

    explicit UiSystem(World& world);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void setScreenSize(int width, int height);
    Vec2 screenSize() const { return screen_; }
    // Screen pixels per canvas unit: screen height / 768.
    float scaleFactor() const;

    // Strips along the bottom and top edge, in screen pixels, that canvases
    // keep clear (a banner lies there); canvases marked to cover the whole
    // screen ignore them.
    void setInsets(float bottom, float top);
    float bottomInset() const { return insetBottom_; }
    float topInset() const { return insetTop_; }

    // Lays out every active canvas now (drawing, hits and updates do it
    // themselves): the whole interface when objects came, went or changed
    // activity, parent or components, else only the elements queued since.
    void layout();
    // Queues an element whose anchors, pivot or size changed.
    void relayout(RectTransform& element);
    // Active canvases by sort order, each in hierarchy order.
    void buildDrawList(UiDrawList& out);
    // Topmost enabled graphic under the point that takes raycasts, or none.
    Graphic* raycast(Vec2 screenPoint);
    // What the last layout found: enabled graphics in draw order, and the
    // enabled widgets.
    std::vector<Graphic*> drawnGraphics() const;
    const std::vector<Selectable*>& liveSelectables() const { return selectables_; }

    // One step of pointer and keyboard handling; call once a step, after
    // input is polled and before behaviours update.
    void update(const PointerState& pointer);
    // The same with the state pointerSource gives, or else the world's input.
    void update();
    std::function<PointerState()> pointerSource;

    InputField* focus() const { return focus_.get(); }
    // Focusing another field ends editing in the previous one.
    void setFocus(InputField* field);

    // Called by canvases as they come and go.
    void addCanvas(Canvas& c);
    void removeCanvas(Canvas& c);

  private:
    struct Item {
        Graphic* graphic;
        ClipRect clip;
    };
    struct Root {
        Canvas* canvas;
        int sortOrder;
        bool coversInsets;
    };
    struct Mask {
        RectTransform* element;
        ClipRect area;
    };
    bool walkStands() const;
    void walkAll();
    void walk(GameObject& g, RectTransform* rt, const ClipRect& clip, float scale);
    // Lays the element out again, and its children when its size changed.
    void place(RectTransform& element, const Rect& parentRect);
    Selectable* selectableAt(Graphic* hit) const;
    ScrollRect* scrollAt(Graphic* hit) const;

    World& world_;
    Vec2 screen_{1024, 768};
    float insetBottom_ = 0, insetTop_ = 0;
    std::vector<Ref<Canvas>> canvases_;
    // Filled by layout(): drawn graphics and live widgets, in draw order.
    std::vector<Item> items_;
    std::vector<Selectable*> selectables_;
    std::vector<ScrollRect*> scrolls_;
    // Kept between frames so laying out and drawing allocate nothing once warm.
    std::vector<Canvas*> roots_;
    // What the last whole walk stood on, and the elements queued since.
    std::vector<Root> walkedRoots_;
    std::vector<Mask> masks_;
    std::vector<RectTransform*> queued_;
    uint64_t walkedStructure_ = ~uint64_t(0);
    Vec2 walkedScreen_{0, 0};
    float walkedInsetBottom_ = 0, walkedInsetTop_ = 0;
    unsigned walks_ = 0;
    unsigned pass_ = 1;
    bool walkDue_ = true;
    std::vector<UiVertex> scratchVertices_;
    std::vector<uint32_t> scratchIndices_;

    Ref<InputField> focus_;
    Ref<Selectable> pressed_;
    Ref<ScrollRect> dragCandidate_;
    Vec2 pressPosition_{0, 0};
    bool clickEligible_ = false;
};

}  // namespace engine
