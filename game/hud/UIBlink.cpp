/*
 * Toggles the object's graphics once game time passes nextFrame, then counts the next deadline
 * from the current time, so a late step delays later toggles instead of causing a burst.
 */
#include "game/hud/UIBlink.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace bendway {

void UIBlink::Awake() {
    graphics_.find(gameObject());
}

void UIBlink::Start() {
    if (interval == 0) interval = 0.5f;
}

void UIBlink::Update() {
    const float now = float(world().time().time);
    if (now <= nextFrame) return;
    nextFrame = now + interval;
    // Each graphic inverts its own flag, so graphics that start out of phase stay that way.
    if (engine::RawImage* g = graphics_.rawImage.get()) g->setEnabled(!g->enabled());
    if (engine::UiImage* g = graphics_.image.get()) g->setEnabled(!g->enabled());
    if (engine::Text* g = graphics_.text.get()) g->setEnabled(!g->enabled());
}

}  // namespace bendway
