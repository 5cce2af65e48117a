// Scrolls the level list for the mouse wheel and for the keyboard or pad:
// a level the focus moves to is brought inside the screen. Leaves the list
// alone while its scroll view is switched off (an animation or an alert).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "game/menus/PanelKeys.h"

namespace bendway {

class LevelListScroll : public engine::Behaviour {
  public:
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<PanelKeys> keys;
    float wheelStep = 270;    // canvas units a wheel notch moves the list
    float focusMargin = 150;  // canvas units kept between a focused level and the screen's edge

    void Start() override;
    void Update() override;

  private:
    void bringIntoView(engine::GameObject& level);

    engine::Ref<engine::GameObject> lastFocus_;
};

}  // namespace bendway
