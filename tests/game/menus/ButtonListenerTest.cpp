// The touch button base: which hooks a button gets, in which order, for
// touches on a phone and the mouse elsewhere; the drag guard, disabled and
// zero-scale buttons, the tint and the texture swap.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiImage.h"
#include "game/menus/ButtonListener.h"

namespace bendway {
namespace {

using engine::Platform;
using engine::ScriptedInput;
using engine::Vec2;

// Writes down every hook but the per-frame update, which it counts.
struct Recorder : ButtonListener {
    // Kept in the order of the calls, since the tests check the order as well as the set.
    std::vector<std::string> hooks;
    int updates = 0;
    bool disabled = false;

    // Joins the hooks since the last call with spaces, as in "Down Hold", and empties the list, so
    // each check sees only its own step. No hooks give an empty string.
    std::string take() {
        std::string s;
        for (auto& h : hooks) s += (s.empty() ? "" : " ") + h;
        hooks.clear();
        return s;
    }

  protected:
    // Switches the button off from within its own update. The disabled test touches the button in
    // the very step that first does this and expects no hook, so this has to run before the press
    // is handled.
    void OnUpdate() override {
        ++updates;
        if (disabled) isEnabled = false;
    }
    void OnButtonEnter() override { hooks.push_back("Enter"); }
    void OnButtonDown() override { hooks.push_back("Down"); }
    void OnButtonHold() override { hooks.push_back("Hold"); }
    void OnButtonClicked() override { hooks.push_back("Clicked"); }
    void OnButtonUp() override { hooks.push_back("Up"); }
    void OnButtonExit() override { hooks.push_back("Exit"); }
};

// Two 100-pixel buttons on a 1024 x 768 screen, A centred on (200, 200), B on (400, 200).
const Vec2 A{200, 200}, B{400, 200}, AWAY{700, 600};

// A carries a UiImage and B a RawImage, so the tint is tested on one and the texture swap on the
// other. The pointers belong to world and are good as long as this struct lives.
struct Buttons {
    engine::World world;
    Recorder* a = nullptr;
    Recorder* b = nullptr;
    engine::UiImage* aImage = nullptr;
    engine::RawImage* bImage = nullptr;

    explicit Buttons(Platform platform) : world(engine::WorldOptions{.platform = platform}) {
        world.build([&] {
            engine::GameObject& c = world.createObject("Canvas");
            c.addComponent<engine::RectTransform>();
            c.addComponent<engine::Canvas>();
            auto button = [&](const char* name, Vec2 at) -> engine::GameObject& {
                engine::GameObject& g = world.createObject(name, &c.transform());
                auto& rt = g.addComponent<engine::RectTransform>();
                // With both anchors on the same corner, the anchored position is simply the pixel
                // position of the button's centre: A covers 150 to 250 both ways.
                rt.setAnchors({0, 0}, {0, 0});
                rt.setAnchoredPosition(at);
                rt.setSizeDelta({100, 100});
                return g;
            };
            engine::GameObject& ga = button("A", A);
            aImage = &ga.addComponent<engine::UiImage>();
            a = &ga.addComponent<Recorder>();
            engine::GameObject& gb = button("B", B);
            bImage = &gb.addComponent<engine::RawImage>();
            b = &gb.addComponent<Recorder>();
        });
        // One step before any input, so both buttons have started when a test begins.
        world.step();
    }
    ScriptedInput& in() { return *world.input().scripted(); }
};

// One step: what the player does, then the hooks each button got.
struct Step {
    // Runs before the world steps, so the hooks in `a` and `b` are the answer to it in that same
    // step.
    std::function<void(Buttons&)> act;
    std::string a, b;
};
struct Case {
    const char* name;
    Platform platform;
    std::vector<Step> steps;
};

// Returns a function that keeps its own copy of the finger and the point. The table can thus be
// built once, before any Buttons exists, and be run on whichever it is given.
auto touch(int finger, Vec2 p) {
    return [=](Buttons& t) { t.in().beginTouch(finger, p); };
}
auto slide(int finger, Vec2 p) {
    return [=](Buttons& t) { t.in().moveTouch(finger, p); };
}
// The end point may differ from the last position of the finger, which lets one step both move the
// finger off a button and lift it.
auto lift(int finger, Vec2 p) {
    return [=](Buttons& t) { t.in().endTouch(finger, p); };
}
// Moves before pressing, so that the press begins at p and not where the pointer was.
auto mouseDown(Vec2 p) {
    return [=](Buttons& t) {
        t.in().moveMouse(p);
        t.in().pressMouse();
    };
}
auto mouseTo(Vec2 p) {
    return [=](Buttons& t) { t.in().moveMouse(p); };
}
// Moves before releasing, so that the release counts at p.
auto mouseUp(Vec2 p) {
    return [=](Buttons& t) {
        t.in().moveMouse(p);
        t.in().releaseMouse();
    };
}
// For steps in which only time passes, as when a finger rests on a button.
auto nothing() {
    return [](Buttons&) {};
}
// Moves button A by (dx, 0) screen pixels.
auto shiftA(float dx) {
    // The shift is relative, so shifts add up. In the drag guard case the button has moved 2
    // pixels after the first and is still held; the next makes it 3 and drops the press, although
    // that step moved it by only 1 and the finger is still on it.
    return [=](Buttons& t) {
        auto* rt = t.a->getComponent<engine::RectTransform>();
        rt->setAnchoredPosition(rt->anchoredPosition() + Vec2(dx, 0));
    };
}

// A press has to begin on some button, but may then slide to another, which gets the click if the
// finger is lifted there. Up always comes before Clicked. A lift sends Up to the button pressed
// first, even if it happens elsewhere. On a phone Enter comes again on each step the finger moves
// within a button it slid on; with the mouse it comes once per entry.
const std::vector<Case> CASES = {
    {"TapClicksWithUpFirst",
     Platform::Phone,
     {{touch(1, A), "Down Hold", ""}, {nothing(), "Hold", ""}, {lift(1, A), "Up Clicked", ""}}},
    {"SlideMovesTheHoldAndClicksWhereItEnds",
     Platform::Phone,
     {{touch(1, A), "Down Hold", ""},
      {slide(1, B), "Exit", "Enter Hold"},
      {slide(1, B + Vec2(5, 0)), "", "Enter Hold"},
      {nothing(), "", "Hold"},
      {lift(1, B), "Up", "Up Clicked"}}},
    {"TouchFromOutsideDoesNotPress",
     Platform::Phone,
     {{touch(1, AWAY), "", ""}, {slide(1, A), "", ""}, {nothing(), "", ""}, {lift(1, A), "", ""}}},
    {"EndingOutsideGivesUpWithoutClick",
     Platform::Phone,
     {{touch(1, A), "Down Hold", ""}, {lift(1, AWAY), "Up Exit", ""}}},
    {"SecondFingerPressesAgainAndAnyLiftReportsUp",
     Platform::Phone,
     {{touch(1, A), "Down Hold", ""},
      {touch(2, A + Vec2(10, 10)), "Down Hold", ""},
      {lift(2, AWAY), "Up Hold", ""},
      {lift(1, A), "Clicked", ""}}},
    {"FingerOnOneButtonLetsAnotherFingerSlideOntoAnother",
     Platform::Phone,
     {{touch(1, A), "Down Hold", ""},
      {touch(2, AWAY), "Hold", ""},
      {slide(2, B), "Hold", "Enter Hold"},
      {lift(2, B), "Up Hold", "Up Clicked"}}},
    {"ShrunkButtonKeepsItsFullHitRectangle",
     Platform::Phone,
     {{touch(1, A), "Down Hold", ""},
      {[](Buttons& t) {
           // A second of holding shrinks the button to about 0.8, so its half width goes from 50
           // to about 40. A point 46 from the centre is then outside what is drawn but inside the
           // full rectangle. take() throws away the hooks of those 60 steps, leaving only those of
           // the move.
           for (int i = 0; i < 60; ++i) t.world.step();
           t.a->take();
           t.in().moveTouch(1, A + Vec2(46, 46));
       },
       "Enter Hold", ""},
      {lift(1, A + Vec2(46, 46)), "Up Clicked", ""}}},
    {"DragGuardDropsAMovedButton",
     Platform::Phone,
     {{touch(1, A), "Down Hold", ""},
      {shiftA(2), "Hold", ""},
      {shiftA(1), "Exit", ""},
      {nothing(), "", ""},
      {lift(1, A), "Up", ""}}},
    {"MouseEntersOncePerEntryAndClicksOnRelease",
     Platform::Desktop,
     {{mouseDown(A), "Down Hold", ""},
      {mouseTo(A + Vec2(5, 0)), "Hold", ""},
      {mouseTo(B), "Exit", "Enter Hold"},
      {mouseTo(B + Vec2(5, 5)), "", "Hold"},
      {mouseUp(B), "Up", "Up Clicked"}}},
    {"MouseFromOutsideDoesNotPress",
     Platform::Desktop,
     {{mouseDown(AWAY), "", ""}, {mouseTo(A), "", ""}, {mouseUp(A), "", ""}}},
    {"DesktopIgnoresFingers",
     Platform::Desktop,
     {{touch(1, A), "", ""}, {lift(1, A), "", ""}}},
};

TEST(ButtonListener, HooksFollowThePressStateTable) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, so no finger or held button carries over.
        Buttons t(c.platform);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            c.steps[i].act(t);
            t.world.step();
            // Both buttons are read after every step, even where nothing is expected, so a stray
            // hook is caught in the step that caused it.
            EXPECT_EQ(t.a->take(), c.steps[i].a);
            EXPECT_EQ(t.b->take(), c.steps[i].b);
        }
    }
}

TEST(ButtonListener, DisabledOrZeroScaleButtonsOnlyUpdate) {
    // The two ways to make a button deaf behave alike. For the scale, one zero axis is enough:
    // only x is 0 here.
    for (bool zeroScale : {false, true}) {
        SCOPED_TRACE(zeroScale ? "zero scale" : "disabled");
        Buttons t(Platform::Phone);
        if (zeroScale)
            t.a->transform().setLocalScale({0, 1, 1});
        else
            t.a->disabled = true;
        // The constructor has already run a step, so updates are counted from here.
        int before = t.a->updates;
        t.in().beginTouch(1, A);
        t.world.step();
        t.in().endTouch(1, A);
        t.world.step();
        EXPECT_EQ(t.a->take(), "");
        EXPECT_FALSE(t.a->takesInput());
        // Two steps give two updates: the per-frame hook goes on while input is ignored.
        EXPECT_EQ(t.a->updates, before + 2);
    }
}

TEST(ButtonListener, HoldShrinksAndReleaseSpringsBack) {
    Buttons t(Platform::Phone);
    t.in().beginTouch(1, A);
    for (int i = 0; i < 60; ++i) t.world.step();
    // The scale eases towards its target instead of jumping, so a full second is allowed and a
    // small gap accepted.
    EXPECT_NEAR(t.a->transform().localScale().x, 0.8f, 0.01f);
    t.in().endTouch(1, A);
    for (int i = 0; i < 60; ++i) t.world.step();
    EXPECT_NEAR(t.a->transform().localScale().x, 1.0f, 0.01f);
}

TEST(ButtonListener, TintOnlyWithAVisibleHeldColourButClickRestoresTheSprite) {
    // Three distinct colours, so each result tells which source it came from: start, held or
    // painted over.
    const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
    // An alpha of 0 in the held colour turns the tint off, although its grey is still set.
    for (float alpha : {0.0f, 1.0f}) {
        SCOPED_TRACE(alpha);
        Buttons t(Platform::Phone);
        t.aImage->setColor(red);
        t.a->heldColor = {grey.r, grey.g, grey.b, alpha};
        t.world.step();  // the colour at start counts; start again
        // The button remembers its colour when it starts, and it already did so in the
        // constructor's step. A second Start makes it remember red.
        t.a->Start();
        t.in().beginTouch(1, A);
        t.world.step();
        EXPECT_EQ(t.aImage->color(), alpha == 0 ? red : t.a->heldColor);
        // Painted over during the press, so the check after the click can tell a colour put back
        // from one merely left alone. With alpha 0 no tint was applied, yet the click still
        // restores red.
        t.aImage->setColor(blue);
        t.in().endTouch(1, A);
        t.world.step();
        EXPECT_EQ(t.aImage->color(), red) << "a click puts the colour at start back";
    }
}

TEST(ButtonListener, HeldTextureShowsWhileHeldAndTheStartTextureAfter) {
    // The textures are told apart by pointer; their pixels do not matter.
    auto normal = std::make_shared<engine::Texture>(engine::Image(2, 2, {10, 10, 10, 255}));
    auto held = std::make_shared<engine::Texture>(engine::Image(2, 2, {200, 200, 200, 255}));
    struct Row {
        engine::TexturePtr start, heldTexture;
        const engine::Texture *whileHeld, *afterClick, *afterExit;
    };
    // Without a held texture the start one stays throughout. Without a start texture there is
    // nothing to put back, so the held one remains after both a click and an exit.
    const Row rows[] = {
        {normal, held, held.get(), normal.get(), normal.get()},
        {normal, nullptr, normal.get(), normal.get(), normal.get()},
        {nullptr, held, held.get(), held.get(), held.get()},
    };
    for (const Row& r : rows) {
        Buttons t(Platform::Phone);
        t.bImage->setTexture(r.start);
        t.b->heldTexture = r.heldTexture;
        // As with the colour, the texture to restore is the one present at Start, so it has to be
        // set first.
        t.b->Start();
        t.in().beginTouch(1, B);
        t.world.step();
        EXPECT_EQ(t.bImage->texture().get(), r.whileHeld);
        t.in().endTouch(1, B);
        t.world.step();
        EXPECT_EQ(t.bImage->texture().get(), r.afterClick);
        // A new press, this time ended by sliding off, because leaving the button must restore the
        // texture just as a click does.
        t.in().beginTouch(2, B);
        t.world.step();
        t.in().moveTouch(2, AWAY);
        t.world.step();
        EXPECT_EQ(t.bImage->texture().get(), r.afterExit);
    }
}

TEST(ButtonListener, KeyClickRunsTheClickOnlyWhenTheButtonTakesInput) {
    Buttons t(Platform::Desktop);
    // Called directly, with no pointer and no step: the click hook runs alone, without Down, Hold
    // or Up.
    t.a->click();
    EXPECT_EQ(t.a->take(), "Clicked");
    // An inactive button takes no input, so the same call now does nothing.
    t.a->gameObject().setActive(false);
    t.a->click();
    EXPECT_EQ(t.a->take(), "");
}

}  // namespace
}  // namespace bendway
