/*
 * Start sets the second line one ticker width behind the first; Update moves both and wraps
 * whichever has left.
 */
#include "game/hud/MovingText.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace bendway {

namespace {

void setX(engine::Transform& t, float x) {
    engine::Vec3 p = t.position();
    p.x = x;
    t.setPosition(p);
}

float xOf(const engine::Text& line) {
    return line.transform().position().x;
}

}  // namespace

float MovingText::tickerWidth() {
    // Scales with the screen: 1000 units at a width of 1024.
    return world().ui().screenSize().x * 1000 / 1024;
}

void MovingText::Start() {
    if (textLine1 && textLine2) setX(textLine2->transform(), xOf(*textLine1) + tickerWidth());
}

void MovingText::Update() {
    engine::Text* one = textLine1.get();
    engine::Text* two = textLine2.get();
    if (!one || !two) return;
    setX(one->transform(), xOf(*one) - speed);
    setX(two->transform(), xOf(*two) - speed);
    const float bound = -world().ui().screenSize().x * 450 / 1024;
    // Placed from the other line's position after its move, so the gap stays exact: at -451 and
    // 549 on a 1024 screen, line one goes to 1549.
    if (xOf(*one) < bound) setX(one->transform(), xOf(*two) + tickerWidth());
    if (xOf(*two) < bound) setX(two->transform(), xOf(*one) + tickerWidth());
}

}  // namespace bendway
