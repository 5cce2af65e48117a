#include "app/Scenes.h"

#include "app/demo/DemoScene.h"
#include "engine/core/SceneManager.h"

namespace bendway {

void registerScenes(engine::SceneManager& scenes) { scenes.add("Demo", buildDemoScene); }

const char* firstScene(const engine::SceneManager& scenes) {
    return scenes.has("MainMenu") ? "MainMenu" : "Demo";
}

}  // namespace bendway
