/*
 * Checks that a pooled object behaves like a freshly made one, although the same instance is
 * handed out repeatedly. A Template pairs a name with a build function; take() returns an idle
 * copy or builds one, release() switches it off and keeps it, and reserve() builds copies ahead.
 * Placement, scale, hook counts, update order and handles are compared after such round trips.
 * Some tests use a pool of their own, another the one that belongs to the world.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Counts its wake-ups and moves itself, as a script on a pooled object would.
struct Marker : Behaviour {
    // Counted separately because reuse must repeat the waking, enabling and starting on the same
    // component, so the totals grow over its lives.
    int awakes = 0, enables = 0, disables = 0, starts = 0;
    void Awake() override { ++awakes; }
    void Start() override { ++starts; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

Template markerTemplate(const std::string& name) {
    // The name is captured by value, as the function runs later, when the caller's string may be
    // gone. Part sits one unit above the root, so its world position shows whether children follow
    // a reused root.
    return {name, [name](World& w) -> GameObject& {
                GameObject& root = w.createObject(name);
                root.addComponent<Marker>();
                w.createObject("Part", &root.transform()).transform().setLocalPosition({0, 1, 0});
                return root;
            }};
}

}  // namespace

TEST(ObjectPoolTest, ACopyBackFromThePoolStandsWhereAFreshOneWould) {
    World world;
    ObjectPool pool;
    Template sign = markerTemplate("Sign"), post = markerTemplate("Post");
    GameObject& holder = world.createObject("Holder");
    // Off the origin, so that world and local positions differ: a copy taken at world (4, 0, 7)
    // has local z 2 under this holder.
    holder.transform().setPosition({0, 0, 5});
    const Quat turned = eulerToQuat({0, 180, 0});

    // Taken turned by 180 degrees; the second take asks for no rotation, so a leftover turn would
    // show.
    GameObject& first = pool.take(world, sign, {1, 2, 3}, turned, &holder.transform());
    world.step();
    first.transform().setPosition({9, 9, -60});  // driven away by its script
    pool.release(first);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_EQ(pool.idleCount(), 1);
    // No step in between: release() disables the copy during the call.
    EXPECT_EQ(first.getComponent<Marker>()->disables, 1);

    // Another template never gets it.
    GameObject& other = pool.take(world, post, {0, 0, 0}, Quat(1, 0, 0, 0));
    EXPECT_NE(&other, &first);

    GameObject& again = pool.take(world, sign, {4, 0, 7}, Quat(1, 0, 0, 0), &holder.transform());
    // Made without the pool as the yardstick; the loop below holds both objects to the same
    // values.
    GameObject& fresh = world.instantiate(sign, {4, 0, 7}, Quat(1, 0, 0, 0), &holder.transform());
    ASSERT_EQ(&again, &first);
    EXPECT_EQ(pool.idleCount(), 0);
    for (GameObject* g : {&again, &fresh}) {
        EXPECT_TRUE(g->activeInHierarchy());
        EXPECT_EQ(g->transform().parent(), &holder.transform());
        EXPECT_EQ(g->transform().position(), Vec3(4, 0, 7));
        EXPECT_EQ(g->transform().rotation(), Quat(1, 0, 0, 0));
        // Root (4, 0, 7) plus the local offset (0, 1, 0), without any of the earlier turn or the
        // move to z = -60.
        EXPECT_EQ(g->transform().child(0)->position(), Vec3(4, 1, 7));
        EXPECT_TRUE(g->transform().child(0)->gameObject().activeInHierarchy());
    }
    // Woken, enabled and started again when it came back, as the fresh one is.
    world.step();
    for (GameObject* g : {&again, &fresh}) {
        // The reused copy counts 2: one from its first life and one from this take. The fresh one
        // counts 1.
        EXPECT_EQ(g->getComponent<Marker>()->awakes, g == &again ? 2 : 1);
        EXPECT_EQ(g->getComponent<Marker>()->enables, g == &again ? 2 : 1);
        EXPECT_EQ(g->getComponent<Marker>()->starts, g == &again ? 2 : 1);
    }
}

TEST(ObjectPoolTest, ACopyMadeAheadWakesWhenHandedOutAndHoldersLoseWhatWentBack) {
    World world;
    ObjectPool pool;
    Template sign = markerTemplate("Sign");
    pool.reserve(world, sign, 2);
    // The number is a target for idle copies, not an amount to add, so repeating the call leaves
    // 2.
    pool.reserve(world, sign, 2);  // already there: none more
    EXPECT_EQ(pool.idleCount(), 2);
    world.step();
    // Idle copies are inactive, and a lookup by name passes over inactive objects.
    EXPECT_EQ(world.find("Sign"), nullptr) << "set aside unseen";

    GameObject& a = pool.take(world, sign, {1, 0, 0}, Quat(1, 0, 0, 0));
    GameObject& b = pool.take(world, sign, {2, 0, 0}, Quat(1, 0, 0, 0));
    EXPECT_NE(&a, &b);
    EXPECT_EQ(pool.idleCount(), 0);
    world.step();
    for (GameObject* g : {&a, &b}) {
        auto* m = g->getComponent<Marker>();
        // Building ahead must not run Awake; otherwise this would read 2 after the copy is handed
        // out.
        EXPECT_EQ(m->awakes, 1) << "woken once, as it was handed out";
        EXPECT_EQ(m->enables, 1);
        EXPECT_EQ(m->starts, 1);
        EXPECT_TRUE(g->transform().child(0)->gameObject().activeInHierarchy());
    }

    // A copy that shrank itself away comes back at the scale it was made with;
    // its old holder's handle is empty, the new holder's is not.
    PooledRef held = a;
    // Scale is not an argument of take(), so the pool has to restore it itself; otherwise the copy
    // would come back invisible at zero.
    a.transform().setLocalScale({0, 0, 0});
    pool.release(a);
    EXPECT_FALSE(held);
    GameObject& again = pool.take(world, sign, {3, 0, 0}, Quat(1, 0, 0, 0));
    ASSERT_EQ(&again, &a);
    EXPECT_FALSE(held) << "handed out to someone else";
    PooledRef now = again;
    EXPECT_EQ(now.get(), &again);
    EXPECT_EQ(again.transform().localScale(), Vec3(1, 1, 1));
    world.destroy(&again);
    world.step();
    // Destroying the object empties the handle just as a release does.
    EXPECT_FALSE(now);
}

TEST(ObjectPoolTest, ACopyBackFromThePoolUpdatesAfterObjectsMadeBeforeIt) {
    World world;
    std::vector<std::string> order;
    struct Logger : Behaviour {
        // Set after addComponent has returned, which is early enough because it is used only in
        // Update, and that needs a step.
        std::vector<std::string>* order = nullptr;
        void Update() override { order->push_back(gameObject().name()); }
    };
    auto logged = [&](const std::string& name) {
        return Template{name, [&order, name](World& w) -> GameObject& {
                            GameObject& g = w.createObject(name);
                            g.addComponent<Logger>().order = &order;
                            return g;
                        }};
    };
    Template spark = logged("Spark"), car = logged("Car");
    GameObject& first = world.pool().take(world, spark, {0, 0, 0}, Quat(1, 0, 0, 0));
    world.step();
    world.pool().release(first);
    world.instantiate(car);
    world.step();
    // Made before the car but handed out again after it. Had the spark kept its old place, the
    // order would be Spark, Car.
    world.pool().take(world, spark, {0, 0, 0}, Quat(1, 0, 0, 0));
    // The earlier steps logged names as well; only the step that follows counts.
    order.clear();
    world.step();
    EXPECT_EQ(order, (std::vector<std::string>{"Car", "Spark"}));

    // Made, given back and handed out again before a step: still one update a step.
    GameObject& shortLived = world.pool().take(world, car, {0, 0, 0}, Quat(1, 0, 0, 0));
    world.pool().release(shortLived);
    world.pool().take(world, car, {0, 0, 0}, Quat(1, 0, 0, 0));
    order.clear();
    world.step();
    EXPECT_EQ(order, (std::vector<std::string>{"Car", "Spark", "Car"}));
}

TEST(ObjectPoolTest, ObjectsItDidNotMakeAreDestroyedAndDestroyedCopiesAreForgotten) {
    World world;
    ObjectPool pool;
    Template sign = markerTemplate("Sign");
    GameObject& stranger = world.instantiate(sign);
    // The pool did not hand this object out, so it destroys it instead of keeping it for reuse.
    pool.release(stranger);
    world.step();
    EXPECT_EQ(world.find("Sign"), nullptr);

    GameObject& taken = pool.take(world, sign, {0, 0, 0}, Quat(1, 0, 0, 0));
    pool.release(taken);
    world.destroy(&taken);  // a scene unload takes the idle ones too
    world.step();
    // The idle copy was destroyed behind the pool's back. It must drop out of the count, and the
    // next take has to build a new one rather than return a dead object.
    EXPECT_EQ(pool.idleCount(), 0);
    GameObject& made = pool.take(world, sign, {0, 0, 1}, Quat(1, 0, 0, 0));
    EXPECT_TRUE(made.activeInHierarchy());
    EXPECT_EQ(made.transform().position(), Vec3(0, 0, 1));
}
