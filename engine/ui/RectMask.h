// Clips the drawing and the hits of everything below its element to the
// element's rectangle (a scroll view's viewport).
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {
  public:
    RectMask() : Component(UiKind::RectMask) {}
};

}  // namespace engine
