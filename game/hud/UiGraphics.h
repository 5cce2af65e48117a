// The graphics an interface effect works on: whichever of a raw image, an
// image and a text its object carries, and the steps the fades share.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace bendway {

struct UiGraphics {
    engine::Ref<engine::RawImage> rawImage;
    engine::Ref<engine::UiImage> image;
    engine::Ref<engine::Text> text;

    void find(const engine::GameObject& object) {
        rawImage = object.getComponent<engine::RawImage>();
        image = object.getComponent<engine::UiImage>();
        text = object.getComponent<engine::Text>();
    }
};

// Adds `by` to the graphic's alpha, keeping its colour; the alpha after.
inline float addAlpha(engine::Graphic& g, float by) {
    engine::Color c = g.color();
    c.a += by;
    g.setColor(c);
    return c.a;
}

// A fading text drifts up a unit a step, held on the screen plane.
inline void riseOnScreen(engine::Transform& t) {
    engine::Vec3 p = t.position() + engine::Vec3(0, 1, 0);
    p.z = 0;
    t.setPosition(p);
}

// The fades' spin: per step, so it follows the frame rate.
inline void spinStep(engine::Transform& t) {
    t.rotate(engine::Vec3(0, 0, 1), 10, engine::Space::Self);
}

}  // namespace bendway
