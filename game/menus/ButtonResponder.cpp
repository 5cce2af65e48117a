/*
 * Plays the click sound and then carries out the one action picked by the button's number, a scene
 * load or a reload, after setting up the music where that action calls for it. OnUpdate keeps the
 * buttons for the main menu and the level map switched off while the map's unlock animation runs.
 */
#include "game/menus/ButtonResponder.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/menus/LevelSelection.h"
#include "game/race/GamePlay.h"
#include "game/services/SoundBase.h"

namespace bendway {

void ButtonResponder::respondToButtonClick() {
    SoundBase::play(&SoundBase::click);
    engine::SceneManager& scenes = world().scenes();
    SoundBase* bank = SoundBase::Instance.get();
    engine::AudioSource* music = bank ? bank->audioSource.get() : nullptr;
    switch (buttonNumber) {
    case MAIN_MENU:
        scenes.load(MAIN_MENU_SCENE);
        break;
    case RESTART:
        if (music) music->mute = false;
        scenes.reload();
        break;
    case LEAVE_RACE: {
        // The clip is swapped between stop and play. A source that is not playing is left
        // untouched, mute included.
        if (music && music->isPlaying()) {
            music->stop();
            music->mute = false;
            music->clip = bank->menuMusic;
            music->loop = true;
            music->play();
        }
        GamePlay* race = GamePlay::agent.get();
        // Without a live race the level map is the destination, as for every game type but
        // shooting.
        scenes.load(race && race->gameType == GameType::SHOOTING ? MAIN_MENU_SCENE : LEVELS_SCENE);
        break;
    }
    case LEVELS:
        scenes.load(LEVELS_SCENE);
        break;
    default:
        break;
    }
}

// The ways off the level map wait while it plays an unlock.
void ButtonResponder::OnUpdate() {
    if (buttonNumber != MAIN_MENU && buttonNumber != LEVELS) return;
    LevelSelection* map = LevelSelection::agent.get();
    isEnabled = !(map && map->animationFlag == 1);
}

}  // namespace bendway
