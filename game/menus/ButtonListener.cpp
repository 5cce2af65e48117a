/*
 * Turns polled pointer input into hook calls and visual feedback. Each Update places the hit
 * rectangle at the current position, lets the touch or mouse handler set isRecting (pointer on the
 * button), then switches isSelected through beginHold and exitStep. wasSelected outlasts
 * isSelected, so a press that slid off still gets its OnButtonUp at release. The static
 * isSomeoneSelected lets a press begun on one button enter another. Start must come first, as it
 * measures the size and the resting scale.
 */
#include "game/menus/ButtonListener.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"

namespace bendway {

using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float HELD_SCALE = 0.8f;
constexpr float SHRINK_SECONDS = 0.7f, GROW_SECONDS = 0.5f;
// Further than this (screen pixels) from where the hold began, the button has
// been dragged away from the finger (a scrolling list).
constexpr float DRAG_GUARD = 2.0f;

}  // namespace

void ButtonListener::Awake() {
    OnAwake();
}

void ButtonListener::Start() {
    rawImageComponent = getComponent<engine::RawImage>();
    imageComponent = getComponent<engine::UiImage>();
    isEnabled = true;
    if (imageComponent) normalColor = imageComponent->color();
    // Read after the image, so the raw image's colour wins when the object carries both.
    if (rawImageComponent) normalColor = rawImageComponent->color();
    if (rawImageComponent && rawImageComponent->texture())
        buttonUp = buttonClicked = buttonExit = rawImageComponent->texture();
    // Without a heldTexture these may stay null; show() skips null textures and leaves the picture
    // as it is.
    if (heldTexture) buttonEnter = buttonDown = buttonHold = heldTexture;
    isSelected = 0;
    mouseStatus = 0;
    isSomeoneSelected = 0;
    engine::Transform& t = transform();
    ActualScale = t.localScale();
    Vec3 scale = t.lossyScale();
    auto* rt = getComponent<engine::RectTransform>();
    engine::Rect r = rt ? rt->rect() : engine::Rect{};
    // lossyScale includes the parents' scale: a rectangle 100 wide under a total scale of 0.5
    // measures 50.
    ActualWidth = r.width * scale.x;
    ActualHeight = r.height * scale.y;
    OnStart();
}

bool ButtonListener::takesInput() const {
    return isEnabled && gameObject().activeInHierarchy() && transform().localScale().x != 0;
}

engine::Rect ButtonListener::hitRect() const {
    Vec3 at = transform().position();
    return {at.x - ActualWidth * 0.5f, at.y - ActualHeight * 0.5f, ActualWidth, ActualHeight};
}

bool ButtonListener::inside(Vec2 p) const {
    // The far edges are excluded, so two buttons that share an edge cannot both claim a point on
    // it.
    return p.x >= rectMin_.x && p.x < rectMin_.x + ActualWidth && p.y >= rectMin_.y &&
           p.y < rectMin_.y + ActualHeight;
}

void ButtonListener::Update() {
    OnUpdate();
    // OnUpdate has already run, so a derived button's own step goes on while the button is
    // disabled or scaled to zero.
    if (!isEnabled || transform().localScale().x == 0) return;

    Vec3 at = transform().position();
    rectMin_ = {at.x - ActualWidth * 0.5f, at.y - ActualHeight * 0.5f};
    isRecting = 0;
    if (engine::isPhone(world().platform()))
        handleTouches();
    else
        handleMouse();

    // wasSelected stays 1 after this exit, so a button that has moved away cannot be held again
    // until a release clears it or it comes back within the guard distance.
    if (wasSelected == 1 && glm::distance(at, PositionBackUp) > DRAG_GUARD) {
        isRecting = 0;
        exitStep();
    } else if (isRecting == 1 && isSelected == 0) {
        beginHold();
    } else if (isRecting == 0) {
        exitStep();
    }

    // Tested after beginHold, so OnButtonHold and the tint begin in the same frame as the hold.
    if (isSelected == 1) {
        OnButtonHold();
        show(buttonHold);
        if (heldColor.a != 0) tint(heldColor, true, true);
    }
}

void ButtonListener::handleTouches() {
    const engine::Input& in = world().input();
    // With no touches isRecting stays 0, so Update's exitStep ends a hold even if no Ended phase
    // was seen.
    if (in.touchCount() == 0) {
        isSomeoneSelected = 0;
        return;
    }
    for (int i = 0; i < in.touchCount(); ++i) {
        const engine::Touch& touch = in.getTouch(i);
        bool hit = inside(touch.position);
        if (touch.phase == TouchPhase::Began && hit) {
            isRecting = 1;
            isSomeoneSelected = 1;
            OnButtonDown();
            show(buttonDown);
        }
        if (touch.phase == TouchPhase::Stationary && hit && isSomeoneSelected == 1) isRecting = 1;
        if (touch.phase == TouchPhase::Moved && hit && isSomeoneSelected == 1) {
            isRecting = 1;
            OnButtonEnter();
            show(buttonEnter);
        }
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            // Runs for a release off the button too, and before the click, so OnButtonUp precedes
            // OnButtonClicked and the clicked texture is the one left showing.
            upStep();
            if (hit && isSelected == 1) {
                // Cleared here so that exitStep, later in this Update, does not report an exit for
                // a click.
                isSelected = 0;
                releaseShrink();
                clickStep();
            }
        }
    }
}

// The primary button alone: the game's other "Fire1" sources (keys, pad,
// trigger) are controls of their own and must not press what the pointer is over.
void ButtonListener::handleMouse() {
    const engine::Input& in = world().input();
    Vec2 p = in.mousePosition();
    bool hit = inside(p);
    // Update has just zeroed isRecting, and a resting mouse sends no event to set it again, so a
    // hold carries it over. While the mouse button is down, the !hit test below takes it away.
    if (isSelected == 1) isRecting = 1;
    if (in.getMouseButtonDown(0)) {
        mouseStatus = 1;
        if (hit) {
            isRecting = 1;
            isSomeoneSelected = 1;
            OnButtonDown();
            show(buttonDown);
        }
    }
    if (in.getMouseButtonUp(0)) {
        mouseStatus = 0;
        upStep();
        if (hit && isSelected == 1) {
            isRecting = 0;
            isSelected = 0;
            releaseShrink();
            clickStep();
        }
        isSomeoneSelected = 0;
    }
    if (mouseStatus == 1 && isSomeoneSelected == 1) {
        if (hit && isRecting == 0) {
            isRecting = 1;
            OnButtonEnter();
            show(buttonEnter);
        } else if (!hit && isRecting == 1) {
            isRecting = 0;
        }
    }
}

void ButtonListener::click() {
    // Goes straight to the click, so OnButtonDown and OnButtonUp are not called and the press
    // state is left alone.
    if (takesInput()) clickStep();
}

void ButtonListener::show(const engine::TexturePtr& t) {
    if (t && rawImageComponent) rawImageComponent->setTexture(t);
}

void ButtonListener::tint(const engine::Color& c, bool sprite, bool raw) {
    if (sprite && imageComponent) imageComponent->setColor(c);
    if (raw && rawImageComponent) rawImageComponent->setColor(c);
}

void ButtonListener::beginHold() {
    isSelected = 1;
    wasSelected = 1;
    PositionBackUp = transform().position();
    if (!scaleOnHold) return;
    // The running tween is stopped so that two do not drive the scale at once. Targets come from
    // ActualScale, not the current scale, so quick repeated presses do not compound: a button
    // resting at 1 shrinks to 0.8 each time.
    engine::Tween::stop(gameObject());
    engine::Tween::scaleTo(gameObject(), ActualScale * HELD_SCALE,
                           {.duration = SHRINK_SECONDS, .ease = engine::EaseType::OutElastic});
}

void ButtonListener::releaseShrink() {
    if (!scaleOnHold) return;
    engine::Tween::stop(gameObject());
    engine::Tween::scaleTo(gameObject(), ActualScale,
                           {.duration = GROW_SECONDS, .ease = engine::EaseType::OutElastic});
}

void ButtonListener::upStep() {
    // Gives one OnButtonUp for each hold, however many releases follow.
    if (wasSelected != 1) return;
    OnButtonUp();
    wasSelected = 0;
    show(buttonUp);
}

void ButtonListener::clickStep() {
    // The hook runs before the resets, so a tint or texture it sets can be replaced by the lines
    // below. The raw image is recoloured only when a held tint is in use; the sprite image returns
    // to normalColor either way.
    OnButtonClicked();
    tint(normalColor, true, heldColor.a != 0);
    show(buttonClicked);
}

void ButtonListener::exitStep() {
    // Update calls this on every frame the pointer is elsewhere; the test limits the exit feedback
    // to the frame a hold ends.
    if (isSelected != 1) return;
    isSelected = 0;
    releaseShrink();
    OnButtonExit();
    if (heldColor.a != 0) tint(normalColor, true, true);
    show(buttonExit);
}

}  // namespace bendway
