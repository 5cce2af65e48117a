/*
 * Takes its snapshot once; without a RectTransform, position and size stay zero. The last bar to
 * start holds agent.
 */
#include "game/hud/QelBarUpdater.h"

#include "engine/core/GameObject.h"

namespace bendway {

engine::Ref<QelBarUpdater> QelBarUpdater::agent;

void QelBarUpdater::Start() {
    agent = this;
    rect = getComponent<engine::RectTransform>();
    ActualScale = transform().localScale();
    if (rect) {
        ActualPosition = rect->anchoredPosition();
        ActualSize = rect->sizeDelta();
    }
}

}  // namespace bendway
