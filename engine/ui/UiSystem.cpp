/*
 * Lays out the canvases and keeps flat lists of what they show, which drawing and pointer input
 * then share. layout() moves only the queued elements while the last walk still holds, and
 * otherwise walkAll() lays out everything and refills the lists. Graphics are listed in draw
 * order, so buildDrawList() runs through them forwards and raycast() backwards. update() turns the
 * pointer into presses, clicks and drags, then steps the scroll views, feeds the focused field and
 * sets the widgets' states.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {

UiSystem::UiSystem(World& world) : world_(world) {}
UiSystem::~UiSystem() = default;

void UiSystem::setScreenSize(int width, int height) {
    // At least one pixel each way, because walkAll() divides by the scale taken from the height.
    screen_ = {float(std::max(1, width)), float(std::max(1, height))};
}

float UiSystem::scaleFactor() const {
    // The height alone sets the scale; a wider screen gives canvases more local width.
    return screen_.y / Canvas::REFERENCE_HEIGHT;
}

void UiSystem::addCanvas(Canvas& c) {
    canvases_.emplace_back(&c);
}

void UiSystem::removeCanvas(Canvas& c) {
    // References that have gone empty are dropped along the way.
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == &c; });
}

static ClipRect intersect(const ClipRect& a, const ClipRect& b) {
    if (!a.active()) return b;
    if (!b.active()) return a;
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width),
          y1 = std::min(a.y + a.height, b.y + b.height);
    // Areas that don't meet, such as 0..10 and 20..30, get size 0 instead of a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

static bool clipContains(const ClipRect& c, Vec2 p) {
    // The far edges are left out, so two clips side by side never both contain a point.
    return !c.active() || (p.x >= c.x && p.x < c.x + c.width && p.y >= c.y && p.y < c.y + c.height);
}

static ClipRect areaOf(const RectTransform& rt) {
    // The upright box around the corners: a rotated mask clips to that box, not to its own
    // outline.
    auto corners = rt.worldCorners();
    Vec2 lo{corners[0]}, hi{corners[0]};
    for (auto& p : corners) {
        lo = glm::min(lo, Vec2(p));
        hi = glm::max(hi, Vec2(p));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Goes depth first and handles an object's own components before its children, so children are
// drawn over their parent and later siblings over earlier ones. The caller must have placed rt
// already, as the children are laid out in its rectangle.
void UiSystem::walk(GameObject& g, RectTransform* rt, const ClipRect& clip, float scale) {
    if (rt) rt->walk_ = walks_;
    ClipRect inner = clip;
    for (auto& c : g.components()) {
        switch (c->uiKind()) {
        case UiKind::Graphic: {
            auto* gr = static_cast<Graphic*>(c.get());
            // Disabled graphics get the scale too, though they are not listed.
            gr->setCanvasScale(scale);
            // Takes the outer clip: a mask limits the children of its object, not the graphics on
            // the object itself.
            if (gr->enabled()) items_.push_back({gr, clip});
            break;
        }
        case UiKind::Selectable:
            if (c->enabled()) selectables_.push_back(static_cast<Selectable*>(c.get()));
            break;
        case UiKind::ScrollRect:
            if (c->enabled()) scrolls_.push_back(static_cast<ScrollRect*>(c.get()));
            break;
        case UiKind::RectMask:
            if (c->enabled() && rt) {
                masks_.push_back({rt, areaOf(*rt)});
                inner = intersect(clip, masks_.back().area);
            }
            break;
        default:
            break;
        }
    }
    // Children of an object without a rectangle are laid out in an empty one at the origin.
    Rect parentRect = rt ? rt->rect() : Rect{};
    for (Transform* child : g.transform().children()) {
        GameObject& cg = child->gameObject();
        if (!cg.activeInHierarchy()) continue;
        RectTransform* crt = RectTransform::of(cg);
        if (crt) crt->layoutIn(parentRect);
        walk(cg, crt, inner, scale);
    }
}

void UiSystem::relayout(RectTransform& element) {
    // An element changed several times between layouts is queued once; layout() raises pass_ so
    // that it can be queued again.
    if (element.queuedPass_ == pass_) return;
    element.queuedPass_ = pass_;
    queued_.push_back(&element);
}

void UiSystem::place(RectTransform& element, const Rect& parentRect) {
    unsigned size = element.sizeVersion();
    element.layoutIn(parentRect);
    // A move without a change of size stops here, since the transform hierarchy carries the
    // children along. A new size goes down until it no longer changes an element's size.
    if (element.sizeVersion() == size) return;
    for (Transform* child : element.transform().children()) {
        GameObject& cg = child->gameObject();
        if (!cg.activeInHierarchy()) continue;
        if (RectTransform* crt = RectTransform::of(cg)) place(*crt, element.rect());
    }
}

bool UiSystem::walkStands() const {
    // The roots' stored canvas pointers below are followed only when the structure is the one they
    // were taken from.
    if (walkDue_ || world_.structureVersion() != walkedStructure_ || screen_ != walkedScreen_ ||
        insetBottom_ != walkedInsetBottom_ || insetTop_ != walkedInsetTop_)
        return false;
    for (const Root& r : walkedRoots_)
        if (r.canvas->sortOrder() != r.sortOrder || r.canvas->coversInsets != r.coversInsets)
            return false;
    return true;
}

void UiSystem::layout() {
    if (walkStands()) {
        // Structure unchanged: only the queued elements move, each at most
        // once; those the last walk did not lay out are not shown.
        for (RectTransform* rt : queued_) {
            if (rt->walk_ != walks_) continue;
            // A root has no parent rectangle to be placed in; its place comes from the screen,
            // which only walkAll() works out.
            if (rt->root_) {
                walkDue_ = true;
                break;
            }
            RectTransform* parent = RectTransform::of(rt->transform().parent()->gameObject());
            place(*rt, parent ? parent->rect() : Rect{});
        }
        // A mask that moved clips its graphics anew.
        for (const Mask& m : masks_)
            if (!(areaOf(*m.element) == m.area)) walkDue_ = true;
    } else {
        walkDue_ = true;
    }
    if (walkDue_) walkAll();
    // Either path has dealt with the queue by now, as a whole walk places everything shown.
    queued_.clear();
    ++pass_;
}

void UiSystem::walkAll() {
    items_.clear();
    selectables_.clear();
    scrolls_.clear();
    masks_.clear();
    walkedRoots_.clear();
    // Elements this walk doesn't reach keep an older number, by which layout() knows to pass over
    // them.
    ++walks_;
    // Empty references must go first, as the loop below uses each canvas without a test.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*>& roots = roots_;
    roots.clear();
    for (auto& ref : canvases_) {
        Canvas* c = ref.get();
        if (!c->isActiveAndEnabled()) continue;
        // A canvas inside another is laid out as part of it.
        Transform* p = c->transform().parent();
        if (p && p->gameObject().getComponentInParent<Canvas>()) continue;
        roots.push_back(c);
    }
    // Insertion sort: stable like std::stable_sort, without its scratch buffer.
    for (size_t i = 1; i < roots.size(); ++i)
        for (size_t j = i; j > 0 && roots[j]->sortOrder() < roots[j - 1]->sortOrder(); --j)
            std::swap(roots[j], roots[j - 1]);
    float s = scaleFactor();
    for (Canvas* c : roots) {
        // The order and inset flag are kept as they were, so walkStands() can notice a later
        // change.
        walkedRoots_.push_back({c, c->sortOrder(), c->coversInsets});
        float bottom = c->coversInsets ? 0 : insetBottom_, top = c->coversInsets ? 0 : insetTop_;
        // Insets are in pixels, and size is in canvas units. On a screen 1000 high with insets of
        // 50 and 100 the area is 850 high; at scale 2 the canvas is 425 units high, and a pivot of
        // 0.5 puts its position at 50 + 425 = 475.
        Vec2 area{screen_.x, std::max(0.0f, screen_.y - bottom - top)};
        Vec2 size = area / s;
        RectTransform* rt = RectTransform::of(c->gameObject());
        if (rt) {
            Vec2 pivot = rt->pivot();
            // The pivot is the origin of the local rectangle, so the corner lies at minus pivot
            // times size.
            rt->setRootRect({-pivot.x * size.x, -pivot.y * size.y, size.x, size.y},
                            {pivot.x * area.x, bottom + pivot.y * area.y, 0}, s);
            rt->root_ = true;
        }
        walk(c->gameObject(), rt, {}, s);
    }
    walkedStructure_ = world_.structureVersion();
    walkedScreen_ = screen_;
    walkedInsetBottom_ = insetBottom_;
    walkedInsetTop_ = insetTop_;
    walkDue_ = false;
}

void UiSystem::setInsets(float bottom, float top) {
    // Nothing is laid out here; walkStands() sees the new values at the next layout.
    insetBottom_ = std::max(0.0f, bottom);
    insetTop_ = std::max(0.0f, top);
}

// Gives the list of the last layout and does not lay out itself, so callers that need the present
// state call layout() first.
std::vector<Graphic*> UiSystem::drawnGraphics() const {
    std::vector<Graphic*> out;
    out.reserve(items_.size());
    for (const Item& item : items_) out.push_back(item.graphic);
    return out;
}

void UiSystem::buildDrawList(UiDrawList& out) {
    layout();
    // Build every stream first: text may grow a glyph atlas, which moves the
    // uvs of text built before it in this pass.
    for (auto& item : items_) item.graphic->mesh();
    std::vector<UiVertex>& verts = scratchVertices_;
    std::vector<uint32_t>& idx = scratchIndices_;
    for (auto& item : items_) {
        Graphic& g = *item.graphic;
        const std::vector<UiVertex>& local = g.mesh();
        if (local.empty()) continue;
        const Mat4& m = g.transform().localToWorld();
        Color tint = g.tint();
        // The tint goes into a copy of the vertices, so a change of widget state needs no new
        // mesh. A channel of 200 at 0.78 becomes 156, and tints above 1 stop at 255.
        bool tinted = !(tint == Color(1, 1, 1, 1));
        verts.resize(local.size());
        idx.resize(local.size());
        for (size_t i = 0; i < local.size(); ++i) {
            UiVertex v = local[i];
            v.position = Vec2(m * Vec4(v.position, 0, 1));
            if (tinted) {
                auto mul = [](unsigned char c, float f) {
                    return (unsigned char)std::clamp(int(float(c) * f + 0.5f), 0, 255);
                };
                v.color = {mul(v.color.r, tint.r), mul(v.color.g, tint.g), mul(v.color.b, tint.b),
                           mul(v.color.a, tint.a)};
            }
            verts[i] = v;
            // The vertices already come three to a triangle, so the indices just count up.
            idx[i] = uint32_t(i);
        }
        out.add(g.mainTexture(), verts.data(), verts.size(), idx.data(), idx.size(), item.clip);
    }
}

Graphic* UiSystem::raycast(Vec2 p) {
    layout();
    // Last drawn is on top, so the first match from the back wins. Graphics that aren't raycast
    // targets let the pointer through to what lies below.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        Graphic& g = *it->graphic;
        if (!g.raycastTarget || !clipContains(it->clip, p)) continue;
        RectTransform* rt = g.rectTransform();
        if (rt && rt->containsScreenPoint(p)) return &g;
    }
    return nullptr;
}

// The nearest enabled component of the kind on the hit graphic or above it.
static Component* nearestOfKind(Graphic* hit, UiKind kind) {
    // Going up the parents lets a label inside a button press the button. Only the enabled flag
    // counts, so a widget that isn't interactable is still found and hides the ones above it.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (c->uiKind() == kind && c->enabled()) return c.get();
    return nullptr;
}

Selectable* UiSystem::selectableAt(Graphic* hit) const {
    return static_cast<Selectable*>(nearestOfKind(hit, UiKind::Selectable));
}

ScrollRect* UiSystem::scrollAt(Graphic* hit) const {
    return static_cast<ScrollRect*>(nearestOfKind(hit, UiKind::ScrollRect));
}

void UiSystem::setFocus(InputField* field) {
    InputField* old = focus_.get();
    if (old == field) return;
    // The new focus is in place before the old field is deactivated, so code run by deactivate()
    // already sees it.
    focus_ = field;
    if (old) old->deactivate();
}

void UiSystem::update() {
    update(pointerSource ? pointerSource() : pointerStateFrom(world_.input()));
}

void UiSystem::update(const PointerState& ptr) {
    // A release is tested even when the pointer is no longer present, as when a finger lifts.
    // Without a hit test the layout still runs, because the lists used below must be current.
    Graphic* hit = ptr.present || ptr.released ? raycast(ptr.position) : (layout(), nullptr);
    Selectable* under = selectableAt(hit);

    if (ptr.pressed) {
        // A press remembers both the widget and the scroll view under it; the distance moved later
        // decides between click and drag.
        pressed_ = under && under->usable() ? under : nullptr;
        dragCandidate_ = scrollAt(hit);
        pressPosition_ = ptr.position;
        clickEligible_ = true;
        if (InputField* f = focus_.get(); f && f != under) f->deactivate();
        if (Selectable* s = pressed_.get()) s->pointerDown();
    }
    if (ptr.held && !ptr.pressed) {
        ScrollRect* sr = dragCandidate_.get();
        if (sr && !sr->dragging() && glm::length(ptr.position - pressPosition_) >= DRAG_THRESHOLD) {
            // Starts from the press position, not the present one, so the content catches up with
            // the distance moved before the threshold.
            sr->beginDrag(pressPosition_);
            // A drag is not a click on what it started on.
            clickEligible_ = false;
        }
        if (sr && sr->dragging()) sr->drag(ptr.position);
    }
    if (ptr.released) {
        Selectable* s = pressed_.get();
        // A click needs the release on the widget that was pressed, with no drag in between and
        // the widget still usable.
        if (s && clickEligible_ && under == s && s->usable()) s->pointerClick();
        if (ScrollRect* sr = dragCandidate_.get()) {
            // Applies the final position before the drag ends, so step() below coasts from there.
            if (sr->dragging()) sr->drag(ptr.position);
            sr->endDrag();
        }
        pressed_ = nullptr;
        dragCandidate_ = nullptr;
    }

    // Real time, so scrolling goes on while game time is slowed or paused.
    float dt = world_.time().unscaledDeltaTime;
    for (ScrollRect* sr : scrolls_)
        if (sr->isActiveAndEnabled()) sr->step(dt);
    if (InputField* f = focus_.get()) {
        f->processKeys(ptr);
        f->refresh();
    }

    Selectable* pressed = pressed_.get();
    for (Selectable* s : selectables_) {
        // While one widget is held, the others don't light up: pressing A and sliding onto B
        // leaves both normal, and returning to A shows it pressed again. After a release pressed_
        // is already empty, so a widget still under a present pointer is highlighted.
        SelectionState st = SelectionState::Normal;
        if (!s->interactable)
            st = SelectionState::Disabled;
        else if (pressed == s && under == s && ptr.held)
            st = SelectionState::Pressed;
        else if (under == s && ptr.present && (!pressed || pressed == s))
            st = SelectionState::Highlighted;
        s->setState(st);
    }
}

}  // namespace engine
