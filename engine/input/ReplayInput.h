// Plays a recorded tape to Input, step by step, with the focus, screen size
// and real time the recorded run saw; nothing live reaches the game.
#pragma once

#include <functional>

#include "engine/input/RelayInput.h"

namespace engine {

class World;

class ReplayInput : public RelayInput {
  public:
    // `resize` applies a recorded screen size wherever the window's would go.
    ReplayInput(World& world, Tape tape, std::function<void(Vec2)> resize);
    ~ReplayInput() override;

    void beginPoll() override;
    void rumble(float, float) override {}

  private:
    const TapeStep* due() const;

    World& world_;
    Tape tape_;
    std::function<void(Vec2)> resize_;
    size_t next_ = 0;
    InputFrame quiet_;  // a step with nothing recorded: the levels as they were
};

}  // namespace engine
