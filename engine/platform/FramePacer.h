// Fixed 60 Hz logic against real time: how many steps to run now, and how
// long to wait when none is due. Never faster than 60 Hz; a slow frame is
// caught up by a few steps at most and the rest of the lag is dropped. A
// frame cap spaces the frames out further (30 a second: two steps a frame)
// by waiting, so it holds when the display refuses vsync.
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

    // Steps due since the last call, to be run and drawn as one frame; 0 until
    // the frame cap allows the next frame. The first call runs one step at once.
    int stepsDue();
    // Sleeps until the next step, or the frame cap's next frame, is due
    // (nothing when one already is).
    void waitForNextStep();
    // Frames a second at most; 0 for none but the 60 Hz of the steps.
    void setFrameCap(int framesPerSecond);
    int frameCap() const { return frameCap_; }
    // Real time owed to logic, in seconds (less than one step after stepsDue).
    double lag() const { return lag_; }
    // Steps skipped so far because frames were too slow to catch up.
    long droppedSteps() const { return dropped_; }

  private:
    double framePeriod() const;

    Clock clock_;
    Sleeper sleep_;
    double last_ = 0;
    double lag_ = 0;
    double lastFrame_ = 0;  // when the last frame was due
    int frameCap_ = 0;
    bool started_ = false;
    long dropped_ = 0;
};

}  // namespace engine
