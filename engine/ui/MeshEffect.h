// Base of components that rework the triangle stream of the graphics on
// their object (gradients, outlines), in component order.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class MeshEffect : public Component {
  public:
    MeshEffect() : Component(UiKind::MeshEffect) {}
    virtual void modifyMesh(std::vector<UiVertex>& vertices) = 0;

  protected:
    // The graphics on this object rebuild with the effect's new settings.
    void setGraphicsDirty();
    void onAttached() override { setGraphicsDirty(); }
    void onDetached() override { setGraphicsDirty(); }
    void onEnabledChanged() override { setGraphicsDirty(); }
};

}  // namespace engine
