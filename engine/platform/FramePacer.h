// Fixed 60 Hz logic against real time: how many steps to run now, and how
// long to wait when none is due. Never faster than 60 Hz; a slow frame is
// caught up by a few steps at most and the rest of the lag is dropped.
#pragma once

#include <functional>

namespace engine {

class FramePacer {
  public:
    static constexpr double STEP = 1.0 / 60.0;
    static constexpr int MAX_CATCH_UP = 5;

    using Clock = std::function<double()>;        // seconds
    using Sleeper = std::function<void(double)>;  // seconds

    // Defaults to the steady clock and a real sleep.
    FramePacer();
    FramePacer(Clock clock, Sleeper sleep);

    // Steps due since the last call. The first call runs one step at once.
    int stepsDue();
    // Sleeps until the next step is due (nothing when one already is).
    void waitForNextStep();
    // Real time owed to logic, in seconds (less than one step after stepsDue).
    double lag() const { return lag_; }
    // Steps skipped so far because frames were too slow to catch up.
    long droppedSteps() const { return dropped_; }

  private:
    Clock clock_;
    Sleeper sleep_;
    double last_ = 0;
    double lag_ = 0;
    bool started_ = false;
    long dropped_ = 0;
};

}  // namespace engine
