/*
 * Registers the light with its world's render scene while attached, and gives the unit direction
 * it shines along.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace engine {

void Light::onAttached() {
    world().render().add(this);
}
void Light::onDetached() {
    world().render().remove(this);
}

Vec3 Light::direction() const {
    return glm::normalize(transform().forward());
}

}  // namespace engine
