// Every scene the binary can load.
#pragma once

namespace engine {
class SceneManager;
}

namespace bendway {

void registerScenes(engine::SceneManager& scenes);
// The scene a run starts in when none is asked for.
const char* firstScene(const engine::SceneManager& scenes);

}  // namespace bendway
