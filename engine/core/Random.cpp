/*
 * Draws repeatable random numbers: each draw advances a 64-bit state and scrambles the old one
 * into 32 bits, so equal seeds replay equal sequences.
 */
#include "engine/core/Random.h"

namespace engine {

void Random::setSeed(uint64_t seed) {
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    next();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    next();
}

uint32_t Random::next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    auto rot = uint32_t(old >> 59u);
    // The mask turns a shift of 32, undefined for 32-bit values, into 0 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Both ends are included: range(1, 6) has span 6 and redraws anything from 4294967292 up.
    uint64_t span = uint64_t(int64_t(hi) - lo) + 1;
    // Rejection keeps the draw unbiased for spans that do not divide 2^32.
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t r;
    do r = next();
    while (r >= limit);
    return int(int64_t(lo) + int64_t(r % span));
}

// The largest draw gives exactly 1, so both ends can occur.
float Random::value() { return float(next() / 4294967295.0); }

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

}  // namespace engine
