/*
 * Marks every graphic on the effect's object dirty, so their next rebuild applies the effect anew.
 */
#include "engine/ui/MeshEffect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void MeshEffect::setGraphicsDirty() {
    for (auto& c : gameObject().components())
        if (auto* g = dynamic_cast<Graphic*>(c.get())) g->setDirty();
}

}  // namespace engine
