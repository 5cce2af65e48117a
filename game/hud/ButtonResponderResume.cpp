#include "game/hud/ButtonResponderResume.h"

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/race/GamePlay.h"
#include "game/services/SoundBase.h"
#include "game/state/Monitor.h"

namespace bendway {

void ButtonResponderResume::OnButtonClicked() {
    if (audioListener) audioListener->setEnabled(true);
    if (SoundBase* bank = SoundBase::Instance.get(); bank && bank->audioSource) {
        bank->audioSource->mute = false;
        bank->audioSource->playOneShot(bank->click);
    }
    GamePlay* race = GamePlay::agent.get();
    if (!race) return;
    bool paused = race->isPaused == 1;
    if (blackBg) blackBg->setActive(!paused);
    race->isPaused = paused ? 0 : 1;
    Monitor::isPaused = race->isPaused;
    // The pause held every running tween (the buttons' spring, a nitro
    // shake); left held they would never end.
    if (paused) world().tweens().resumeAll();
}

}  // namespace bendway
