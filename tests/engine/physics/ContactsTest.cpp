/*
 * Checks which contact calls the physics world makes as boxes start and stop overlapping, who
 * receives them and in what order. The tests place, disable or destroy boxes between steps, and
 * Recorder behaviours append a line per call to one shared journal. stepAndTake() runs a step and
 * empties that journal, so each expected list covers just what happened since the last take. The
 * final test drops the journal and compares the calls with a brute-force overlap check over random
 * boxes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// Shared by the recorders of a test, so that calls to different objects end up in one list whose
// order can be checked. SetUp() empties it because it outlives the fixture.
std::vector<std::string> journal;

// Writes every contact call as "receiver:Kind other".
struct Recorder : Behaviour {
    // Runs after the line is written, so a handler that destroys or disables something still
    // leaves its own call in the journal. Exit calls do not run it.
    std::function<void(Collider&)> onEnter;
    void note(const char* what, Collider& other) {
        // The receiver is the object holding this behaviour, which need not be the one with the
        // touching collider: a body's object also hears for its children.
        journal.push_back(gameObject().name() + ":" + what + " " + other.gameObject().name());
    }
    void OnTriggerEnter(Collider& other) override {
        note("TriggerEnter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { note("TriggerExit", other); }
    void OnCollisionEnter(Collider& other) override {
        note("CollisionEnter", other);
        if (onEnter) onEnter(other);
    }
    void OnCollisionExit(Collider& other) override { note("CollisionExit", other); }
};

struct ContactsTest : ::testing::Test {
    World world;
    void SetUp() override { journal.clear(); }

    // Makes a box with a collider of default size, one unit a side, so two unscaled boxes overlap
    // while their centres are less than 1 apart on all three axes. Objects made earlier come first
    // in the expected lists.
    GameObject& box(const std::string& name, Vec3 position, bool trigger = false,
                    Transform* parent = nullptr) {
        GameObject& g = world.createObject(name, parent);
        g.transform().setLocalPosition(position);
        g.addComponent<BoxCollider>().isTrigger = trigger;
        g.addComponent<Recorder>();
        return g;
    }
    std::vector<std::string> stepAndTake() {
        world.step();
        std::vector<std::string> out;
        // Swapping hands over the lines and leaves the journal empty for the next step.
        out.swap(journal);
        return out;
    }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(ContactsTest, TriggerEntersOnceWhileOverlappingAndExitsOnceWhenApart) {
    GameObject& t = box("T", {0, 0, 0}, true);
    GameObject& b = box("B", {5, 0, 0});
    EXPECT_EQ(stepAndTake(), Lines{});
    b.transform().setLocalPosition({0.5f, 0, 0});
    // One contact makes two calls, one to each side, but counts once in contactCount().
    EXPECT_EQ(stepAndTake(), (Lines{"T:TriggerEnter B", "B:TriggerEnter T"}));
    EXPECT_EQ(stepAndTake(), Lines{});
    EXPECT_EQ(world.physics().contactCount(), 1u);
    b.transform().setLocalPosition({0.99f, 0.5f, -0.3f});  // still overlapping
    EXPECT_EQ(stepAndTake(), Lines{});
    b.transform().setLocalPosition({1.0f, 0, 0});  // faces touch: no shared volume
    EXPECT_EQ(stepAndTake(), (Lines{"T:TriggerExit B", "B:TriggerExit T"}));
    EXPECT_EQ(stepAndTake(), Lines{});
    EXPECT_EQ(world.physics().contactCount(), 0u);
    (void)t;
}

TEST_F(ContactsTest, EndingAContactReportsTheExitOnceWhateverEndsIt) {
    struct Case {
        const char* name;
        std::function<void(World&, GameObject& other)> end;
        // Which side is told depends on what was ended. Losing only its collider leaves B alive
        // and listening, so both hear the exit; a deactivated or destroyed B hears nothing, and T
        // alone is told.
        Lines expected;  // in the step the contact is ended
    };
    const std::vector<Case> cases = {
        {"disable collider",
         [](World&, GameObject& o) { o.getComponent<BoxCollider>()->setEnabled(false); },
         {"T:TriggerExit B", "B:TriggerExit T"}},
        {"deactivate object",
         [](World&, GameObject& o) { o.setActive(false); },
         {"T:TriggerExit B"}},
        {"deactivate parent",
         [](World&, GameObject& o) { o.transform().parent()->gameObject().setActive(false); },
         {"T:TriggerExit B"}},
        {"destroy object", [](World& w, GameObject& o) { w.destroy(&o); }, {"T:TriggerExit B"}},
        {"destroy parent",
         [](World& w, GameObject& o) { w.destroy(&o.transform().parent()->gameObject()); },
         {"T:TriggerExit B"}},
        {"destroy collider",
         [](World& w, GameObject& o) { w.destroy(o.getComponent<BoxCollider>()); },
         {"T:TriggerExit B", "B:TriggerExit T"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& t = box("T", {0, 0, 0}, true);
        GameObject& holder = world.createObject("holder");
        GameObject& b = box("B", {0.5f, 0, 0}, false, &holder.transform());
        // References instead of plain pointers, since one case has already destroyed the holder by
        // the time of the cleanup loop below.
        const Ref<GameObject> left[] = {&t, &holder};
        ASSERT_EQ(stepAndTake(), (Lines{"T:TriggerEnter B", "B:TriggerEnter T"}));
        c.end(world, b);
        EXPECT_EQ(stepAndTake(), c.expected);
        EXPECT_EQ(world.physics().contactCount(), 0u);
        EXPECT_EQ(stepAndTake(), Lines{});
        for (const Ref<GameObject>& g : left)  // what the case left standing
            world.destroy(g.get());
        // Carries out the removals and throws away their lines, so that the next case begins with
        // an empty world and journal.
        stepAndTake();
    }
    // Shows that none of the cases left a collider registered.
    EXPECT_EQ(world.physics().colliderCount(), 0u);
}

TEST_F(ContactsTest, ReenablingACollider_StartsANewContact) {
    box("T", {0, 0, 0}, true);
    auto* c = box("B", {0.5f, 0, 0}).getComponent<BoxCollider>();
    stepAndTake();
    // Contacts are compared at the step, not at the call, so switching off and on again in between
    // goes unnoticed. Only a step taken while the collider is off ends the contact and lets a new
    // one begin.
    c->setEnabled(false);
    c->setEnabled(true);  // within one step: the contact never ended
    EXPECT_EQ(stepAndTake(), Lines{});
    c->setEnabled(false);
    stepAndTake();
    c->setEnabled(true);
    EXPECT_EQ(stepAndTake(), (Lines{"T:TriggerEnter B", "B:TriggerEnter T"}));
}

// Triggers need no body, but two solid boxes report a contact only if at least one has a body that
// is not kinematic. Two kinematic bodies, or a kinematic one against a plain box, stay silent.
TEST_F(ContactsTest, SolidPairsCollideOnlyWhenOneHasASimulatedBody) {
    enum Body { NONE, DYNAMIC, KINEMATIC };
    struct Case {
        Body a, b;
        bool collides;
    };
    const Case cases[] = {{NONE, NONE, false},           {DYNAMIC, NONE, true},
                          {NONE, DYNAMIC, true},         {KINEMATIC, NONE, false},
                          {KINEMATIC, KINEMATIC, false}, {KINEMATIC, DYNAMIC, true},
                          {DYNAMIC, DYNAMIC, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bodies " << c.a << " " << c.b);
        GameObject& a = box("A", {0, 0, 0});
        GameObject& b = box("B", {0, 0.5f, 0});
        for (auto [g, kind] : {std::pair{&a, c.a}, std::pair{&b, c.b}}) {
            if (kind == NONE) continue;
            auto& body = g->addComponent<Rigidbody>();
            // Gravity would move the dynamic boxes on its own; without it their place depends on
            // the test.
            body.useGravity = false;
            body.isKinematic = kind == KINEMATIC;
        }
        Lines enter = c.collides ? Lines{"A:CollisionEnter B", "B:CollisionEnter A"} : Lines{};
        Lines exit = c.collides ? Lines{"A:CollisionExit B", "B:CollisionExit A"} : Lines{};
        EXPECT_EQ(stepAndTake(), enter);
        // The centres are now about 3 apart, well beyond the box size of 1, so a pair that
        // collided has to report its exit.
        b.transform().setLocalPosition({0, 3, 0});
        EXPECT_EQ(stepAndTake(), exit);
        world.destroy(&a);
        world.destroy(&b);
        stepAndTake();
    }
}

TEST_F(ContactsTest, BodyOnAnAncestorHearsItsChildsContactsButNotItsOwnColliders) {
    GameObject& car = world.createObject("car");
    car.addComponent<Rigidbody>().useGravity = false;
    car.addComponent<Recorder>();
    car.addComponent<BoxCollider>();  // the body's own solid box overlaps its trigger
    box("sensor", {0, 0, 0}, true, &car.transform());
    box("coin", {0.5f, 0, 0}, true);
    // The coin overlaps two colliders of the car, its own box and the sensor, and each pair is
    // reported separately, so car appears twice. The coin is told of the collider it met, car or
    // sensor, not of the body behind it. The overlap of box and sensor is absent because both
    // belong to the same body.
    EXPECT_EQ(stepAndTake(),
              (Lines{"car:TriggerEnter coin", "coin:TriggerEnter car", "sensor:TriggerEnter coin",
                     "car:TriggerEnter coin", "coin:TriggerEnter sensor"}));
}

TEST_F(ContactsTest, CallsFollowCreationOrderNotPlace) {
    box("A", {2, 0, 0});
    box("B", {-2, 0, 0});
    GameObject& t = box("T", {0, 0, 0}, true);
    // Six units wide, T reaches from x = -3 to 3 and covers A, B and U at once.
    t.transform().setLocalScale({6, 1, 1});
    box("U", {-2.2f, 0, 0}, true);
    // Pairs are sorted by the older collider and then by the younger: A-T, B-T, B-U, T-U. Within a
    // pair the older one is told first. A sort by place would put B before A.
    EXPECT_EQ(stepAndTake(), (Lines{"A:TriggerEnter T", "T:TriggerEnter A", "B:TriggerEnter T",
                                    "T:TriggerEnter B", "B:TriggerEnter U", "U:TriggerEnter B",
                                    "T:TriggerEnter U", "U:TriggerEnter T"}));
    // Lifts T away from the other three. B and U still overlap each other, so their contact gives
    // no exit.
    t.transform().setLocalPosition({0, 5, 0});
    EXPECT_EQ(stepAndTake(), (Lines{"A:TriggerExit T", "T:TriggerExit A", "B:TriggerExit T",
                                    "T:TriggerExit B", "T:TriggerExit U", "U:TriggerExit T"}));
}

TEST_F(ContactsTest, HandlerDestroyingTheOtherObjectsGetsTheirExitsAtTheEndOfTheStep) {
    GameObject& t = box("T", {0, 0, 0}, true);
    // The destroyed boxes hear nothing from here on, not even the enter call that was due to them,
    // while T still gets an exit for each.
    t.getComponent<Recorder>()->onEnter = [this](Collider& other) {
        world.destroy(&other.gameObject());
    };
    box("c1", {0.5f, 0, 0});
    box("c2", {-0.5f, 0, 0});
    // Both enters come before the first exit: destroying c1 in the middle of the calls does not
    // slip its exit in ahead of c2.
    EXPECT_EQ(stepAndTake(), (Lines{"T:TriggerEnter c1", "T:TriggerEnter c2", "T:TriggerExit c1",
                                    "T:TriggerExit c2"}));
    EXPECT_EQ(world.find("c1"), nullptr);
    EXPECT_EQ(world.physics().contactCount(), 0u);
    EXPECT_EQ(stepAndTake(), Lines{});
}

TEST_F(ContactsTest, HandlerDisablingAGateStopsALaterCarPassingItInTheSameStep) {
    GameObject& p = box("P", {0, 0, -1.5f}, true);
    box("R", {0, 0, 1.5f}, true);
    GameObject& gate = box("G", {0, 0, 0});
    // Stretched to z = -2.5 to 2.5, the gate overlaps both P and R, which are too far apart to
    // touch each other.
    gate.transform().setLocalScale({1, 1, 5});
    p.getComponent<Recorder>()->onEnter = [](Collider& other) { other.setEnabled(false); };
    // The pair being reported is finished, so G still hears of P after its collider was disabled.
    // The later pair R-G is dropped, and as it had no enter it gets no exit in the next step.
    EXPECT_EQ(stepAndTake(), (Lines{"P:TriggerEnter G", "G:TriggerEnter P"}));
    EXPECT_EQ(stepAndTake(), (Lines{"P:TriggerExit G", "G:TriggerExit P"}));
    // With the handler gone both pairs enter, which shows that R was in reach all along.
    gate.getComponent<BoxCollider>()->setEnabled(true);
    p.getComponent<Recorder>()->onEnter = nullptr;
    EXPECT_EQ(stepAndTake(), (Lines{"P:TriggerEnter G", "G:TriggerEnter P", "R:TriggerEnter G",
                                    "G:TriggerEnter R"}));
}

TEST_F(ContactsTest, HandlerMakingCollidersAndDeactivatingItselfMidDispatch) {
    GameObject& t = box("T", {0, 0, 0}, true);
    int made = 0;
    t.getComponent<Recorder>()->onEnter = [&](Collider&) {
        // Only the first call makes a box. The new box overlaps T too, so without the counter its
        // own enter would make another.
        if (made++ < 1) box("new", {0, 0.3f, 0});
    };
    // Added after the handler was set, so the handler belongs to the first recorder and this one
    // merely listens.
    t.addComponent<Recorder>();  // second listener on the same object
    box("a", {0.5f, 0, 0});
    EXPECT_EQ(stepAndTake(), (Lines{"T:TriggerEnter a", "T:TriggerEnter a", "a:TriggerEnter T"}));
    // A box made during the calls joins in at the next step, not in the one that made it.
    EXPECT_EQ(stepAndTake(),
              (Lines{"T:TriggerEnter new", "T:TriggerEnter new", "new:TriggerEnter T"}));

    // A handler that deactivates its own object: its other behaviours hear nothing more.
    t.getComponent<Recorder>()->onEnter = [&](Collider&) { t.setActive(false); };
    box("b", {-0.5f, 0, 0});
    // The second recorder on T is skipped, but b on the other side is still told.
    EXPECT_EQ(stepAndTake(), (Lines{"T:TriggerEnter b", "b:TriggerEnter T"}));
    // T is inactive and hears none of the exits; the three boxes it was touching do, in the order
    // they were made.
    EXPECT_EQ(stepAndTake(), (Lines{"a:TriggerExit T", "new:TriggerExit T", "b:TriggerExit T"}));
}

TEST_F(ContactsTest, RemovingEverythingAtOnceLeavesNothingBehind) {
    // The boxes stand 0.1 apart and are 1 wide, so each overlaps many neighbours. Those with even
    // numbers are triggers, which is enough for contacts without a body.
    for (int i = 0; i < 20; ++i) box("o" + std::to_string(i), {0.1f * float(i), 0, 0}, i % 2 == 0);
    stepAndTake();
    EXPECT_GT(world.physics().contactCount(), 0u);
    world.unloadSceneObjects();
    // Both counts are checked without another step, so unloading has to clear the contacts itself.
    EXPECT_EQ(world.physics().contactCount(), 0u);
    EXPECT_EQ(world.physics().colliderCount(), 0u);
    EXPECT_EQ(journal, Lines{});  // everyone was dying: nobody is told
}

namespace {

// Keeps the set of open contacts from the enter and exit calls it hears.
struct ContactSet : Behaviour {
    // Points to one set shared by the behaviours, holding (own collider, other collider). A
    // contact therefore fills two entries, one from each side.
    std::set<std::pair<const Collider*, const Collider*>>* open = nullptr;
    void OnTriggerEnter(Collider& other) override {
        // insert() reports false for a pair that is already there, which catches a repeated enter;
        // below, erase() returning 0 catches an exit that had no enter.
        EXPECT_TRUE(open->insert({getComponent<Collider>(), &other}).second) << "entered twice";
    }
    void OnTriggerExit(Collider& other) override {
        EXPECT_EQ(open->erase({getComponent<Collider>(), &other}), 1u) << "exit without enter";
    }
};

}  // namespace

TEST_F(ContactsTest, SweepFindsExactlyTheOverlappingBoxesAsThingsMoveAndSpread) {
    std::set<std::pair<const Collider*, const Collider*>> open;
    std::vector<GameObject*> objects;
    // A fixed seed gives the same boxes and moves on each run, so a failing step can be
    // reproduced.
    Random rng(3);
    for (int i = 0; i < 60; ++i) {
        GameObject& g = world.createObject("o");
        // Widths and depths vary from 0.2 to 3, so small boxes can lie inside the span of large
        // ones.
        g.addComponent<BoxCollider>(Vec3(0), Vec3(rng.range(0.2f, 3.0f), 1, rng.range(0.2f, 3.0f)))
            .isTrigger = true;
        g.addComponent<ContactSet>().open = &open;
        objects.push_back(&g);
    }
    // First spread along z, then along x: the sweep changes axis on the way.
    for (int s = 0; s < 120; ++s) {
        // For the first 60 steps the boxes spread 40 units either way along z and 2 along x, then
        // the two are swapped. Steps 0 and 60 place all boxes anew; the others move a random
        // share, so contacts that last are tested along with those that change.
        float along = s < 60 ? 40.0f : 2.0f, across = s < 60 ? 2.0f : 40.0f;
        for (GameObject* g : objects)
            if (rng.range(0, 3) == 0 || s == 0 || s == 60)
                g->transform().setLocalPosition(
                    {rng.range(-across, across), rng.range(-0.5f, 0.5f), rng.range(-along, along)});
        world.step();
        // Counts the overlaps by testing all pairs directly, 60 * 59 / 2 = 1770 a step. It is slow
        // but simple enough to judge the sweep by.
        size_t expected = 0;
        for (size_t i = 0; i < objects.size(); ++i)
            for (size_t j = i + 1; j < objects.size(); ++j) {
                auto* a = objects[i]->getComponent<Collider>();
                auto* b = objects[j]->getComponent<Collider>();
                bool overlap = a->bounds().intersects(b->bounds());
                expected += overlap;
                // Both directions are checked, since a call that reached only one side would leave
                // just one of the two entries.
                ASSERT_EQ(open.count({a, b}) == 1, overlap) << "step " << s;
                ASSERT_EQ(open.count({b, a}) == 1, overlap) << "step " << s;
            }
        // The physics world counts a pair once, so this compares with the number of pairs and not
        // with the size of the set.
        ASSERT_EQ(world.physics().contactCount(), expected);
    }
}
