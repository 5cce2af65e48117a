// Interface fade-out and blink on plain interface objects.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/hud/UIBlink.h"
#include "game/hud/UIFadeOut.h"

using namespace bendway;
using engine::GameObject;
using engine::Vec3;

namespace {

enum class Carries { Image, RawImage, Text, ImageAndText };

struct UiEffectsTest : ::testing::Test {
    engine::World world;

    GameObject& element(Carries what) {
        GameObject& o = world.createObject("Element");
        o.addComponent<engine::RectTransform>();
        if (what == Carries::Image || what == Carries::ImageAndText)
            o.addComponent<engine::UiImage>();
        if (what == Carries::RawImage) o.addComponent<engine::RawImage>();
        if (what == Carries::Text || what == Carries::ImageAndText) o.addComponent<engine::Text>();
        return o;
    }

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
        engine::Ref<GameObject> watched = &o;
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
        engine::Ref<engine::UiImage> image = o.getComponent<engine::UiImage>();
        fadeOut(o, c.duration);
        const int gone = stepsUntilGone(o, 200);
        if (c.steps != -1) {
            // The step its alpha reaches 0, or the next when the sum of the
            // steps' fades leaves a rounding trace.
            EXPECT_GE(gone, c.steps);
            EXPECT_LE(gone, c.steps + 1);
        } else {
            EXPECT_EQ(gone, -1);
            EXPECT_LE(image->color().a, 0);
            EXPECT_FLOAT_EQ(image->color().r, 1);
            world.destroy(&o);
            world.step();
        }
    }
}

TEST_F(UiEffectsTest, FadingTextRisesAUnitAStepPinnedToTheScreenPlane) {
    GameObject& o = element(Carries::Text);
    o.transform().setPosition({100, 50, 7});
    fadeOut(o, 1).shouldRotate = false;
    world.step();
    EXPECT_EQ(o.transform().position(), Vec3(100, 51, 0));
    world.step();
    world.step();
    EXPECT_EQ(o.transform().position(), Vec3(100, 53, 0));
    EXPECT_NEAR(o.getComponent<engine::Text>()->color().a, 1 - 3.0f / 60, 1e-5f);

    // An image does not rise.
    GameObject& image = element(Carries::Image);
    image.transform().setPosition({10, 20, 7});
    fadeOut(image, 1);
    world.step();
    EXPECT_EQ(image.transform().position(), Vec3(10, 20, 7));
}

TEST_F(UiEffectsTest, FadeOutSpinsAndGrowsPerStepWhenAsked) {
    struct Case {
        bool rotate, scale;
        float angle, size;  // after 5 steps
    };
    const Case cases[] = {
        {true, false, 50, 1}, {false, true, 0, 1.0406404f}, {true, true, 50, 1.0406404f}};
    for (const Case& c : cases) {
        GameObject& o = element(Carries::Image);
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
    const Case cases[] = {{0, 30}, {0.5f, 30}, {0.25f, 15}, {1, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE("interval " + std::to_string(c.interval));
        // Two of them started together, on an element with all three graphics.
        GameObject& a = element(Carries::ImageAndText);
        a.addComponent<engine::RawImage>();
        GameObject& b = element(Carries::Image);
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
        for (int i = 1; i <= 4 * c.period + 2; ++i) {
            world.step();
            EXPECT_EQ(raw->enabled(), image->enabled());
            EXPECT_EQ(text->enabled(), image->enabled());
            EXPECT_EQ(other->enabled(), image->enabled());
            if (image->enabled() != was) toggles.push_back(i);
            was = image->enabled();
        }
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
