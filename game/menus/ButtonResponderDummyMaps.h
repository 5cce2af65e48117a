// A direct level button: starts a race on its own level (1..8), no level map.
#pragma once

#include "game/menus/ButtonListener.h"

namespace bendway {

class ButtonResponderDummyMaps : public ButtonListener {
  public:
    static constexpr int LEVELS = 8;  // the buttons that start a level
    static constexpr const char* RACE_SCENE = "GamePlay";

    int buttonNumber = 0;

    void respondToButtonClick();

  protected:
    void OnButtonClicked() override { respondToButtonClick(); }
};

}  // namespace bendway
