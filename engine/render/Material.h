// How a surface looks: colour with alpha, an optional texture with offset and
// scale, lit or unlit, opaque or alpha-blended. Shared by many renderers;
// renderers with the same mesh and material are drawn in one call.
#pragma once

#include <memory>
#include <tuple>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
  public:
    Color color{1, 1, 1, 1};
    TexturePtr texture;  // none: plain colour
    Vec2 textureOffset{0, 0};
    Vec2 textureScale{1, 1};
    bool lit = true;
    bool transparent = false;  // blended, drawn back to front after the opaque
    bool doubleSided = false;
    bool bend = true;     // follows the world bend (everything in the world does)
    int renderQueue = 0;  // transparent order: lower draws first, before distance

    // Everything the back end sets for a material: two that compare equal here
    // draw alike, so scripts' own copies of one material still share a draw.
    auto look() const {
        return std::tuple(texture.get(), color.r, color.g, color.b, color.a, textureOffset.x,
                          textureOffset.y, textureScale.x, textureScale.y, lit, transparent,
                          doubleSided, bend, renderQueue);
    }

    static std::shared_ptr<Material> make(Color color, bool lit = true,
                                          TexturePtr texture = nullptr) {
        auto m = std::make_shared<Material>();
        m->color = color;
        m->lit = lit;
        m->texture = std::move(texture);
        m->transparent = color.a < 1;
        return m;
    }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
