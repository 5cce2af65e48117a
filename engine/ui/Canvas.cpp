/*
 * Registers the canvas with the world's interface system while it is attached, first giving its
 * object a RectTransform if it has none, and asks that system for the scale.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::scaleFactor() const {
    return world().ui().scaleFactor();
}

void Canvas::onAttached() {
    if (!getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
    world().ui().addCanvas(*this);
}

void Canvas::onDetached() {
    world().ui().removeCanvas(*this);
}

}  // namespace engine
