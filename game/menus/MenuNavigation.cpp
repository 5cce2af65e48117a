/*
 * Shows the overlay before asking for the load, so it is already active when the scene manager
 * takes over.
 */
#include "game/menus/MenuNavigation.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/services/SoundBase.h"

namespace bendway {

void goToScene(engine::World& world, engine::GameObject* loading, const std::string& scene) {
    SoundBase::play(&SoundBase::click);
    if (loading) loading->setActive(true);
    world.scenes().load(scene);
}

}  // namespace bendway
