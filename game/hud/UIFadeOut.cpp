/*
 * Lowers the alpha of the carried graphics each step and destroys the object once one of them has
 * run out. The rate assumes a start at alpha 1, so a graphic starting at 0.5 is gone in half of
 * `duration`.
 */
#include "game/hud/UIFadeOut.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace bendway {

void UIFadeOut::Update() {
    const float by = -world().time().deltaTime / duration;
    bool gone = false;
    // addAlpha stands left of `|| gone` so that short-circuiting cannot skip a graphic's fade.
    if (engine::RawImage* g = graphics_.rawImage.get()) gone = addAlpha(*g, by) <= 0 || gone;
    if (engine::UiImage* g = graphics_.image.get())
        gone = (addAlpha(*g, by) <= 0 && duration != KEPT_IMAGE_DURATION) || gone;
    if (engine::Text* g = graphics_.text.get()) {
        gone = addAlpha(*g, by) <= 0 || gone;
        riseOnScreen(transform());
    }
    if (gone) world().destroy(&gameObject());

    // Per step, not per second: the spin and growth follow the frame rate.
    if (shouldRotate) spinStep(transform());
    if (shouldScale) transform().setLocalScale(transform().localScale() * 1.008f);
}

}  // namespace bendway
