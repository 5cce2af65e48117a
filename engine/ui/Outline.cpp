/*
 * Makes the stream five times as long: four copies of the incoming triangles in the effect colour,
 * one shifted along each diagonal, then the originals.
 */
#include "engine/ui/Outline.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Outline::setEffectColor(const Color& c) {
    color_ = c;
    setGraphicsDirty();
}

void Outline::setEffectDistance(Vec2 d) {
    distance_ = d;
    setGraphicsDirty();
}

void Outline::modifyMesh(std::vector<UiVertex>& vertices) {
    std::vector<UiVertex> out;
    out.reserve(vertices.size() * 5);
    Color32 c = toColor32(color_);
    const Vec2 dx{distance_.x, 0}, dy{0, distance_.y};
    // All four sign combinations occur, so distances (1, -1) and (1, 1) give the same outline.
    for (Vec2 offset : {dx + dy, dx - dy, -dx + dy, -dx - dy})
        for (const UiVertex& v : vertices) {
            UiVertex s = v;
            s.position += offset;
            // Fading the graphic fades its outline too.
            s.color = {c.r, c.g, c.b, (unsigned char)(int(c.a) * int(v.color.a) / 255)};
            out.push_back(s);
        }
    // The originals go last so that they draw over the copies.
    out.insert(out.end(), vertices.begin(), vertices.end());
    vertices.swap(out);
}

}  // namespace engine
