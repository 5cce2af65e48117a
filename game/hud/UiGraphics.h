// The graphics an interface effect works on: whichever of a raw image, an
// image and a text its object carries.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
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

}  // namespace bendway
