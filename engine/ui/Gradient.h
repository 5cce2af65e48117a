// Two-colour vertical gradient over a graphic: each vertex's colour is
// replaced by the blend of bottom and top at its height.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/MeshEffect.h"

namespace engine {

class Gradient : public MeshEffect {
  public:
    Color32 topColor() const { return top_; }
    Color32 bottomColor() const { return bottom_; }
    void setTopColor(Color32 c);
    void setBottomColor(Color32 c);

    // A stream with no height (all vertices on one line) takes the top colour.
    void modifyMesh(std::vector<UiVertex>& vertices) override;

  private:
    Color32 top_{255, 255, 255, 255};
    Color32 bottom_{0, 0, 0, 255};
};

}  // namespace engine
