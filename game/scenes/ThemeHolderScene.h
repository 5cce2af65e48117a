// The theme scenes "ThemeHolder_1".."ThemeHolder_30": the level's look
// (sky, road segments) and its track map with the level's values.
#pragma once

#include <vector>

#include "engine/core/Templates.h"

namespace engine {
class World;
class SceneManager;
}  // namespace engine

namespace bendway::scenes {

void buildThemeHolderScene(engine::World& world, int level);
void registerThemeHolderScenes(engine::SceneManager& scenes);

// The three road segment templates of a theme (0..4), one length each.
std::vector<engine::Template> roadTemplates(int theme);

}  // namespace bendway::scenes
