// Draws a mesh with a material at its object's transform; shown only while
// enabled and its object is active.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), material(std::move(mat)) {}

    MeshPtr mesh;
    MaterialPtr material;

    bool visible() const { return isActiveAndEnabled() && mesh && material; }

  protected:
    void onAttached() override;
    void onDetached() override;
};

}  // namespace engine
