// A backend that hands Input what was got elsewhere, one InputFrame a step:
// the recording (from the live backend) and the replay (from a tape) make
// Input see exactly the same through it.
#pragma once

#include "engine/input/InputBackend.h"
#include "engine/input/InputTape.h"

namespace engine {

class RelayInput : public InputBackend {
  protected:
    void relay(const InputFrame& frame);
};

}  // namespace engine
