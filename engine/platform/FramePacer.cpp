#include "engine/platform/FramePacer.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace engine {

static double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

FramePacer::FramePacer()
    : FramePacer(steadySeconds,
                 [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }) {}

FramePacer::FramePacer(Clock clock, Sleeper sleep)
    : clock_(std::move(clock)), sleep_(std::move(sleep)) {}

int FramePacer::stepsDue() {
    double now = clock_();
    if (!started_) {
        started_ = true;
        last_ = now;
        lag_ = 0;
        return 1;
    }
    // A clock that steps back (suspend, bad source) owes nothing.
    lag_ += std::max(0.0, now - last_);
    last_ = now;
    // The small epsilon keeps a 60 Hz display from missing steps to rounding.
    auto due = long(std::floor((lag_ + 1e-9) / STEP));
    if (due > MAX_CATCH_UP) {
        dropped_ += due - MAX_CATCH_UP;
        lag_ = 0;
        return MAX_CATCH_UP;
    }
    lag_ = std::max(0.0, lag_ - double(due) * STEP);
    return int(due);
}

void FramePacer::waitForNextStep() {
    if (!started_) return;
    double owed = lag_ + (clock_() - last_);
    double wait = STEP - owed;
    if (wait > 0) sleep_(wait);
}

}  // namespace engine
