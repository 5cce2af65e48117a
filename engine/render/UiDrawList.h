// Screen-space triangles of the interface for one frame, in pixels with y up
// and the origin at the bottom left, batched by texture and clip rectangle.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

struct UiVertex {
    Vec2 position;
    Vec2 uv;
    Color32 color;
};

struct ClipRect {
    float x = 0, y = 0, width = -1, height = -1;  // negative size: no clipping
    bool active() const { return width >= 0 && height >= 0; }
    friend bool operator==(const ClipRect&, const ClipRect&) = default;
};

struct UiDrawCommand {
    const Texture* texture = nullptr;  // none: plain colour
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    ClipRect clip;
};

class UiDrawList {
  public:
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;

    void clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }

    // Appends triangles whose indices count from the first of `verts`.
    void add(const Texture* texture, const UiVertex* verts, size_t vertexCount, const uint32_t* idx,
             size_t indexCount, const ClipRect& clip = {}) {
        auto base = uint32_t(vertices.size());
        vertices.insert(vertices.end(), verts, verts + vertexCount);
        if (commands.empty() || commands.back().texture != texture ||
            !(commands.back().clip == clip))
            commands.push_back({texture, uint32_t(indices.size()), 0, clip});
        for (size_t i = 0; i < indexCount; ++i) indices.push_back(base + idx[i]);
        commands.back().indexCount += uint32_t(indexCount);
    }

    void addQuad(const Texture* texture, const UiVertex quad[4], const ClipRect& clip = {}) {
        static constexpr uint32_t QUAD[6] = {0, 1, 2, 0, 2, 3};
        add(texture, quad, 4, QUAD, 6, clip);
    }
};

}  // namespace engine
