#include "game/hud/UIFadeOut.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace bendway {

namespace {

// The alpha left after the fade of this step.
float fade(engine::Graphic& g, float by) {
    engine::Color c = g.color();
    c.a -= by;
    g.setColor(c);
    return c.a;
}

}  // namespace

void UIFadeOut::Start() {
    if (duration == 0) duration = 1;
    graphics_.find(gameObject());
}

void UIFadeOut::Update() {
    const float by = world().time().deltaTime / duration;
    bool gone = false;
    if (engine::RawImage* g = graphics_.rawImage.get()) gone = fade(*g, by) <= 0 || gone;
    if (engine::UiImage* g = graphics_.image.get())
        gone = (fade(*g, by) <= 0 && duration != KEPT_IMAGE_DURATION) || gone;
    if (engine::Text* g = graphics_.text.get()) {
        gone = fade(*g, by) <= 0 || gone;
        engine::Vec3 p = transform().position() + engine::Vec3(0, 1, 0);
        p.z = 0;
        transform().setPosition(p);
    }
    if (gone) world().destroy(&gameObject());

    // Per step, not per second: the spin and growth follow the frame rate.
    if (shouldRotate) transform().rotate(engine::Vec3(0, 0, 1), 10, engine::Space::Self);
    if (shouldScale) transform().setLocalScale(transform().localScale() * 1.008f);
}

}  // namespace bendway
