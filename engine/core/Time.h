// Clocks of the fixed 60 Hz step: game time (scaled) and real time.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

inline constexpr double STEP_SECONDS = 1.0 / 60.0;

struct Time {
    float deltaTime = float(STEP_SECONDS);  // game seconds of this step (0 while timeScale is 0)
    float unscaledDeltaTime = float(STEP_SECONDS);
    double time = 0;                  // game seconds since start
    double realtimeSinceStartup = 0;  // real seconds since start
    float timeScale = 1;
    int64_t frameCount = 0;  // steps run so far, this one included
    int targetFrameRate = 60;

    // Real time comes from this clock when set (windowed runs); headless runs
    // simulate it, one step's worth per step, so they stay deterministic.
    std::function<double()> realClock;

    void beginStep() {
        ++frameCount;
        unscaledDeltaTime = float(STEP_SECONDS);
        deltaTime = float(STEP_SECONDS * timeScale);
        time += STEP_SECONDS * timeScale;
        realtimeSinceStartup = realClock ? realClock() : realtimeSinceStartup + STEP_SECONDS;
    }
};

}  // namespace engine
