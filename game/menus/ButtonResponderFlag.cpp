/*
 * Keeps the player's flag in the preferences and shows it on the button numbered 0, which
 * registers itself as agent. A choice button stores its own number and then calls setFlag on the
 * agent, which reads the preference back, redraws and closes the panel.
 */
#include "game/menus/ButtonResponderFlag.h"

#include <string>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/menus/GUIEvents.h"
#include "game/state/PrefKeys.h"

namespace bendway {

engine::Ref<ButtonResponderFlag> ButtonResponderFlag::agent;

namespace {

constexpr int FIRST_FLAG = 2;

}  // namespace

void ButtonResponderFlag::OnAwake() {
    if (buttonNumber != 0) return;
    agent = this;
    engine::PrefStore& prefs = world().prefs();
    // A value of 0 counts as no choice yet and becomes flag 2, because setFlag turns a stored 0
    // away.
    if (keys::readInt(prefs, keys::SELECTED_FLAG) == 0)
        prefs.setInt(keys::SELECTED_FLAG, FIRST_FLAG);
}

void ButtonResponderFlag::OnStart() {
    if (buttonNumber != 0) return;
    if (flagSelector) flagSelector->setActive(false);
    setFlag();
}

// The open selector covers the current flag: a press meant for the panel
// must not also reach the button under it.
void ButtonResponderFlag::OnUpdate() {
    isEnabled = !inert_ && !(buttonNumber == 0 && selectorShown());
}

bool ButtonResponderFlag::selectorShown() const {
    return flagSelector && flagSelector->activeSelf();
}

void ButtonResponderFlag::setFlag() {
    if (flagSelector) flagSelector->setActive(false);
    int flag = keys::readInt(world().prefs(), keys::SELECTED_FLAG, 1);
    // With 16 images flag 16 takes index 15, while 0 or 17 keeps the old picture; the panel is
    // closed either way.
    if (flag < 1 || flag > int(flagImages.size()) || !rawImageComponent) return;
    const engine::TexturePtr& picture = flagImages[size_t(flag - 1)];
    rawImageComponent->setTexture(picture);
    buttonUp = buttonClicked = buttonExit = picture;
}

void ButtonResponderFlag::OnButtonClicked() {
    engine::World& w = world();
    if (w.log().enabled) w.log().line("isAlertActived " + std::to_string(GUIEvents::isAlertActived));
    // OnUpdate works isEnabled out again from inert_, so clearing isEnabled alone would last only
    // until the next update.
    inert_ = GUIEvents::isAlertActived != 0;
    isEnabled = !inert_;
    if (inert_) return;
    if (buttonNumber >= 1) {
        w.prefs().setInt(keys::SELECTED_FLAG, buttonNumber);
        if (ButtonResponderFlag* current = agent.get()) {
            current->setFlag();
            if (current->onFlagChosen) current->onFlagChosen();
        }
        return;
    }
    launchFlagSelector();
}

void ButtonResponderFlag::launchFlagSelector() {
    if (!flagSelector) return;
    if (flagSelector->activeSelf()) {
        flagSelector->setActive(false);
        return;
    }
    flagSelector->setActive(true);
    flagSelector->transform().setLocalScale({1, 1, 1});
}

}  // namespace bendway
