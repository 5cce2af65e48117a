/*
 * Writes the placeholder again on each update while number is 1, and otherwise leaves the label
 * alone.
 */
#include "game/hud/QelLabelUpdater.h"

#include "engine/core/GameObject.h"

namespace bendway {

void QelLabelUpdater::Start() {
    textComponent = getComponent<engine::Text>();
}

void QelLabelUpdater::Update() {
    if (number == 1 && textComponent) textComponent->setText(PLACEHOLDER);
}

}  // namespace bendway
