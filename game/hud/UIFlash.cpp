/*
 * Lowers the image's alpha in proportion to its built value, so the fade lasts `duration` whatever
 * that value is. Awake must record it before OnEnable restores it.
 */
#include "game/hud/UIFlash.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/hud/UiGraphics.h"

namespace bendway {

void UIFlash::Awake() {
    image_ = getComponent<engine::UiImage>();
    if (image_) alpha_ = image_->color().a;
}

void UIFlash::OnEnable() {
    if (image_) addAlpha(*image_, alpha_ - image_->color().a);
}

void UIFlash::Update() {
    if (!image_) return;
    if (addAlpha(*image_, -alpha_ * world().time().deltaTime / duration) <= 0)
        gameObject().setActive(false);
}

}  // namespace bendway
