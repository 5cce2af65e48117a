// Interface fades, blinks, ticker, spinner and flash on plain interface objects.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/hud/BlinkText.h"
#include "game/hud/MovingText.h"
#include "game/hud/RotateCircle.h"
#include "game/hud/UIBlink.h"
#include "game/hud/UIFadeIn.h"
#include "game/hud/UIFadeOut.h"
#include "game/hud/UIFlash.h"

using namespace bendway;
using engine::GameObject;
using engine::Vec3;

namespace {

// The effects treat images and text differently, so an element can carry either or both.
enum class Carries { Image, RawImage, Text, ImageAndText };

struct UiEffectsTest : ::testing::Test {
    engine::World world;

    // The graphics are added before any effect, so an effect finds them when it starts.
    GameObject& element(Carries what) {
        GameObject& o = world.createObject("Element");
        o.addComponent<engine::RectTransform>();
        if (what == Carries::Image || what == Carries::ImageAndText)
            o.addComponent<engine::UiImage>();
        if (what == Carries::RawImage) o.addComponent<engine::RawImage>();
        if (what == Carries::Text || what == Carries::ImageAndText) o.addComponent<engine::Text>();
        return o;
    }

    // The duration is set inside the same build call that adds the effect, before any step runs.
    // The returned reference is good only until the fade removes its element.
    UIFadeOut& fadeOut(GameObject& o, float duration) {
        UIFadeOut* f = nullptr;
        world.build([&] {
            f = &o.addComponent<UIFadeOut>();
            f->duration = duration;
        });
        return *f;
    }

    // Steps until the object is gone (at most `limit`); the count, or -1.
    int stepsUntilGone(GameObject& o, int limit) {
        // The watched reference turns null once the object is destroyed. After that the parameter
        // `o` refers to nothing and must not be used, here or by the caller.
        engine::Ref<GameObject> watched = &o;
        // Counts from 1, so a result of 30 means the object went during the 30th step.
        for (int i = 1; i <= limit; ++i) {
            world.step();
            if (!watched) return i;
        }
        return -1;
    }
};

}  // namespace

TEST_F(UiEffectsTest, FadeOutLastsItsDurationThenRemovesTheElement) {
    struct Case {
        Carries what;
        float duration;
        int steps;  // until removed; -1 when it stays
    };
    // The step count is the duration times 60, rounded up: 0.69 s is 41.4 steps and ends on the
    // 42nd, 0.71 s is 42.6 and ends on the 43rd. An image alone stays only at exactly 0.7 s.
    const Case cases[] = {
        {Carries::Image, 0, 60},  // 0 means one second
        {Carries::RawImage, 0.5f, 30},     {Carries::Text, 2, 120},
        {Carries::Image, 0.7f, -1},  // an image alone over 0.7 s stays, invisible
        {Carries::Image, 0.69f, 42},       {Carries::Image, 0.71f, 43},
        {Carries::ImageAndText, 0.7f, 42},  // its text still goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("duration " + std::to_string(c.duration));
        GameObject& o = element(c.what);
        // Null for elements without an image. It is read only in the case that stays, which has
        // one.
        engine::Ref<engine::UiImage> image = o.getComponent<engine::UiImage>();
        fadeOut(o, c.duration);
        // 200 steps is well beyond the longest case of 120, so -1 means the element stays and is
        // not merely late.
        const int gone = stepsUntilGone(o, 200);
        if (c.steps != -1) {
            // The step its alpha reaches 0, or the next when the sum of the
            // steps' fades leaves a rounding trace.
            EXPECT_GE(gone, c.steps);
            EXPECT_LE(gone, c.steps + 1);
        } else {
            EXPECT_EQ(gone, -1);
            // Only an upper bound is checked: the fade may carry alpha below 0. Red still at 1
            // shows that nothing but alpha was changed.
            EXPECT_LE(image->color().a, 0);
            EXPECT_FLOAT_EQ(image->color().r, 1);
            // This element did not remove itself, so the test has to before the next case.
            world.destroy(&o);
            world.step();
        }
    }
}

TEST_F(UiEffectsTest, FadingTextRisesAUnitAStepPinnedToTheScreenPlane) {
    GameObject& o = element(Carries::Text);
    // Starts off the plane, at z 7, so that the z of 0 after one step is the effect's doing.
    o.transform().setPosition({100, 50, 7});
    fadeOut(o, 1).shouldRotate = false;
    world.step();
    EXPECT_EQ(o.transform().position(), Vec3(100, 51, 0));
    world.step();
    world.step();
    EXPECT_EQ(o.transform().position(), Vec3(100, 53, 0));
    // Three steps of a one-second fade take 3/60 off, leaving an alpha of 0.95.
    EXPECT_NEAR(o.getComponent<engine::Text>()->color().a, 1 - 3.0f / 60, 1e-5f);

    // An image does not rise.
    GameObject& image = element(Carries::Image);
    image.transform().setPosition({10, 20, 7});
    fadeOut(image, 1);
    world.step();
    // The z of 7 survives too: the pinning to the plane belongs to the rise, which only text gets.
    EXPECT_EQ(image.transform().position(), Vec3(10, 20, 7));
}

TEST_F(UiEffectsTest, FadeOutSpinsAndGrowsPerStepWhenAsked) {
    struct Case {
        bool rotate, scale;
        float angle, size;  // after 5 steps
    };
    // An angle of 50 after five steps is 10 degrees a step. Spin and growth work independently, so
    // turning on both gives the same two numbers as each alone.
    const Case cases[] = {
        {true, false, 50, 1}, {false, true, 0, 1.0406404f}, {true, true, 50, 1.0406404f}};
    for (const Case& c : cases) {
        GameObject& o = element(Carries::Image);
        // A one-second fade lasts 60 steps, so the element is still there after the five steps
        // measured.
        UIFadeOut& f = fadeOut(o, 1);
        f.shouldRotate = c.rotate;
        f.shouldScale = c.scale;
        for (int i = 0; i < 5; ++i) world.step();
        EXPECT_NEAR(o.transform().localEulerAngles().z, c.angle, 1e-3f);
        EXPECT_NEAR(o.transform().localScale().y, c.size, 1e-5f);
        world.destroy(&o);
    }
}

TEST_F(UiEffectsTest, BlinkTogglesEveryGraphicOnItsInterval) {
    struct Case {
        float interval;
        int period;  // steps between toggles
    };
    // The period is the interval times 60, so 0.25 s is 15 steps. An interval of 0 is taken as
    // half a second.
    const Case cases[] = {{0, 30}, {0.5f, 30}, {0.25f, 15}, {1, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE("interval " + std::to_string(c.interval));
        // Two of them started together, on an element with all three graphics.
        GameObject& a = element(Carries::ImageAndText);
        a.addComponent<engine::RawImage>();
        GameObject& b = element(Carries::Image);
        // Both are added in one build call so that they start at the same moment. Each keeps its
        // own timer, and the checks below demand that they agree on every step.
        world.build([&] {
            a.addComponent<UIBlink>().interval = c.interval;
            b.addComponent<UIBlink>().interval = c.interval;
        });
        auto* image = a.getComponent<engine::UiImage>();
        auto* raw = a.getComponent<engine::RawImage>();
        auto* text = a.getComponent<engine::Text>();
        auto* other = b.getComponent<engine::UiImage>();

        std::vector<int> toggles;
        bool was = true;
        // The first toggle comes on step 1 and the others at most period + 1 apart, so the fourth
        // is due by step 3 * period + 4. The loop runs longer than that for every period listed.
        for (int i = 1; i <= 4 * c.period + 2; ++i) {
            world.step();
            EXPECT_EQ(raw->enabled(), image->enabled());
            EXPECT_EQ(text->enabled(), image->enabled());
            EXPECT_EQ(other->enabled(), image->enabled());
            // A toggle is a change from the step before. `was` starts true because the graphics
            // begin enabled, so hiding them counts as the first toggle.
            if (image->enabled() != was) toggles.push_back(i);
            was = image->enabled();
        }
        // An ASSERT, since toggles[0] is read next and must exist.
        ASSERT_GE(toggles.size(), 4u);
        EXPECT_EQ(toggles[0], 1);  // its first step is past the start time 0
        // Toggled once the interval is exceeded: after it, or one step later
        // when the clock lands on it exactly.
        for (size_t i = 1; i < toggles.size(); ++i) {
            EXPECT_GE(toggles[i] - toggles[i - 1], c.period);
            EXPECT_LE(toggles[i] - toggles[i - 1], c.period + 1);
        }
        world.destroy(&a);
        world.destroy(&b);
        world.step();
    }
}

TEST_F(UiEffectsTest, FadeInRisesFromInvisibleOverItsDurationAndPastOpaque) {
    struct Case {
        Carries what;
        float duration;
        int steps;
        float alpha;
    };
    // Alpha is the number of steps over 60 times the duration: 60 steps of a two-second fade give
    // 60 / 120 = 0.5, and 90 steps of one second give 1.5.
    const Case cases[] = {
        {Carries::Image, 0, 30, 0.5f},  // 0 means one second
        {Carries::RawImage, 0.5f, 30, 1},
        {Carries::Text, 2, 60, 0.5f},
        {Carries::Image, 1, 90, 1.5f},  // the script does not stop at opaque
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("duration " + std::to_string(c.duration));
        GameObject& o = element(c.what);
        world.build([&] {
            auto& f = o.addComponent<UIFadeIn>();
            f.duration = c.duration;
            f.shouldRotate = false;
        });
        // Takes whichever graphic the element carries; getComponent gives null for the kinds it
        // lacks.
        engine::Graphic* g = o.getComponent<engine::UiImage>();
        if (!g) g = o.getComponent<engine::RawImage>();
        if (!g) g = o.getComponent<engine::Text>();
        world.step();
        const float d = c.duration == 0 ? 1 : c.duration;
        // The first step is checked alone because it shows where the fade began: one step's share
        // is the whole alpha only if it started from 0.
        EXPECT_NEAR(g->color().a, 1 / (60 * d), 1e-5f) << "from invisible";
        // Starts at 1, as one step has already run.
        for (int i = 1; i < c.steps; ++i) world.step();
        EXPECT_NEAR(g->color().a, c.alpha, 1e-4f);
        EXPECT_FLOAT_EQ(g->color().r, 1) << "its colour kept";
        // A fade-in leaves its element in place, so the test removes it.
        world.destroy(&o);
        world.step();
    }
}

TEST_F(UiEffectsTest, FadeInTextRisesSpinsAndGrowsPerStep) {
    GameObject& o = element(Carries::Text);
    o.transform().setPosition({100, 50, 7});
    // shouldRotate is left at its default, which is on: the 30 degrees below are three steps of
    // 10.
    world.build([&] { o.addComponent<UIFadeIn>().shouldScale = true; });
    for (int i = 0; i < 3; ++i) world.step();
    EXPECT_EQ(o.transform().position(), Vec3(100, 53, 0));
    EXPECT_NEAR(o.transform().localEulerAngles().z, 30, 1e-3f);
    // Growth compounds by 3 percent a step, giving about 1.0927 after three and not 1.09.
    EXPECT_NEAR(o.transform().localScale().x, 1.03f * 1.03f * 1.03f, 1e-5f);
}

TEST_F(UiEffectsTest, BlinkTextTogglesOnlyTheText) {
    struct Case {
        float interval;
        int period;
    };
    const Case cases[] = {{0, 30}, {0.25f, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE("interval " + std::to_string(c.interval));
        // The element carries an image as well, only to show that it stays enabled while the text
        // blinks.
        GameObject& o = element(Carries::ImageAndText);
        world.build([&] { o.addComponent<BlinkText>().interval = c.interval; });
        auto* text = o.getComponent<engine::Text>();
        std::vector<int> toggles;
        bool was = true;
        // The third toggle is due by step 2 * period + 3, well inside this loop.
        for (int i = 1; i <= 3 * c.period + 2; ++i) {
            world.step();
            EXPECT_TRUE(o.getComponent<engine::UiImage>()->enabled());
            if (text->enabled() != was) toggles.push_back(i);
            was = text->enabled();
        }
        ASSERT_GE(toggles.size(), 3u);
        EXPECT_EQ(toggles[0], 1);
        for (size_t i = 1; i < toggles.size(); ++i) {
            EXPECT_GE(toggles[i] - toggles[i - 1], c.period);
            EXPECT_LE(toggles[i] - toggles[i - 1], c.period + 1);
        }
        world.destroy(&o);
        world.step();
    }
}

TEST_F(UiEffectsTest, TickerLinesChaseEachOtherOneWidthApart) {
    GameObject& one = element(Carries::Text);
    GameObject& two = element(Carries::Text);
    // The 5 is deliberately not a width away from line one: the ticker is expected to set the
    // distance itself.
    one.transform().setPosition({0, 40, 0});
    two.transform().setPosition({5, 10, 0});
    // Both distances are given for a screen 1024 wide and scale with the real width. At 1024 the
    // lines are 1000 apart and the left bound is -450.
    const float width = world.ui().screenSize().x * 1000 / 1024;
    const float bound = -world.ui().screenSize().x * 450 / 1024;
    world.build([&] {
        auto& m = world.createObject("Ticker").addComponent<MovingText>();
        m.textLine1 = one.getComponent<engine::Text>();
        m.textLine2 = two.getComponent<engine::Text>();
        m.speed = 20;
    });
    world.step();
    // Line two was placed one width to the right of line one, which stood at 0, and then moved
    // left by one step of 20.
    EXPECT_FLOAT_EQ(two.transform().position().x, width - 20);
    EXPECT_FLOAT_EQ(two.transform().position().y, 10) << "each line keeps its height";

    // Line one leaves the left bound on the first step past it.
    const int out = int(-bound / 20) + 1;
    // Starts at 1 because the first step was taken above.
    for (int i = 1; i < out; ++i) world.step();
    const float twoX = width - 20.0f * float(out);
    EXPECT_NEAR(two.transform().position().x, twoX, 1e-3f);
    EXPECT_NEAR(one.transform().position().x, twoX + width, 1e-3f);
    EXPECT_FLOAT_EQ(one.transform().position().y, 40);
}

TEST_F(UiEffectsTest, RingTurnsClockwiseSixtyDegreesASecond) {
    GameObject& o = element(Carries::Image);
    world.build([&] { o.addComponent<RotateCircle>(); });
    for (int i = 0; i < 30; ++i) world.step();
    // 30 steps are half a second, so the ring has turned by -30 degrees. Adding 360 before the
    // remainder gives 330 whether the angle is reported as -30 or as 330.
    EXPECT_NEAR(std::fmod(o.transform().localEulerAngles().z + 360, 360.0f), 330, 1e-2f);
    world.time().timeScale = 0;  // it follows the game clock
    world.step();
    EXPECT_NEAR(std::fmod(o.transform().localEulerAngles().z + 360, 360.0f), 330, 1e-2f);
}

TEST_F(UiEffectsTest, FlashFadesOutHidesAndFlashesAgainWhenShown) {
    GameObject& o = element(Carries::Image);
    auto* image = o.getComponent<engine::UiImage>();
    // The alpha must be set before the flash first starts, as the flash returns to it on each
    // showing.
    image->setColor({1, 1, 1, 0.6f});
    // Hidden before the component is added, so the first flash begins in the loop, the same way as
    // the second.
    o.setActive(false);
    world.build([&] { o.addComponent<UIFlash>().duration = 1; });
    for (int show = 0; show < 2; ++show) {
        SCOPED_TRACE("show " + std::to_string(show));
        o.setActive(true);
        // Read before any step: showing the object puts the alpha back at once. On the second pass
        // it had faded away by then.
        EXPECT_FLOAT_EQ(image->color().a, 0.6f);
        for (int i = 0; i < 30; ++i) world.step();
        // The fade is a share of the starting alpha: half of the duration leaves half of 0.6.
        EXPECT_NEAR(image->color().a, 0.3f, 1e-4f);
        EXPECT_TRUE(o.activeSelf());
        // 30 more steps complete the second; one extra allows for rounding. The loop stops as soon
        // as the object hides.
        for (int i = 0; i < 31 && o.activeSelf(); ++i) world.step();
        // Hidden, not destroyed, which is what lets the next pass show it again.
        EXPECT_FALSE(o.activeSelf()) << "gone after its duration";
    }
}
