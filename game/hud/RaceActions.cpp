/*
 * Race panels call these free functions to find the camera or leave the race. Both exits zero
 * Player's two static hit flags before asking the scene manager for a scene, because statics keep
 * their values across a scene change.
 */
#include "game/hud/RaceActions.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/hud/CrashedAlert.h"
#include "game/race/GamePlay.h"
#include "game/services/SoundBase.h"
#include "game/vehicles/Player.h"

namespace bendway {

engine::GameObject* mainCamera() {
    GamePlay* race = GamePlay::agent.get();
    if (race && race->_camera) return &race->_camera->gameObject();
    return engine::World::current().findWithTag("MainCamera");
}

void restartRace(engine::World& world) {
    Player::sideHitFlag = 0;
    Player::opponentHitFlag = 0;
    world.scenes().reload();
}

void openLevelMap(engine::World& world, const char* scene) {
    Player::sideHitFlag = 0;
    Player::opponentHitFlag = 0;
    if (SoundBase* bank = SoundBase::Instance.get())
        if (bank->audioSource && bank->audioSource->isPlaying()) {
            // Mute is separate from playback, so it is cleared along with the stop; otherwise a
            // later play on this source would stay silent.
            bank->audioSource->mute = false;
            bank->audioSource->stop();
        }
    engine::SceneManager& scenes = world.scenes();
    scenes.load(scenes.has(scene) ? scene : CrashedAlert::RACE_SCENE);
}

}  // namespace bendway
