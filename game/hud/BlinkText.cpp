#include "game/hud/BlinkText.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace bendway {

void BlinkText::Start() {
    if (interval == 0) interval = 0.5f;
    text_ = getComponent<engine::Text>();
}

void BlinkText::Update() {
    const float now = float(world().time().time);
    if (now <= nextFrame) return;
    nextFrame = now + interval;
    if (engine::Text* t = text_.get()) t->setEnabled(!t->enabled());
}

}  // namespace bendway
