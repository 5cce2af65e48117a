// Back-end objects of meshes and textures outlive nothing: their owners queue
// them here when they go, and the back end frees them at its next frame.
#pragma once

#include <vector>

namespace engine {

struct GpuRelease {
    enum class Kind { Mesh, Texture } kind;
    unsigned id;
    const void* owner;  // the back end checks it still owns the slot
};

void queueGpuRelease(const GpuRelease& release);
std::vector<GpuRelease> takeGpuReleases();

}  // namespace engine
