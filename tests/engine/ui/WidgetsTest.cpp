/*
 * Drives buttons, input fields and scroll areas the way a running program would: each
 * world.ui().update() call is one frame with one pointer state, and the fixture's press, hold,
 * release and idle are single frames. Widgets keep state between frames, such as what was pressed,
 * which field has focus and how fast the content coasts, so the order of calls is part of what the
 * tests check. ScrollTest builds on the button helper to let drags and clicks compete for the same
 * press.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

struct WidgetsTest : UiFixture {
    // The image gives the button an area the pointer can hit and a tint to change.
    Button& button(Vec2 pos, Vec2 size, RectTransform* parent = nullptr) {
        auto& rt = element("Button", pos, size, parent);
        rt.gameObject().addComponent<UiImage>();
        return rt.gameObject().addComponent<Button>();
    }
};

}  // namespace

TEST_F(WidgetsTest, ClickNeedsPressAndReleaseOverTheSameButton) {
    // Pressed and released are true for a single frame, while held covers both Press and Hold.
    enum Kind { Press, Hold, Release };
    struct Step {
        Kind kind;
        Vec2 at;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int clicks;
        bool interactable = true;
    };
    // The first button covers 100..200 x 100..150 and the second 0..100 x 0..50, so in and other
    // each lie on one of them and out on neither.
    const Vec2 in{150, 120}, out{400, 400}, other{40, 20};
    const Case cases[] = {
        {"click", {{Press, in}, {Release, in}}, 1},
        {"drag off", {{Press, in}, {Hold, out}, {Release, out}}, 0},
        {"off and back", {{Press, in}, {Hold, out}, {Hold, in}, {Release, in}}, 1},
        {"slide on", {{Press, out}, {Hold, in}, {Release, in}}, 0},
        {"onto another", {{Press, other}, {Hold, in}, {Release, in}}, 0},
        {"not interactable", {{Press, in}, {Release, in}}, 0, false},
    };
    Button& b = button({100, 100}, {100, 50});
    // Has no handler; it exists to take the press in the case that slides onto the first button.
    button({0, 0}, {100, 50});
    int clicks = 0;
    b.onClick = [&] { ++clicks; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        // The same button runs through all the cases, and each ends with a release so that no
        // press carries over.
        b.interactable = c.interactable;
        for (const Step& s : c.steps)
            world.ui().update(at(s.at, s.kind != Release, s.kind == Press, s.kind == Release));
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(WidgetsTest, ButtonTintFollowsHoverPressAndInteractable) {
    Button& b = button({100, 100}, {100, 50});
    auto& image = *b.getComponent<UiImage>();
    idle({150, 120});
    EXPECT_EQ(image.tint(), b.highlightedColor);
    press({150, 120});
    EXPECT_EQ(image.tint(), b.pressedColor);
    release({150, 120});
    // The release happens over the button, so the pointer has to leave before the normal colour
    // can return.
    idle({500, 500});
    EXPECT_EQ(image.tint(), b.normalColor);
    // A plain field; the tint follows at the next update, and disabled wins over hover.
    b.interactable = false;
    idle({150, 120});
    EXPECT_EQ(image.tint(), b.disabledColor);
}

TEST_F(WidgetsTest, InputFieldTakesTypedTextWhileFocused) {
    auto& rt = element("Name", {100, 100}, {300, 40});
    rt.gameObject().addComponent<UiImage>();
    auto& field = rt.gameObject().addComponent<InputField>();
    auto& label = element("Text", {0, 0}, {300, 40}, &rt).gameObject().addComponent<Text>();
    auto& hint = element("Hint", {0, 0}, {300, 40}, &rt).gameObject().addComponent<Text>();
    // Both texts cover the field, so without this they could take the press meant for it.
    label.raycastTarget = hint.raycastTarget = false;
    field.textComponent = &label;
    field.placeholder = &hint;
    field.characterLimit = 8;
    std::vector<std::string> ended;
    field.onEndEdit = [&](const std::string& s) { ended.push_back(s); };
    // One frame of keyboard input with no button down, so the pointer at (0, 0) does not end the
    // editing.
    auto keys = [&](std::string typed, int backspaces = 0, bool submit = false) {
        PointerState s = at({0, 0}, false, false, false);
        s.typed = std::move(typed);
        s.backspaces = backspaces;
        s.submit = submit;
        world.ui().update(s);
    };

    // Nothing has focus yet, so typed text must go nowhere.
    keys("ignored");
    EXPECT_EQ(field.text(), "");
    press({150, 120});
    release({150, 120});
    ASSERT_TRUE(field.isFocused());
    // Focus alone does not hide the hint; the first character does.
    EXPECT_TRUE(hint.enabled());
    keys("Héllo");
    // Only three of the five letters fit: 5 + 3 = 8. The é takes two bytes in UTF-8, so a limit in
    // bytes would have stopped one letter earlier.
    keys("World");
    EXPECT_EQ(field.text(), "HélloWor");  // eight characters, not bytes
    EXPECT_EQ(label.text(), "HélloWor");
    EXPECT_FALSE(hint.enabled());
    // Backspaces remove from the end, here the r and the o.
    keys("", 2);
    EXPECT_EQ(field.text(), "HélloW");
    keys("", 0, true);
    EXPECT_FALSE(field.isFocused());
    // Comparing the whole list also shows that the callback ran exactly once.
    EXPECT_EQ(ended, std::vector<std::string>{"HélloW"});
    keys("more");
    EXPECT_EQ(field.text(), "HélloW");

    // A press elsewhere ends editing too.
    press({150, 120});
    // Editing resumes on the text left from before, so the callback receives the old text plus the
    // new character.
    keys("!");
    press({900, 700});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended.back(), "HélloW!");
}

TEST_F(WidgetsTest, InputFieldCaretBlinksAtTheEndOfTheText) {
    auto& rt = element("Name", {100, 100}, {300, 40});
    rt.gameObject().addComponent<UiImage>();
    auto& field = rt.gameObject().addComponent<InputField>();
    auto& label = element("Text", {0, 0}, {300, 40}, &rt).gameObject().addComponent<Text>();
    label.raycastTarget = false;
    label.setFontSize(20);
    field.textComponent = &label;
    field.setText("Ab");
    press({150, 120});
    idle();
    // The test creates no such object; the field has to supply it under the label once it is
    // focused.
    Transform* caret = label.transform().find("Caret");
    ASSERT_NE(caret, nullptr);
    auto* caretImage = caret->gameObject().getComponent<UiImage>();
    EXPECT_TRUE(caretImage->enabled());
    world.ui().layout();
    // The label starts at the field's left edge, 100, and the scale is 1, so canvas units and
    // pixels agree.
    EXPECT_NEAR(caret->position().x, 100 + label.endOfText().x, 0.01f);
    // Guards the check above, which would also pass with the caret at the start if the end were
    // reported as 0.
    EXPECT_GT(label.endOfText().x, 10);
    // Half a blink later (real time) it is hidden, and typing shows it again.
    world.time().realtimeSinceStartup += 0.5 / field.caretBlinkRate + 0.01;
    idle();
    EXPECT_FALSE(caretImage->enabled());
    // The clock has not moved on, so the caret can show again only because typing restarts the
    // blink.
    PointerState s = at({0, 0}, false, false, false);
    s.typed = "c";
    world.ui().update(s);
    EXPECT_TRUE(caretImage->enabled());
}

namespace {

// A 400 x 100 viewport at (100, 100) over 1200 units of content with a button.
struct ScrollTest : WidgetsTest {
    // Both pointers refer to components in the fixture's world and are null until SetUp has run.
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int clicks = 0;

    void SetUp() override {
        auto& view = element("View", {100, 100}, {400, 100});
        view.gameObject().addComponent<UiImage>();
        view.gameObject().addComponent<RectMask>();
        scroll = &view.gameObject().addComponent<ScrollRect>();
        scroll->vertical = false;
        scroll->movementType = MovementType::Clamped;
        content = &element("Content", {0, 0}, {1200, 100}, &view);
        scroll->content = content;
        // On the screen this covers 150..250 x 125..175 while the content is at 0, so the drags
        // that start at (150, 150) begin on the button.
        button({50, 25}, {100, 50}, content).onClick = [&] { ++clicks; };
    }
    // Sends one press, the given number of moves and, unless letGo is false, a release at the last
    // point. With dx = -100 and 5 steps the pointer passes 130, 110, 90, 70 and 50.
    void dragBy(float dx, int steps, bool letGo = true) {
        Vec2 p{150, 150};
        press(p);
        for (int i = 1; i <= steps; ++i) hold(p + Vec2(dx * float(i) / float(steps), 0));
        if (letGo) release(p + Vec2(dx, 0));
    }
};

}  // namespace

TEST_F(ScrollTest, DragMovesTheContentWithoutClicking) {
    dragBy(-100, 5, false);
    EXPECT_NEAR(content->anchoredPosition().x, -100, 1e-3f);
    // The pointer has left the viewport, which begins at x = 100, yet the drag must still end
    // properly. The release frame itself already coasts, so the content is past -100 right after
    // it.
    release({50, 150});
    EXPECT_EQ(clicks, 0);  // it started on the button
    EXPECT_LT(scroll->velocity().x, 0);
    EXPECT_LT(content->anchoredPosition().x, -100);  // coasting on

    // Without a drag the same press and release clicks it.
    scroll->setVelocity({0, 0});
    // Puts the button back under x = 200 and, with the velocity cleared above, keeps leftover
    // motion from disturbing the click.
    content->setAnchoredPosition({0, 0});
    press({200, 150});
    release({200, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, InertiaDecaysAndClampsAtTheEnds) {
    dragBy(-100, 5);
    float speed = std::abs(scroll->velocity().x), x = content->anchoredPosition().x;
    for (int i = 0; i < 30; ++i) {
        idle();
        float now = std::abs(scroll->velocity().x);
        // Strictly less on each frame: the speed must fall steadily while the content keeps moving
        // left.
        EXPECT_LT(now, speed);
        EXPECT_LT(content->anchoredPosition().x, x);
        speed = now;
        x = content->anchoredPosition().x;
    }
    // Fast enough to overshoot in one frame. The limit is 400 - 1200 = -800, and reaching it must
    // also stop the motion.
    scroll->setVelocity({-100000, 0});
    idle();
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -800);  // the right end shows
    EXPECT_EQ(scroll->velocity().x, 0);
    EXPECT_NEAR(scroll->normalizedPosition().x, 1, 1e-5f);

    dragBy(5000, 10);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
    EXPECT_NEAR(scroll->normalizedPosition().x, 0, 1e-5f);
    // A quarter of the 800 units of travel: 0.25 * 800 = 200 to the left.
    scroll->setNormalizedPosition({0.25f, 0});
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -200);
}

TEST_F(ScrollTest, ElasticSpringsBackAndDisabledDoesNotDrag) {
    scroll->movementType = MovementType::Elastic;
    // Without inertia, the way back to 0 is the spring's work alone.
    scroll->inertia = false;
    dragBy(200, 10);
    float over = content->anchoredPosition().x;
    EXPECT_GT(over, 0);
    EXPECT_LT(over, 200);  // the rubber band gives less than the pointer moved
    for (int i = 0; i < 120; ++i) idle();
    EXPECT_NEAR(content->anchoredPosition().x, 0, 0.01f);

    // The same drag that moved the content in the earlier tests must now leave it where it rests.
    scroll->setEnabled(false);
    dragBy(-100, 5);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 0.01f);
}

TEST_F(ScrollTest, MaskClipsDrawingAndHits) {
    // Content scrolled far left: the button lies outside the viewport.
    content->setAnchoredPosition({-100, 0});
    // With the content at -100 the button covers 50..150 on the screen, so this point is on the
    // button but left of the viewport's edge at 100.
    EXPECT_EQ(world.ui().raycast({90, 150}), nullptr);
    UiDrawList list;
    world.ui().buildDrawList(list);
    ASSERT_FALSE(list.commands.empty());
    // The last command draws the innermost content, which must carry the mask of its ancestor:
    // position (100, 100), size 400 x 100.
    ClipRect clip = list.commands.back().clip;
    EXPECT_TRUE(clip.active());
    EXPECT_EQ(clip, (ClipRect{100, 100, 400, 100}));
}
