/*
 * Caches an element's triangle stream and rebuilds it on demand: the setters only mark it dirty,
 * and the next call to mesh refills it through populateMesh and runs the enabled mesh effects over
 * it.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/MeshEffect.h"

namespace engine {

Color32 toColor32(const Color& c) {
    auto b = [](float v) { return (unsigned char)std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

void Graphic::setColor(const Color& c) {
    if (c == color_) return;
    color_ = c;
    dirty_ = true;
}

void Graphic::setCanvasScale(float s) {
    if (s == canvasScale_) return;
    canvasScale_ = s;
    dirty_ = true;
}

Color32 Graphic::vertexColor() const {
    return toColor32(color_);
}

void Graphic::addQuad(std::vector<UiVertex>& out, const UiVertex q[4]) {
    // The corners go round the quad, so both triangles share the diagonal from 0 to 2.
    for (int i : {0, 1, 2, 0, 2, 3}) out.push_back(q[i]);
}

const std::vector<UiVertex>& Graphic::mesh() {
    RectTransform* rt = rectTransform();
    unsigned size = rt ? rt->sizeVersion() : 0;
    if (!dirty_ && size == builtSize_ && !meshStale()) return mesh_;
    mesh_.clear();
    populateMesh(mesh_, rt ? rt->rect() : Rect{});
    // Each effect works on the output of the one before, so a gradient placed after an outline
    // recolours the outline's copies too.
    for (auto& c : gameObject().components())
        if (c->uiKind() == UiKind::MeshEffect && c->enabled() && !mesh_.empty())
            static_cast<MeshEffect*>(c.get())->modifyMesh(mesh_);
    dirty_ = false;
    builtSize_ = size;
    return mesh_;
}

}  // namespace engine
