// Leaving a menu for another scene: the click, the loading overlay, the load.
#pragma once

#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace bendway {

// `loading` may be none.
void goToScene(engine::World& world, engine::GameObject* loading, const std::string& scene);

}  // namespace bendway
