// The one seedable random source of a run (PCG32). Bounds are inclusive.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { setSeed(seed); }

    void setSeed(uint64_t seed);
    uint32_t next();
    // Whole number in [lo, hi]; hi < lo returns lo.
    int range(int lo, int hi);
    // Real number in [lo, hi].
    float range(float lo, float hi);
    // Real number in [0, 1].
    float value();

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

}  // namespace engine
