/*
 * Pins down when the world calls a behaviour's hooks, and in which order, as objects are created,
 * stepped, switched on and off, and destroyed. Recorder appends "id:hook" to the shared journal,
 * and most tests compare that list with the exact sequence expected. Waking and enabling happen
 * outside the step loop, while starting and updating need world.step(), so where a test clears the
 * journal or steps the world is part of what it checks. The later tests cover component lookup and
 * handlers that change the tree during an activation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Lives outside the fixture so that recorders can reach it without a pointer. It therefore
// outlasts a test, and SetUp has to empty it.
std::vector<std::string> journal;

struct Recorder : Behaviour {
    std::string id;
    int order = 0;
    int fieldSetByBuilder = 0;
    // Starts at -1 to tell "Awake has not run" from "Awake ran before the builder set the field",
    // which would leave 0.
    int fieldSeenInAwake = -1;
    explicit Recorder(std::string i, int o = 0) : id(std::move(i)), order(o) {}
    int executionOrder() const override { return order; }
    void note(const char* what) { journal.push_back(id + ":" + what); }
    void Awake() override {
        fieldSeenInAwake = fieldSetByBuilder;
        note("Awake");
    }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
};

// Makes a new object with a recorder during its first Update.
struct Spawner : Recorder {
    using Recorder::Recorder;
    // Limits the spawning to one child; without it each further step would add another "new" to
    // the journal.
    bool spawned = false;
    void Update() override {
        // Logged before the child is made, so "s:Update" stands ahead of "new:Awake".
        Recorder::Update();
        if (spawned) return;
        spawned = true;
        world().createObject("child").addComponent<Recorder>("new");
    }
};

struct LifecycleTest : ::testing::Test {
    World world;
    void SetUp() override { journal.clear(); }
};

}  // namespace

TEST_F(LifecycleTest, SceneObjectsWakeStartAndUpdateInOrder) {
    world.scenes().add("S", [](World& w) {
        auto& a = w.createObject("a").addComponent<Recorder>("a", 0);
        // Set after addComponent has returned, yet Awake must see the 7: objects built by a scene
        // wake when the builder has finished, not as components are added.
        a.fieldSetByBuilder = 7;
        w.createObject("b").addComponent<Recorder>("b", -10);
        w.createObject("c").addComponent<Recorder>("c", 0);
    });
    ASSERT_TRUE(world.scenes().loadNow("S"));
    // Waking follows creation order and ignores executionOrder: b has -10 but still comes second.
    // Awake and OnEnable run as a pair per object.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable",
                                                  "c:Awake", "c:OnEnable"}));
    EXPECT_EQ(world.find("a")->getComponent<Recorder>()->fieldSeenInAwake, 7);
    journal.clear();
    world.step();
    // Start keeps creation order too. Update and LateUpdate sort by executionOrder, so b at -10
    // goes first, and the tie between a and c at 0 falls back to creation order.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Start", "b:Start", "c:Start", "b:Update",
                                                  "a:Update", "c:Update", "b:LateUpdate",
                                                  "a:LateUpdate", "c:LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateWakesAtOnceAndStartsNextStep) {
    world.createObject("s").addComponent<Spawner>("s");
    world.step();
    // The child wakes inside the spawner's Update, but gets no Start, Update or LateUpdate in that
    // step.
    EXPECT_EQ(journal, (std::vector<std::string>{"s:Awake", "s:OnEnable", "s:Start", "s:Update",
                                                  "new:Awake", "new:OnEnable", "s:LateUpdate"}));
    journal.clear();
    world.step();
    // The child's Start runs ahead of the whole update pass, so it has started before its own
    // first Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"new:Start", "s:Update", "new:Update",
                                                  "s:LateUpdate", "new:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheStepAndTakesChildren) {
    auto& parent = world.createObject("parent");
    parent.addComponent<Recorder>("p");
    world.createObject("kid", &parent.transform()).addComponent<Recorder>("k");
    // A handle rather than a reference, because it can still be tested after the object is gone,
    // when it reads as empty.
    Ref<GameObject> handle = parent;
    world.step();
    journal.clear();

    struct Killer : Behaviour {
        Ref<GameObject> target;
        void Update() override {
            // Once the target is destroyed the handle is empty, and later steps end here.
            if (!target) return;
            world().destroy(target.get());
            EXPECT_TRUE(target);  // still there for the rest of the step
        }
    };
    world.createObject("killer").addComponent<Killer>().target = handle;
    world.step();  // killer starts
    world.step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(world.find("kid"), nullptr);
    // Parent and kid still log their updates in the step that destroys them, so the last four
    // entries are compared. The parent is disabled and destroyed completely before its kid.
    auto tail = std::vector<std::string>(journal.end() - 4, journal.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"p:OnDisable", "p:OnDestroy", "k:OnDisable",
                                               "k:OnDestroy"}));
}

TEST_F(LifecycleTest, DeactivationDisablesAndReactivationDoesNotStartAgain) {
    auto& g = world.createObject("g");
    auto& r = g.addComponent<Recorder>("g");
    auto& kid = world.createObject("kid", &g.transform());
    kid.addComponent<Recorder>("k");
    world.step();
    journal.clear();
    g.setActive(false);
    // The kid's own flag stays true; it is inactive through its parent, which is why switching the
    // parent on brings it back without touching the kid.
    EXPECT_FALSE(kid.activeInHierarchy());
    EXPECT_TRUE(kid.activeSelf());
    world.step();
    // The step in between adds nothing: inactive objects get no updates.
    EXPECT_EQ(journal, (std::vector<std::string>{"g:OnDisable", "k:OnDisable"}));
    journal.clear();
    g.setActive(true);
    world.step();
    // No second Awake or Start, and the updates resume in the very next step.
    EXPECT_EQ(journal, (std::vector<std::string>{"g:OnEnable", "k:OnEnable", "g:Update",
                                                  "k:Update", "g:LateUpdate", "k:LateUpdate"}));
    EXPECT_TRUE(r.hasStarted());
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
    GameObject* g = nullptr;
    // Inside build() waking waits until the function has returned, so setActive(false) gets in
    // before Awake. Added outside it, the recorder would wake at once.
    world.build([&] {
        g = &world.createObject("sleeper");
        g->addComponent<Recorder>("z");
        g->setActive(false);
    });
    world.step();
    EXPECT_TRUE(journal.empty());
    g->setActive(true);
    // Checked before any step: the activating call itself runs the delayed Awake and OnEnable.
    // Start still waits for the next step.
    EXPECT_EQ(journal, (std::vector<std::string>{"z:Awake", "z:OnEnable"}));
    world.step();
    EXPECT_EQ(journal[2], "z:Start");
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButNeitherStartsNorUpdates) {
    auto& g = world.createObject("g");
    // Disabling within build() comes before OnEnable. Awake depends on the object being active,
    // not on the enabled flag, so it is the one hook that runs.
    world.build([&] { g.addComponent<Recorder>("d").setEnabled(false); });
    world.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"d:Awake"}));
    g.getComponent<Recorder>()->setEnabled(true);
    world.step();
    // Enabling later catches up on OnEnable and Start, and the first Update follows in the same
    // step, with no second Awake.
    EXPECT_EQ(journal, (std::vector<std::string>{"d:Awake", "d:OnEnable", "d:Start", "d:Update",
                                                  "d:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    auto& g = world.createObject("g");
    auto& r = g.addComponent<Recorder>("r");
    // The plain reference r dangles once the step has removed the component, so the checks go
    // through this handle.
    Ref<Recorder> ref = r;
    world.destroy(&r);
    world.step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(g.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(journal.back(), "r:OnDestroy");
    EXPECT_EQ(world.find("g"), &g);
}

TEST_F(LifecycleTest, ComponentLookupAcrossChildren) {
    auto& root = world.createObject("root");
    auto& a = world.createObject("a", &root.transform());
    auto& b = world.createObject("b", &a.transform());
    auto& rb = b.addComponent<Recorder>("rb");
    EXPECT_EQ(root.getComponentInChildren<Recorder>(), &rb);
    // The upward search begins at the component's own object, so rb finds itself.
    EXPECT_EQ(rb.getComponentInParent<Recorder>(), &rb);
    a.setActive(false);
    // Switching off a hides b as well, so the search skips rb unless told to include inactive
    // objects.
    EXPECT_EQ(root.getComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.getComponentInChildren<Recorder>(true), &rb);
    std::vector<Recorder*> all;
    root.getComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 1u);
    // Path lookup from a transform goes by child names and still finds inactive objects, unlike
    // world.find below.
    EXPECT_EQ(root.transform().find("a/b"), &b.transform());
    EXPECT_EQ(root.transform().find("a/x"), nullptr);
    EXPECT_EQ(world.find("b"), nullptr);  // inactive objects are not found by name
}

// Handlers that change the tree while an activation walks it: the walk sees
// the children it started with, and every one of them is told.
TEST_F(LifecycleTest, ActivationWalkSurvivesHandlersThatChangeTheTree) {
    struct AddsSiblings : Recorder {
        using Recorder::Recorder;
        void OnEnable() override {
            Recorder::OnEnable();
            Transform* parent = transform().parent();
            // Runs within addComponent during the setup as well, so 32 siblings exist before the
            // mover is created.
            for (int i = 0; i < 32; ++i) world().createObject("sibling", parent);
        }
    };
    struct MovesSiblingAway : Recorder {
        using Recorder::Recorder;
        Ref<GameObject> sibling;
        void OnDisable() override {
            Recorder::OnDisable();
            // Keeps the local placement and makes the sibling a root, out of reach of the parent's
            // active flag.
            if (sibling) sibling->transform().setParent(nullptr, false);
        }
    };
    auto& parent = world.createObject("parent");
    auto& first = world.createObject("first", &parent.transform());
    first.addComponent<AddsSiblings>("first");
    auto& mover = world.createObject("mover", &parent.transform());
    auto& last = world.createObject("last", &parent.transform());
    last.addComponent<Recorder>("last");
    mover.addComponent<MovesSiblingAway>("mover").sibling = last;
    world.step();
    journal.clear();

    parent.setActive(false);  // mover takes "last" out of the walk's list
    // Last logs nothing: it became a root before its turn came, so it was not switched off.
    EXPECT_EQ(journal, (std::vector<std::string>{"first:OnDisable", "mover:OnDisable"}));
    EXPECT_EQ(last.transform().parent(), nullptr);
    EXPECT_TRUE(last.activeInHierarchy());

    journal.clear();
    parent.setActive(true);  // first adds siblings while the walk goes on
    EXPECT_EQ(journal, (std::vector<std::string>{"first:OnEnable", "mover:OnEnable"}));
    // First and mover, plus 32 siblings from the setup and 32 from this activation, make 66; last
    // is no longer a child. Siblings added during the walk must be active too, though the walk
    // does not visit them.
    EXPECT_EQ(parent.transform().childCount(), 2 + 2 * 32);
    for (Transform* c : parent.transform().children())
        EXPECT_TRUE(c->gameObject().activeInHierarchy());
}
