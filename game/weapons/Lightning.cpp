/*
 * The offset is computed from the world's clock, not added up per frame, so the frame rate does
 * not change the scroll speed.
 */
#include "game/weapons/Lightning.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace bendway {

void Lightning::Update() {
    auto* r = getComponent<engine::MeshRenderer>();
    if (r && r->material) r->material->textureOffset = scrollRate * float(world().time().time);
}

}  // namespace bendway
