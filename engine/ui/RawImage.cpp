/*
 * Draws a texture as one quad over the element's rectangle, and asks for a rebuild only when the
 * texture or uv rectangle differs.
 */
#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::setTexture(TexturePtr t) {
    if (t == texture_) return;
    texture_ = std::move(t);
    setDirty();
}

void RawImage::setUvRect(const Rect& r) {
    if (r == uvRect_) return;
    uvRect_ = r;
    setDirty();
}

void RawImage::populateMesh(std::vector<UiVertex>& out, const Rect& r) {
    Color32 c = vertexColor();
    float u0 = uvRect_.x, u1 = uvRect_.x + uvRect_.width;
    // v grows downwards while y grows upwards, so the top edge takes the smaller v.
    float vTop = uvRect_.y, vBottom = uvRect_.y + uvRect_.height;
    UiVertex q[4] = {{r.min(), {u0, vBottom}, c},
                     {{r.x, r.y + r.height}, {u0, vTop}, c},
                     {r.max(), {u1, vTop}, c},
                     {{r.x + r.width, r.y}, {u1, vBottom}, c}};
    addQuad(out, q);
}

}  // namespace engine
