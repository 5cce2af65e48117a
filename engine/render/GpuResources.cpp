#include "engine/render/GpuResources.h"

#include <mutex>

#include "engine/render/Texture.h"

namespace engine {

// Never destroyed: textures held by other statics (glyph atlases) are freed
// during exit, after any ordinary static here would be gone.
static std::mutex& releaseLock() {
    static auto* m = new std::mutex;
    return *m;
}
static std::vector<GpuRelease>& pending() {
    static auto* v = new std::vector<GpuRelease>;
    return *v;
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
