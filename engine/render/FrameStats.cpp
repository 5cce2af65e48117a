/*
 * Collects frame times and condenses them into averages and percentiles. add() puts each time in
 * the ring, and after warm-up in a growing list too. summary() sorts a copy of that list, so it
 * slows as the run gets longer.
 */
#include "engine/render/FrameStats.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Json.h"

namespace engine {

void FrameStats::add(double ms, int triangles) {
    recent_[size_t(seen_ % RECENT)] = float(ms);
    // Frame 120 still returns here; frame 121 is the first one counted.
    if (++seen_ <= WARM_UP) return;
    counted_.push_back(float(ms));
    countedTriangles_ += triangles;
}

FrameStats::Summary FrameStats::summary() const {
    Summary s;
    if (counted_.empty()) return s;
    std::vector<float> sorted = counted_;
    std::sort(sorted.begin(), sorted.end());
    size_t n = sorted.size();
    // Nearest rank, in whole numbers so 99 % of 1,000 is exactly the 990th.
    auto rank = [&](size_t percent) { return double(sorted[(percent * n + 99) / 100 - 1]); };
    double total = std::accumulate(sorted.begin(), sorted.end(), 0.0);
    s.frames = int(n);
    s.meanMs = total / double(n);
    // 1,000 over the mean time: frames of 10 and 30 ms give 50 fps.
    s.fps = total > 0 ? 1000.0 * double(n) / total : 0;
    s.p50Ms = rank(50);
    s.p90Ms = rank(90);
    s.p99Ms = rank(99);
    s.maxMs = sorted.back();
    s.triangles = countedTriangles_ / double(n);
    return s;
}

Json toJson(const FrameStats::Summary& s) {
    Json j = Json::object();
    j["frames"] = s.frames;
    j["fps"] = s.fps;
    j["mean_ms"] = s.meanMs;
    j["p50_ms"] = s.p50Ms;
    j["p90_ms"] = s.p90Ms;
    j["p99_ms"] = s.p99Ms;
    j["max_ms"] = s.maxMs;
    j["triangles"] = s.triangles;
    return j;
}

}  // namespace engine
