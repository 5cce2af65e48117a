// A picture for interface images: a texture and the part of it to show.
#pragma once

#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
    TexturePtr texture;
    // Pixels from the texture's top-left corner; a negative width means the whole texture.
    float x = 0, y = 0, width = -1, height = -1;

    // Texture coordinates (v down the image) of the sprite's bottom-left and top-right.
    void uvBounds(Vec2& bottomLeft, Vec2& topRight) const {
        if (!texture || width < 0) {
            bottomLeft = {0, 1};
            topRight = {1, 0};
            return;
        }
        float w = float(texture->width()), h = float(texture->height());
        bottomLeft = {x / w, (y + height) / h};
        topRight = {(x + width) / w, y / h};
    }
};

}  // namespace engine
