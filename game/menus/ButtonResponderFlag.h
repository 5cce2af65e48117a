// The flag buttons: number 0 shows the player's flag and opens the selector
// panel; number k (1..16) on that panel stores flag k as the player's.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "game/menus/ButtonListener.h"

namespace bendway {

class ButtonResponderFlag : public ButtonListener {
  public:
    static engine::Ref<ButtonResponderFlag> agent;  // the current-flag button

    engine::Ref<engine::GameObject> flagSelector;  // the panel of choice buttons
    std::vector<engine::TexturePtr> flagImages;    // flag k is flagImages[k - 1]
    int buttonNumber = 0;
    // After a choice button has stored a new flag (the level review redraws its field).
    std::function<void()> onFlagChosen;

    void launchFlagSelector();
    void setFlag();
    bool selectorShown() const;

  protected:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnButtonClicked() override;

  private:
    // Set by a press during a mode-unlock announcement; lasts until the scene goes.
    bool inert_ = false;
};

}  // namespace bendway
