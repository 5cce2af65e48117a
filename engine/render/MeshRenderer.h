// Draws a mesh with a material at its object's transform; shown only while
// enabled and its object is active. Far away, a simpler mesh may stand in,
// or nothing be drawn, by the object's size on screen in each camera's pass.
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
    // The size on screen is the diameter of the mesh's bounding sphere in
    // pixels of the pass's viewport. Below `lowBelowPixels` `lowMesh` draws
    // (of about the same bounds: culling goes by `mesh`); below
    // `hideBelowPixels` nothing does.
    MeshPtr lowMesh;
    float lowBelowPixels = 0;
    float hideBelowPixels = 0;

    bool visible() const { return isActiveAndEnabled() && mesh && material; }
    // The mesh drawn at this size on screen; none draws nothing.
    const Mesh* meshAt(float pixels) const {
        if (pixels < hideBelowPixels) return nullptr;
        return lowMesh && pixels < lowBelowPixels ? lowMesh.get() : mesh.get();
    }

  protected:
    void onAttached() override;
    void onDetached() override;
};

}  // namespace engine
