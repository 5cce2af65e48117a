/*
 * Moves the list's content in two ways: by the wheel, a fixed step a notch, and by the focus, just
 * far enough to show the level it lands on. The focus is followed when it changes, not while it
 * stays, so the wheel or a drag can leave the focused level behind.
 */
#include "game/menus/LevelListScroll.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace bendway {

void LevelListScroll::Start() {
    // The list opens where the level map put it, whatever the focus starts on.
    if (keys) lastFocus_ = keys->focused();
}

void LevelListScroll::Update() {
    engine::ScrollRect* view = scroll.get();
    engine::RectTransform* content = view ? view->content.get() : nullptr;
    if (!content || !view->isActiveAndEnabled()) return;

    // Away from the player shows the later levels.
    float notches = world().input().mouseScrollDelta();
    if (notches != 0 && !view->dragging()) {
        content->setAnchoredPosition(content->anchoredPosition() -
                                     engine::Vec2(notches * wheelStep, 0));
        // Stops leftover coasting, which would carry the list past the wheel's step.
        view->setVelocity({0, 0});
    }

    engine::GameObject* focus = keys ? keys->focused() : nullptr;
    if (focus == lastFocus_.get()) return;
    lastFocus_ = focus;
    // A level, or a control on one.
    for (engine::Transform* t = focus ? &focus->transform() : nullptr; t; t = t->parent())
        if (t->parent() == &content->transform()) {
            bringIntoView(t->gameObject());
            return;
        }
}

void LevelListScroll::bringIntoView(engine::GameObject& level) {
    const engine::UiSystem& ui = world().ui();
    float margin = focusMargin * ui.scaleFactor(), width = ui.screenSize().x;
    float x = level.transform().position().x;
    // The clamped place less the present one: margin 150, width 1280 and x 1200 give 1130 - 1200 =
    // -70, a move left. The inner max keeps the range valid on a screen narrower than two margins.
    float shift = std::clamp(x, margin, std::max(margin, width - margin)) - x;
    if (shift == 0) return;
    engine::Transform& content = scroll->content->transform();
    content.setPosition(content.position() + engine::Vec3(shift, 0, 0));
    scroll->setVelocity({0, 0});
}

}  // namespace bendway
