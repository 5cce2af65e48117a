/*
 * Recolours each vertex by its height between the lowest and highest in the stream. Setting a
 * colour only marks the object's graphics dirty; the blend is worked out when they next rebuild.
 */
#include "engine/ui/Gradient.h"

#include <algorithm>

namespace engine {

void Gradient::setTopColor(Color32 c) {
    top_ = c;
    setGraphicsDirty();
}

void Gradient::setBottomColor(Color32 c) {
    bottom_ = c;
    setGraphicsDirty();
}

void Gradient::modifyMesh(std::vector<UiVertex>& vertices) {
    if (vertices.empty()) return;
    auto [lo, hi] = std::minmax_element(vertices.begin(), vertices.end(), [](auto& a, auto& b) {
        return a.position.y < b.position.y;
    });
    float lowest = lo->position.y, height = hi->position.y - lowest;
    auto mix = [](unsigned char b, unsigned char t, float f) {
        // The difference is taken in int because it can be negative. The fraction is dropped: 0 to
        // 255 at 0.5 gives 127.
        return (unsigned char)int(float(b) + float(int(t) - int(b)) * f);
    };
    for (UiVertex& v : vertices) {
        float t = height > 0 ? std::clamp((v.position.y - lowest) / height, 0.0f, 1.0f) : 1.0f;
        v.color = {mix(bottom_.r, top_.r, t), mix(bottom_.g, top_.g, t), mix(bottom_.b, top_.b, t),
                   mix(bottom_.a, top_.a, t)};
    }
}

}  // namespace engine
