// Every scene the binary can load.
#pragma once

#include "game/scenes/MainMenuScene.h"

namespace engine {
class SceneManager;
}

namespace bendway {

void registerScenes(engine::SceneManager& scenes, const scenes::MenuSwitches& switches = {});
// The scene a run starts in when none is asked for.
const char* firstScene(const engine::SceneManager& scenes);

}  // namespace bendway
