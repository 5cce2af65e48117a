/*
 * Zeroes the alpha of each graphic found, then adds deltaTime / duration every step, reaching
 * opaque after `duration` seconds. The base Start has to run first: it finds the graphics and
 * replaces a zero duration before Update divides by it.
 */
#include "game/hud/UIFadeIn.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace bendway {

void UIFadeIn::Start() {
    UIFade::Start();
    if (engine::RawImage* g = graphics_.rawImage.get()) addAlpha(*g, -g->color().a);
    if (engine::UiImage* g = graphics_.image.get()) addAlpha(*g, -g->color().a);
    if (engine::Text* g = graphics_.text.get()) addAlpha(*g, -g->color().a);
}

void UIFadeIn::Update() {
    const float by = world().time().deltaTime / duration;
    if (engine::RawImage* g = graphics_.rawImage.get()) addAlpha(*g, by);
    if (engine::UiImage* g = graphics_.image.get()) addAlpha(*g, by);
    if (engine::Text* g = graphics_.text.get()) {
        addAlpha(*g, by);
        riseOnScreen(transform());
    }
    // Per step, not per second: the spin and growth follow the frame rate.
    if (shouldRotate) spinStep(transform());
    // The growth compounds: 24 steps roughly double the size.
    if (shouldScale) transform().setLocalScale(transform().localScale() * 1.03f);
}

}  // namespace bendway
