/*
 * Plays each taped frame when the world's frame count reaches its step number, and in between
 * relays a quiet frame that holds the last levels but no events or motion. The clock hook and
 * beginPoll() both find the frame through due(), and only beginPoll() moves on.
 */
#include "engine/input/ReplayInput.h"

#include "engine/core/World.h"

namespace engine {

ReplayInput::ReplayInput(World& world, Tape tape, std::function<void(Vec2)> resize)
    : world_(world), tape_(std::move(tape)), resize_(std::move(resize)) {
    // Real time is asked for before the step's input is polled.
    world_.time().realClock = [this] {
        const TapeStep* step = due();
        if (step && step->frame.realTime) return *step->frame.realTime;
        return world_.time().realtimeSinceStartup + STEP_SECONDS;
    };
}

ReplayInput::~ReplayInput() {
    // The clock captured `this`, so it must be gone before the object is.
    world_.time().realClock = nullptr;
}

const TapeStep* ReplayInput::due() const {
    if (next_ == tape_.steps.size()) return nullptr;
    const TapeStep& step = tape_.steps[next_];
    // Needs an exact match: if a step's poll were missed, next_ would stay on it and nothing later
    // would play.
    return step.step == world_.time().frameCount ? &step : nullptr;
}

void ReplayInput::beginPoll() {
    const TapeStep* step = due();
    if (!step) {
        relay(quiet_);
        return;
    }
    ++next_;
    const InputFrame& f = step->frame;
    if (f.screenSize != quiet_.screenSize) resize_(f.screenSize);
    world_.setFocused(f.focused);
    relay(f);
    quiet_.mousePosition = f.mousePosition;
    quiet_.padConnected = f.padConnected;
    quiet_.stick = f.stick;
    quiet_.leftTrigger = f.leftTrigger;
    quiet_.rightTrigger = f.rightTrigger;
    quiet_.tilt = f.tilt;
    quiet_.screenSize = f.screenSize;
    quiet_.focused = f.focused;
}

}  // namespace engine
