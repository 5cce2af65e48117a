// Frame times of a windowed run: each rendered frame's time from the frame
// before it was presented, and the triangles it submitted. The first frames
// compile shaders and upload the scene, so they are left out of the figures.
#pragma once

#include <array>
#include <vector>

namespace engine {

class Json;

class FrameStats {
  public:
    static constexpr int WARM_UP = 120;   // frames not counted
    static constexpr int RECENT = 240;    // frames kept for the overlay's graph

    struct Summary {
        int frames = 0;  // counted frames
        double fps = 0, meanMs = 0, p50Ms = 0, p90Ms = 0, p99Ms = 0, maxMs = 0;
        double triangles = 0;  // submitted, mean per counted frame
    };

    void add(double ms, int triangles);
    // Over the counted frames; percentiles by nearest rank. All zero before any is counted.
    Summary summary() const;
    // The last RECENT frame times (warm-up included), oldest first from recentStart().
    const std::array<float, RECENT>& recent() const { return recent_; }
    int recentStart() const { return int(seen_ % RECENT); }

  private:
    long long seen_ = 0;
    std::vector<float> counted_;
    double countedTriangles_ = 0;
    std::array<float, RECENT> recent_{};
};

// frames, fps, mean_ms, p50_ms, p90_ms, p99_ms, max_ms, triangles.
Json toJson(const FrameStats::Summary& s);

}  // namespace engine
