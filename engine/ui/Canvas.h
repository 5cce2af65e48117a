// Root of an interface drawn over the screen: its world units are screen
// pixels (y up, origin bottom-left), its own units come from a 1024 x 768
// reference scaled by screen height / 768. Higher sort orders draw on top.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Canvas : public Component {
  public:
    static constexpr float REFERENCE_WIDTH = 1024;
    static constexpr float REFERENCE_HEIGHT = 768;

    // Laid over the whole screen, the interface's insets included (the
    // canvas that draws what lies in them).
    bool coversInsets = false;

    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }
    // Screen pixels per canvas unit.
    float scaleFactor() const;

  protected:
    void onAttached() override;
    void onDetached() override;

  private:
    int sortOrder_ = 0;
};

}  // namespace engine
