// Outline around a graphic: four copies of its triangles, shifted
// diagonally by the distance and drawn behind it in the effect colour.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/MeshEffect.h"

namespace engine {

class Outline : public MeshEffect {
  public:
    Color effectColor() const { return color_; }
    Vec2 effectDistance() const { return distance_; }
    void setEffectColor(const Color& c);
    void setEffectDistance(Vec2 d);

    void modifyMesh(std::vector<UiVertex>& vertices) override;

  private:
    Color color_{0, 0, 0, 0.5f};
    Vec2 distance_{1, -1};
};

}  // namespace engine
