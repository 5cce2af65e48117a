// The race's pause button: freezes the race, silences it and shows the
// pause panel; disabled while the race is frozen.
#pragma once

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/ButtonListener.h"

namespace bendway {

class ButtonResponderPause : public ButtonListener {
  public:
    static engine::Ref<ButtonResponderPause> agent;

    engine::Ref<engine::GameObject> blackBg;  // the pause panel's backdrop
    engine::Ref<engine::AudioListener> audioListener;

    void pauseGame();
    void pauseTheGame();
    // A pause asked for by a key, a pad or the window losing focus: as a
    // click, while the race runs unfrozen.
    void requestPause();

    void OnDestroy() override;

  protected:
    void OnAwake() override;
    void OnStart() override;
    void OnButtonClicked() override;
    void OnUpdate() override;

  private:
    engine::Ref<engine::RectTransform> rt;
};

}  // namespace bendway
