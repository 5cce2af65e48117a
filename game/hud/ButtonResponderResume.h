// The pause panel's resume button: gives the race its sound back and
// unfreezes it (or freezes it, when it was running).
#pragma once

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/menus/ButtonListener.h"

namespace bendway {

class ButtonResponderResume : public ButtonListener {
  public:
    engine::Ref<engine::GameObject> blackBg;  // the same as the pause button's
    engine::Ref<engine::AudioListener> audioListener;

  protected:
    void OnButtonClicked() override;
};

}  // namespace bendway
