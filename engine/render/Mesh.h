// Geometry the renderer draws: a triangle list the back end uploads when it
// is first drawn and again after every change, then lets go of (its bounds stay).
#pragma once

#include <memory>

#include "engine/content/MeshData.h"

namespace engine {

class Mesh {
  public:
    Mesh() = default;
    explicit Mesh(MeshData data) { setData(std::move(data)); }
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    // Empty once uploaded.
    const MeshData& data() const { return data_; }
    void setData(MeshData data);
    unsigned version() const { return version_; }
    // Kept when the vertices go: the renderer counts what it submits.
    uint32_t triangleCount() const { return triangles_; }
    // Axis-aligned box around the vertices, in the mesh's own space.
    const Vec3& boundsMin() const { return boundsMin_; }
    const Vec3& boundsMax() const { return boundsMax_; }
    Vec3 boundsCentre() const { return (boundsMin_ + boundsMax_) * 0.5f; }
    float boundsRadius() const { return glm::length(boundsMax_ - boundsMin_) * 0.5f; }

    // Owned by the render back end.
    mutable unsigned backendId = 0;
    mutable unsigned uploadedVersion = ~0u;
    // The back end's copy is up to date: the vertices go.
    void uploaded() const {
        uploadedVersion = version_;
        data_ = MeshData();
    }

  private:
    mutable MeshData data_;
    Vec3 boundsMin_{0}, boundsMax_{0};
    unsigned version_ = 0;
    uint32_t triangles_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
