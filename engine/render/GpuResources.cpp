#include "engine/render/GpuResources.h"

#include <mutex>

#include "engine/render/Texture.h"

namespace engine {

static std::mutex& releaseLock() {
    static std::mutex m;
    return m;
}
static std::vector<GpuRelease>& pending() {
    static std::vector<GpuRelease> v;
    return v;
}

void queueGpuRelease(const GpuRelease& release) {
    std::lock_guard g(releaseLock());
    pending().push_back(release);
}

std::vector<GpuRelease> takeGpuReleases() {
    std::lock_guard g(releaseLock());
    std::vector<GpuRelease> out;
    out.swap(pending());
    return out;
}

void queueTextureRelease(unsigned id, const void* owner) {
    queueGpuRelease({GpuRelease::Kind::Texture, id, owner});
}

}  // namespace engine
