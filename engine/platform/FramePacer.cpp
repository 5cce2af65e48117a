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

namespace {
// Keeps a 60 Hz display from missing steps to rounding.
constexpr double EPSILON = 1e-9;
}  // namespace

void FramePacer::setFrameCap(int framesPerSecond) {
    frameCap_ = std::max(0, framesPerSecond);
}

double FramePacer::framePeriod() const {
    return frameCap_ > 0 ? 1.0 / frameCap_ : 0.0;
}

int FramePacer::stepsDue() {
    double now = clock_();
    if (!started_) {
        started_ = true;
        last_ = now;
        lag_ = 0;
        lastFrame_ = now;
        return 1;
    }
    // A clock that steps back (suspend, bad source) owes nothing, and must
    // not hold the next frame back for as long as it jumped.
    if (now < last_) lastFrame_ = std::min(lastFrame_, now);
    lag_ += std::max(0.0, now - last_);
    last_ = now;
    double period = framePeriod();
    if (now + EPSILON < lastFrame_ + period) return 0;
    auto due = long(std::floor((lag_ + EPSILON) / STEP));
    if (due == 0) return 0;
    // Frames keep to the cap's beat; one late by more than a period starts it afresh.
    lastFrame_ = now - (lastFrame_ + period) > period ? now : lastFrame_ + period;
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
    double now = clock_();
    double owed = lag_ + (now - last_);
    double wait = std::max(STEP - owed, lastFrame_ + framePeriod() - now);
    if (wait > 0) sleep_(wait);
}

}  // namespace engine
