// The navigation button of the menus and end-of-race screens; its number
// picks the action: 2 main menu, 3 restart, 4 leave the race for the menus
// with the menu music, 5 the level map.
#pragma once

#include "game/menus/ButtonListener.h"

namespace bendway {

class ButtonResponder : public ButtonListener {
  public:
    static constexpr int MAIN_MENU = 2, RESTART = 3, LEAVE_RACE = 4, LEVELS = 5;
    static constexpr const char* MAIN_MENU_SCENE = "MainMenu";
    static constexpr const char* LEVELS_SCENE = "LevelSelection";

    int buttonNumber = 0;

    void respondToButtonClick();

  protected:
    void OnUpdate() override;
    void OnButtonClicked() override { respondToButtonClick(); }
};

}  // namespace bendway
