#include "game/hud/UIBlink.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace bendway {

void UIBlink::Awake() {
    rawImage_ = getComponent<engine::RawImage>();
    image_ = getComponent<engine::UiImage>();
    text_ = getComponent<engine::Text>();
}

void UIBlink::Start() {
    if (interval == 0) interval = 0.5f;
}

void UIBlink::Update() {
    const float now = float(world().time().time);
    if (now <= nextFrame) return;
    nextFrame = now + interval;
    if (engine::RawImage* g = rawImage_.get()) g->setEnabled(!g->enabled());
    if (engine::UiImage* g = image_.get()) g->setEnabled(!g->enabled());
    if (engine::Text* g = text_.get()) g->setEnabled(!g->enabled());
}

}  // namespace bendway
