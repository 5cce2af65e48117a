/*
 * Checks what survives a scene load and how templates are placed. Two small scenes are registered
 * as build functions; a Loader requests a switch from within its Update, and the world carries it
 * out at the end of that step. Tests then look objects up by name to see what was kept, replaced
 * or rebuilt.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Loader : Behaviour {
    std::string next;
    bool additive = false;
    void Update() override {
        if (next.empty()) return;
        additive ? world().scenes().loadAdditive(next) : world().scenes().load(next);
        // Cleared so that a loader that survives an additive load does not ask for the same scene
        // again in the next step.
        next.clear();
    }
};

struct ScenesTest : ::testing::Test {
    World world;
    void SetUp() override {
        world.scenes().add("One", [](World& w) {
            w.createObject("one").addComponent<Loader>();
            // Marked to outlive a scene change, unlike "one" beside it.
            w.dontDestroyOnLoad(w.createObject("keeper"));
        });
        world.scenes().add("Two", [](World& w) { w.createObject("two"); });
    }
};

}  // namespace

TEST_F(ScenesTest, LoadReplacesAllButKeptObjectsAtTheEndOfTheStep) {
    world.scenes().loadNow("One");
    world.step();
    // Set from outside, so the request is made in the next step's Update, and the swap is complete
    // when that step returns.
    world.find("one")->getComponent<Loader>()->next = "Two";
    world.step();
    EXPECT_EQ(world.scenes().activeScene(), "Two");
    EXPECT_EQ(world.find("one"), nullptr);
    EXPECT_NE(world.find("two"), nullptr);
    EXPECT_NE(world.find("keeper"), nullptr);
}

TEST_F(ScenesTest, AdditiveLoadKeepsTheSceneAndReloadRebuildsIt) {
    world.scenes().loadNow("One");
    auto* loader = world.find("one")->getComponent<Loader>();
    loader->next = "Two";
    loader->additive = true;
    world.step();
    world.step();
    EXPECT_NE(world.find("one"), nullptr);
    EXPECT_NE(world.find("two"), nullptr);
    // An additive load leaves the active scene as it was, which is why reload() below rebuilds
    // "One" and drops "two".
    EXPECT_EQ(world.scenes().activeScene(), "One");

    // The rebuilt object has the same name, so the old handle is what proves that it was replaced.
    Ref<GameObject> old = world.find("one");
    world.scenes().reload();
    world.step();
    EXPECT_FALSE(old);
    EXPECT_NE(world.find("one"), nullptr);
    EXPECT_EQ(world.find("two"), nullptr);
}

TEST_F(ScenesTest, UnknownSceneIsRefused) {
    // The refusal is reported on stderr; capturing it lets the test check that the message quotes
    // the name.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(world.scenes().load("Nowhere"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("\"Nowhere\""), std::string::npos);
}

TEST_F(ScenesTest, TemplatesMakeFreshTreesPlacedInWorldSpace) {
    Template car{"Car", [](World& w) -> GameObject& {
                     auto& root = w.createObject("car");
                     w.createObject("wheel", &root.transform()).transform().setLocalPosition({1, 0, 0});
                     return root;
                 }};
    auto& parent = world.createObject("parent");
    parent.transform().setPosition({0, 0, 10});
    // The position is in world space: read as local under a parent at z = 10, the wheel would end
    // up at z = 9 instead of -1.
    auto& a = world.instantiate(car, {5, 0, 0}, eulerToQuat({0, 90, 0}), &parent.transform());
    auto& b = world.instantiate(car);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.transform().parent(), &parent.transform());
    auto wheel = a.transform().find("wheel")->position();
    EXPECT_NEAR(wheel.x, 5, 1e-5);
    EXPECT_NEAR(wheel.z, -1, 1e-5);  // rotated a quarter turn: local +x points to world -z
    EXPECT_NEAR(b.transform().find("wheel")->position().x, 1, 1e-6);
}
