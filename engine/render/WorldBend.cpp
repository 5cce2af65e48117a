/*
 * Keeps the bend listed in its world's render scene from attach to detach.
 */
#include "engine/render/WorldBend.h"

#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace engine {

void WorldBend::onAttached() {
    world().render().add(this);
}
void WorldBend::onDetached() {
    world().render().remove(this);
}

}  // namespace engine
