/*
 * Keeps the renderer listed in its world's render scene while it is attached.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace engine {

void MeshRenderer::onAttached() {
    world().render().add(this);
}
void MeshRenderer::onDetached() {
    world().render().remove(this);
}

}  // namespace engine
