// A standard button: a press and release over it (mouse or touch) calls
// onClick, which scene builders bind to a handler method.
#pragma once

#include <functional>

#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
  public:
    std::function<void()> onClick;

    void pointerClick() override {
        if (onClick) onClick();
    }
};

}  // namespace engine
