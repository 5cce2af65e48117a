// Layer masks: one bit per object layer (0..31), for queries that look at
// some layers only.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace engine {

using LayerMask = uint32_t;

inline constexpr LayerMask ALL_LAYERS = ~LayerMask(0);
inline constexpr int LAYER_COUNT = 32;

constexpr LayerMask layerBit(int layer) {
    return layer >= 0 && layer < LAYER_COUNT ? LayerMask(1) << layer : 0;
}
constexpr LayerMask layerMask(std::initializer_list<int> layers) {
    LayerMask m = 0;
    for (int l : layers) m |= layerBit(l);
    return m;
}
constexpr bool inMask(LayerMask mask, int layer) {
    return (mask & layerBit(layer)) != 0;
}

}  // namespace engine
