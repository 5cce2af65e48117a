#include "game/hud/TargetColorName.h"

#include "engine/core/GameObject.h"
#include "game/race/GamePlay.h"

namespace bendway {

void TargetColorName::Awake() {
    text_ = getComponent<engine::Text>();
}

void TargetColorName::Update() {
    GamePlay* race = GamePlay::agent.get();
    // The race sets the colour once its theme is in; it may be drawn at random.
    if (!race || !text_ || race->targetColor == shown_) return;
    const size_t i = size_t(race->targetColor - 1);
    if (i >= race->colorNames.size() || i >= race->colors.size()) return;
    shown_ = race->targetColor;
    text_->setText(race->colorNames[i]);
    text_->setColor(race->colors[i]);
}

}  // namespace bendway
