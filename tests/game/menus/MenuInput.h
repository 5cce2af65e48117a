// Scripted presses on the menus: a mouse click on an element's centre and a
// key tapped, each over two steps.
#pragma once

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace bendway::menutest {

inline void clickOn(engine::World& world, engine::GameObject& target) {
    // Where it is now, not at the last layout (the banner's strip may have come since).
    world.ui().layout();
    auto c = target.getComponent<engine::RectTransform>()->worldCorners();
    engine::Vec3 m = (c[0] + c[2]) * 0.5f;
    engine::ScriptedInput& in = *world.input().scripted();
    in.moveMouse({m.x, m.y});
    in.pressMouse();
    world.step();
    in.releaseMouse();
    world.step();
}

inline void tapKey(engine::World& world, engine::Key key) {
    engine::ScriptedInput& in = *world.input().scripted();
    in.pressKey(key);
    world.step();
    in.releaseKey(key);
    world.step();
}

}  // namespace bendway::menutest
