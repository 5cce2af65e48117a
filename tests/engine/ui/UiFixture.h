// A world with one canvas on a 1024 x 768 screen, and helpers that build
// elements and drive the pointer.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::test {

struct UiFixture : ::testing::Test {
    World world;
    Canvas& canvas;

    UiFixture() : canvas(world.createObject("Canvas").addComponent<Canvas>()) {
        world.ui().setScreenSize(1024, 768);
    }

    // An element under parent (the canvas when null) with a bottom-left
    // anchor and pivot, so its position is its bottom-left corner.
    RectTransform& element(const std::string& name, Vec2 position, Vec2 size,
                           RectTransform* parent = nullptr) {
        Transform* p = parent ? &parent->transform() : &canvas.transform();
        auto& rt = world.createObject(name, p).addComponent<RectTransform>();
        rt.setAnchors({0, 0}, {0, 0});
        rt.setPivot({0, 0});
        rt.setAnchoredPosition(position);
        rt.setSizeDelta(size);
        return rt;
    }

    static PointerState at(Vec2 p, bool held, bool pressed, bool released) {
        PointerState s;
        s.position = p;
        s.present = true;
        s.held = held;
        s.pressed = pressed;
        s.released = released;
        return s;
    }
    void press(Vec2 p) { world.ui().update(at(p, true, true, false)); }
    void hold(Vec2 p) { world.ui().update(at(p, true, false, false)); }
    void release(Vec2 p) { world.ui().update(at(p, false, false, true)); }
    void idle(Vec2 p = {-1, -1}) { world.ui().update(at(p, false, false, false)); }
};

}  // namespace engine::test
