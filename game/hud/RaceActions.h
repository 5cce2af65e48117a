// What more than one race panel does: find the race camera, start the race
// over, leave for the level map. The crash panel and the pause panel share them.
#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace bendway {

// The race controller's camera, else the object tagged "MainCamera".
engine::GameObject* mainCamera();
// Clears the crash flags (they outlive the scene) and reloads the race.
void restartRace(engine::World& world);
// Clears the crash flags, stops the music and loads the level map, or the
// named menu scene (the race again when the game has no such scene).
void openLevelMap(engine::World& world, const char* scene = "LevelSelection");

}  // namespace bendway
