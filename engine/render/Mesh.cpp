/*
 * Takes in new geometry, measures its bounds, and queues the back end's copy for release on
 * destruction.
 */
#include "engine/render/Mesh.h"

#include "engine/render/GpuResources.h"

namespace engine {

Mesh::~Mesh() {
    if (backendId) queueGpuRelease({GpuRelease::Kind::Mesh, backendId, this});
}

void Mesh::setData(MeshData data) {
    data_ = std::move(data);
    // Differs from uploadedVersion now, which marks the back end's copy as out of date.
    ++version_;
    triangles_ = uint32_t(data_.triangleCount());
    if (data_.positions.empty()) {
        boundsMin_ = boundsMax_ = Vec3(0);
        return;
    }
    boundsMin_ = boundsMax_ = data_.positions[0];
    for (const Vec3& p : data_.positions) {
        boundsMin_ = glm::min(boundsMin_, p);
        boundsMax_ = glm::max(boundsMax_, p);
    }
}

}  // namespace engine
