// The garage: its purchase and upgrade rules on the store, and the real
// scene by mouse, keys, pad and touch: changing the vehicle, buying and
// upgrading it with the bars following, the video that grants it on the ad
// network, and the start that races the vehicle chosen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/VehicleSelection.h"
#include "game/menus/VehicleShop.h"
#include "game/scenes/LevelReviewScene.h"
#include "game/scenes/VehicleSelectionScene.h"
#include "game/services/AdCards.h"
#include "game/services/AdsHandler.h"
#include "game/services/ServiceBridge.h"
#include "game/state/PrefKeys.h"

namespace bendway {
namespace {

using engine::GameObject;
using engine::Key;
using engine::PadButton;
using engine::Platform;
using engine::Vec2;
using shop::Outcome;
using shop::Stat;

// The store key of a car's ownership flag, with cars numbered from 1. A stored 1 marks the car
// owned; car 1 counts as owned without it.
std::string status(int car) {
    return keys::numbered(keys::VEHICLE_STATUS, car);
}

// Every key and int value the store holds, to see that nothing was written.
std::vector<std::pair<std::string, int>> contents(const engine::PrefStore& prefs) {
    std::vector<std::pair<std::string, int>> out;
    // The key goes into the snapshot beside its value, so a key newly written as 0 still shows up
    // as a difference.
    for (const std::string& k : prefs.writtenKeys()) out.emplace_back(k, prefs.getInt(k));
    return out;
}

// Runs each purchase on a fresh store and checks the outcome, the coins left and the ownership. A
// refusal must also leave the whole store as it was.
TEST(VehicleShop, BuyingTakesThePriceOrStoresNothing) {
    struct Case {
        const char* what;
        int car, coins;
        bool ownedBefore;
        Outcome outcome;
        int coinsAfter;
    };
    // The rows fix prices at their edges: car 2 goes for exactly 800, car 5 is refused at 4499,
    // and car 8 costs 12500 - 500 = 12000.
    const Case cases[] = {
        {"exact price", 2, 800, false, Outcome::Done, 0},
        {"more than enough", 8, 12500, false, Outcome::Done, 500},
        {"one coin short", 5, 4499, false, Outcome::NotEnoughCoins, 4499},
        {"no coins", 3, 0, false, Outcome::NotEnoughCoins, 0},
        {"already owned", 4, 9000, true, Outcome::AlreadyOwned, 9000},
        {"the first is everyone's", 1, 100, false, Outcome::AlreadyOwned, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto prefs = engine::PrefStore::inMemory();
        prefs->setInt(keys::TOTAL_COINS, c.coins);
        // The row for car 1 leaves the flag unset on purpose: it must come back as AlreadyOwned
        // with nothing in the store to say so.
        if (c.ownedBefore) prefs->setInt(status(c.car), 1);
        // Taken after the set-up, so the coins and the flag written above belong to the expected
        // contents.
        auto before = contents(*prefs);
        EXPECT_EQ(shop::buy(*prefs, c.car), c.outcome);
        EXPECT_EQ(prefs->getInt(keys::TOTAL_COINS), c.coinsAfter);
        // Done and AlreadyOwned both end with the car owned; of the outcomes in the table, just
        // NotEnoughCoins leaves it for sale.
        EXPECT_EQ(shop::owned(*prefs, c.car), c.outcome != Outcome::NotEnoughCoins);
        if (c.outcome != Outcome::Done) {
            EXPECT_EQ(contents(*prefs), before);
        }
    }
}

// Walks two cars from stock to the speed cap on one shared store. The rows depend on their order,
// since each starts from the speed the row before it left.
TEST(VehicleShop, EachUpgradeStepCostsMoreUpToTheCap) {
    // Car 1 and car 8, step by step from stock, with coins for all of them.
    struct Step {
        int car, cost, speed;
    };
    // Speed rises by 3 a step, from 35 to the cap of 50. Car 1 pays 150 times the step number; car
    // 8 pays 412.5 times it, rounded down, so its third step is 1237.5 and costs 1237.
    const Step steps[] = {{1, 150, 38}, {1, 300, 41}, {1, 450, 44},  {1, 600, 47},  {1, 750, 50},
                          {8, 412, 38}, {8, 825, 41}, {8, 1237, 44}, {8, 1650, 47}, {8, 2062, 50}};
    auto prefs = engine::PrefStore::inMemory();
    prefs->setInt(status(8), 1);
    // A running balance kept beside the store. The ten steps cost 2250 + 6186 = 8436, so 11564
    // coins are left when the cap is tested.
    int coins = 20000;
    prefs->setInt(keys::TOTAL_COINS, coins);
    for (const Step& s : steps) {
        SCOPED_TRACE("car " + std::to_string(s.car) + " to " + std::to_string(s.speed));
        // Asked before the upgrade, because a successful upgrade moves the price on to the next
        // step.
        EXPECT_EQ(shop::nextUpgradeCost(*prefs, s.car, Stat::Speed), s.cost);
        // Fatal on failure, as the later rows would otherwise start from the wrong speed and
        // report misleading errors.
        ASSERT_EQ(shop::upgrade(*prefs, s.car, Stat::Speed), Outcome::Done);
        coins -= s.cost;
        EXPECT_EQ(prefs->getInt(keys::TOTAL_COINS), coins);
        EXPECT_EQ(prefs->getInt(keys::numbered("SpeedPercent", s.car)), s.speed);
    }
    for (int car : {1, 8}) {
        auto before = contents(*prefs);
        // A cost of 0 means there is no further step. With 11564 coins still in the store, the
        // refusal below can come from the cap and not from the price.
        EXPECT_EQ(shop::nextUpgradeCost(*prefs, car, Stat::Speed), 0);
        EXPECT_EQ(shop::upgrade(*prefs, car, Stat::Speed), Outcome::Capped);
        EXPECT_EQ(contents(*prefs), before) << "a capped upgrade stores nothing";
    }
}

// Covers the three stats from stock, from a stored value and at each kind of refusal. On car 1's
// second step 300 coins are enough for the brake, while 299 are too few for handling.
TEST(VehicleShop, UpgradesStartFromTheRaceStockAndRefuseWithoutStoring) {
    struct Case {
        const char* what;
        Stat stat;
        // A stored value of -1 means the key is left out, so the upgrade has to start from the
        // stock value.
        int car, stored, coins;
        bool owned;
        Outcome outcome;
        const char* key;
        int valueAfter;
    };
    // Stored nothing: the race's stock values 35, 35 and 20.
    const Case cases[] = {
        {"speed from stock", Stat::Speed, 1, -1, 150, true, Outcome::Done, "SpeedPercent1", 38},
        {"handling from stock", Stat::Handling, 2, -1, 500, true, Outcome::Done, "HandlingPercent2",
         38},
        {"brake from stock", Stat::Brake, 3, -1, 500, true, Outcome::Done, "BrakePercent3", 22},
        {"brake one step on", Stat::Brake, 1, 22, 300, true, Outcome::Done, "BrakePercent1", 24},
        {"too few coins", Stat::Handling, 1, 38, 299, true, Outcome::NotEnoughCoins,
         "HandlingPercent1", 38},
        {"not owned", Stat::Speed, 4, -1, 9000, false, Outcome::NotOwned, "SpeedPercent4", 35},
        {"brake capped", Stat::Brake, 2, 30, 9000, true, Outcome::Capped, "BrakePercent2", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto prefs = engine::PrefStore::inMemory();
        prefs->setInt(keys::TOTAL_COINS, c.coins);
        // Car 1 needs no flag, so its rows also show that an upgrade accepts ownership that is not
        // written in the store.
        if (c.owned && c.car != 1) prefs->setInt(status(c.car), 1);
        if (c.stored >= 0) prefs->setInt(c.key, c.stored);
        auto before = contents(*prefs);
        EXPECT_EQ(shop::upgrade(*prefs, c.car, c.stat), c.outcome);
        // The fallback is the stat's stock value, so a refused upgrade with no key reads as stock:
        // car 4 gives 35. A successful one reads 38 or 22, which the fallback could not supply.
        EXPECT_EQ(prefs->getInt(c.key, c.stat == Stat::Brake ? 20 : 35), c.valueAfter);
        if (c.outcome != Outcome::Done) {
            EXPECT_EQ(contents(*prefs), before);
        }
    }
}

// The garage on its real scene; the race and the level map are stand-ins.
struct Garage {
    engine::World world;
    // The id of the last touch. tap() raises it first, so the first touch is 1 and no two taps
    // share an id.
    int64_t finger = 0;

    explicit Garage(Platform platform = Platform::Desktop)
        : world(engine::WorldOptions{.platform = platform}) {
        world.input().setBackend(std::make_unique<engine::ScriptedInput>());
        world.ui().setScreenSize(1280, 720);
        // The real scenes are registered first; the loop then puts empty loaders under two of the
        // names, so arriving there shows in the active scene's name without building a race or a
        // map.
        registerScenes(world.scenes());
        for (const char* name : {"GamePlay", "LevelSelection"})
            world.scenes().add(name, [](engine::World&) {});
    }
    // These statics outlive the world. Left alone, a loaded video or a pending request from one
    // garage would carry over into the next.
    ~Garage() {
        AdsHandlerEvents::isRewardVideoLoaded = false;
        ServiceBridge::rewardVideoStatus = RewardVideoStatus::none;
        ServiceBridge::requestType = 0;
        ServiceBridge::requestNumber = 0;
        ServiceBridge::requestedObjRef = nullptr;
    }
    // Two steps follow the load before a test looks at the scene. A failed load ends this helper
    // but not the test that called it.
    void open(const char* scene = "VehicleSelection") {
        ASSERT_TRUE(world.scenes().loadNow(scene));
        steps(2);
    }
    engine::PrefStore& prefs() { return world.prefs(); }
    engine::ScriptedInput& in() { return *world.input().scripted(); }
    // Goes through the static agent, so call it while the garage scene is up.
    VehicleSelection& garage() { return *VehicleSelection::agent; }
    std::string scene() { return world.scenes().activeScene(); }
    GameObject& object(const char* name) {
        GameObject* o = world.find(name);
        EXPECT_TRUE(o) << name;
        return *o;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    // Lays the UI out first so the corners are current, then averages two opposite ones: (100, 50)
    // and (300, 110) give (200, 80).
    Vec2 centreOf(GameObject& o) {
        world.ui().layout();
        auto c = o.getComponent<engine::RectTransform>()->worldCorners();
        return Vec2((c[0] + c[2]) * 0.5f);
    }
    void click(const char* name) { click(object(name)); }
    // The button stays down for one whole step, so press and release reach the UI in different
    // frames. The two steps after let the result show.
    void click(GameObject& o) {
        in().moveMouse(centreOf(o));
        in().pressMouse();
        world.step();
        in().releaseMouse();
        steps(2);
    }
    void tap(const char* name) {
        Vec2 at = centreOf(object(name));
        in().beginTouch(++finger, at);
        world.step();
        in().endTouch(finger, at);
        steps(2);
    }
    void key(Key k) {
        in().pressKey(k);
        world.step();
        in().releaseKey(k);
        steps(2);
    }
    void pad(PadButton b) {
        in().connectGamepad();
        in().pressPadButton(b);
        world.step();
        in().releasePadButton(b);
        steps(2);
    }
    // Index 0 is speed and 1 is handling, in the same order as the upgrade buttons.
    float bar(int stat) { return garage().statBars[size_t(stat)]->fillAmount(); }
    std::string text(const engine::Ref<engine::Text>& t) { return t->text(); }
};

TEST(VehicleSelection, ArrowsPadAndButtonsChangeTheVehicleOnTheTurntable) {
    Garage g;
    g.prefs().setInt(keys::SELECTED_CAR, 2);
    g.open();
    ASSERT_EQ(g.garage().shown(), 2) << "opens on the stored car";
    float yaw = g.garage().turntable->transform().eulerAngles().y;
    g.steps(30);
    // Thirty steps are half a second at 60 steps a second, hence half the turn speed. Subtracting
    // plain angles works as long as the yaw does not pass 360 in between.
    EXPECT_NEAR(g.garage().turntable->transform().eulerAngles().y - yaw,
                VehicleSelection::TURN_SPEED / 2, 0.5f);
    EXPECT_EQ(g.text(g.garage().nameLabel), "QUAD");
    EXPECT_EQ(g.text(g.garage().statusLabel), "800 COINS");

    struct Move {
        const char* way;
        std::function<void(Garage&)> press;
        int shown;
    };
    // The moves run in sequence on one garage opened on car 2, so each expected number builds on
    // the last: 3, 4, 5, 4, 3, 2, 1, then round to 8 and back to 1.
    const Move moves[] = {
        {"Right", [](Garage& f) { f.key(Key::Right); }, 3},
        {"pad right", [](Garage& f) { f.pad(PadButton::DpadRight); }, 4},
        {"next button", [](Garage& f) { f.click(scenes::GARAGE_NEXT_BUTTON); }, 5},
        {"Left", [](Garage& f) { f.key(Key::Left); }, 4},
        {"pad left", [](Garage& f) { f.pad(PadButton::DpadLeft); }, 3},
        {"previous button", [](Garage& f) { f.click(scenes::GARAGE_PREVIOUS_BUTTON); }, 2},
        {"previous again", [](Garage& f) { f.click(scenes::GARAGE_PREVIOUS_BUTTON); }, 1},
        {"round to the last", [](Garage& f) { f.key(Key::Left); }, 8},
        {"round to the first", [](Garage& f) { f.key(Key::Right); }, 1},
    };
    for (const Move& m : moves) {
        m.press(g);
        EXPECT_EQ(g.garage().shown(), m.shown) << m.way;
        // Models count from 0 and cars from 1, so car 3 is models[2]. The loop checks that the
        // shown model is active and the others are hidden.
        for (int i = 0; i < shop::VEHICLE_COUNT; ++i)
            EXPECT_EQ(g.garage().models[size_t(i)]->activeSelf(), i + 1 == m.shown) << m.way;
    }
    EXPECT_EQ(g.text(g.garage().statusLabel), "OWNED");
    // Car 1 is on the turntable by now, yet the store still names car 2: browsing must not write
    // the selection.
    EXPECT_EQ(g.prefs().getInt(keys::SELECTED_CAR), 2) << "looking is not choosing";
}

TEST(VehicleSelection, BuyingAndUpgradingOnScreenMoveTheBarsAndTheCoins) {
    Garage g;
    g.prefs().setInt(keys::TOTAL_COINS, 1000);
    g.open();
    g.key(Key::Right);  // car 2, 800 coins
    // Speed and handling both start at 35, so this one reading serves as the stock level for both
    // bars below.
    float stock = g.bar(0);
    g.click(scenes::GARAGE_UPGRADE_BUTTONS[0]);
    // Checks for the key itself, since a stock value written by mistake would be hard to tell from
    // no upgrade at all.
    EXPECT_FALSE(g.prefs().hasKey("SpeedPercent2")) << "a vehicle for sale is not upgraded";
    g.click(scenes::GARAGE_BUY_BUTTON);
    EXPECT_EQ(g.prefs().getInt(status(2)), 1);
    // The coins run 1000 - 800 = 200 here, then 200 - 187 = 13 after the speed upgrade, which is
    // too few for the brake upgrade tried next.
    EXPECT_EQ(g.text(g.garage().coinsLabel), "200");
    EXPECT_EQ(g.text(g.garage().statusLabel), "OWNED");
    EXPECT_EQ(g.text(g.garage().upgradeLabels[0]), "+ 187");

    g.click(scenes::GARAGE_UPGRADE_BUTTONS[0]);
    EXPECT_EQ(g.prefs().getInt("SpeedPercent2"), 38);
    EXPECT_EQ(g.prefs().getInt(keys::TOTAL_COINS), 13);
    EXPECT_GT(g.bar(0), stock) << "the speed bar grows";
    EXPECT_FLOAT_EQ(g.bar(1), stock) << "handling untouched";

    // Serves both refusals below. The second comparison also covers the move to car 3, which must
    // store nothing either.
    auto before = contents(g.prefs());
    g.click(scenes::GARAGE_UPGRADE_BUTTONS[2]);
    EXPECT_EQ(contents(g.prefs()), before);
    EXPECT_EQ(g.text(g.garage().messageLabel), "NOT ENOUGH COINS");

    g.key(Key::Right);  // car 3, 1600 coins: refused
    g.click(scenes::GARAGE_BUY_BUTTON);
    EXPECT_EQ(contents(g.prefs()), before);
    EXPECT_EQ(g.text(g.garage().messageLabel), "NOT ENOUGH COINS");
    EXPECT_FALSE(g.garage().startButton->usable()) << "a vehicle not owned does not race";
}

TEST(VehicleSelection, StartRacesTheVehicleShownAndBackLeavesTheChoice) {
    struct Case {
        const char* way;
        Platform platform;
        std::function<void(Garage&)> press;
        const char* scene;
        // The stored car afterwards: 4 where the race started, and still 1 where the player went
        // back or was refused.
        int selected;
    };
    const Case cases[] = {
        {"start by mouse", Platform::Desktop,
         [](Garage& f) { f.click(scenes::GARAGE_START_BUTTON); }, "GamePlay", 4},
        {"start by touch", Platform::Phone, [](Garage& f) { f.tap(scenes::GARAGE_START_BUTTON); },
         "GamePlay", 4},
        {"start by keys", Platform::Desktop,
         [](Garage& f) {
             // Down moves the focus to the start button, and Enter then presses it.
             f.key(Key::Down);
             f.key(Key::Enter);
         },
         "GamePlay", 4},
        {"locked car: start refuses", Platform::Desktop,
         [](Garage& f) {
             // Moves on from the owned car 4 to car 5, which is not owned, so the start has to
             // leave the scene and the selection alone.
             f.key(Key::Right);
             f.click(scenes::GARAGE_START_BUTTON);
         },
         "VehicleSelection", 1},
        {"back by Escape", Platform::Desktop, [](Garage& f) { f.key(Key::Escape); },
         "LevelSelection", 1},
        {"back by touch", Platform::Phone, [](Garage& f) { f.tap(scenes::GARAGE_BACK_BUTTON); },
         "LevelSelection", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        Garage g(c.platform);
        g.prefs().setInt(keys::SELECTED_CAR, 1);
        // Cars 2 and 3 stay locked, so the way to car 4 also passes over vehicles that cannot
        // race.
        g.prefs().setInt(status(4), 1);
        g.open();
        for (int i = 0; i < 3; ++i) g.key(Key::Right);  // car 4, owned
        ASSERT_EQ(g.garage().shown(), 4);
        c.press(g);
        // Gives a scene change one more frame to take effect before the active scene is read.
        g.world.step();
        EXPECT_EQ(g.scene(), c.scene);
        EXPECT_EQ(g.prefs().getInt(keys::SELECTED_CAR), c.selected);
    }
}

// The video watched to its end on the simulated network grants the vehicle
// shown; one closed early does not.
TEST(VehicleSelection, AWatchedVideoGrantsTheVehicleShown) {
    for (bool toTheEnd : {true, false}) {
        SCOPED_TRACE(toTheEnd ? "watched" : "closed early");
        Garage g;
        g.open();
        for (int i = 0; i < 6; ++i) g.key(Key::Right);  // car 7
        // Waits for the video to load, for at most 600 steps or ten seconds, so a video that never
        // loads fails the check below instead of hanging.
        for (int i = 0; i < 600 && !g.garage().videoButton->usable(); ++i) g.world.step();
        ASSERT_TRUE(g.garage().videoButton->usable()) << "a video loads";
        g.click(scenes::GARAGE_VIDEO_BUTTON);
        auto& ads = *AdsHandler::instance->gameObject().getComponent<AdCards>();
        ASSERT_TRUE(ads.showing(AdKind::rewarded));
        // The request type stays in the bridge while the video runs and tells what the reward is
        // for.
        EXPECT_EQ(ServiceBridge::requestType, VehicleSelection::UNLOCK_VEHICLE_REQUEST);
        // Runs 0.2 seconds past the chosen moment. The early close comes after 2.2 * 60 = 132
        // steps, with the countdown still running.
        g.steps(int(((toTheEnd ? AdCards::VIDEO_SECONDS : 2) + 0.2) * 60));
        ASSERT_TRUE(ads.closeButton());
        // Both runs close the video by the same button, so the difference in reward comes from the
        // time watched alone.
        g.click(*ads.closeButton());
        g.steps(6);
        EXPECT_FALSE(ads.showing(AdKind::rewarded));
        EXPECT_EQ(g.prefs().getInt(status(7)), toTheEnd ? 1 : 0);
        EXPECT_EQ(g.text(g.garage().statusLabel), toTheEnd ? "OWNED" : "9000 COINS");
        EXPECT_EQ(g.garage().startButton->usable(), toTheEnd);
        // No coins were stored at the start, so 0 shows that neither a price was taken nor coins
        // were paid out.
        EXPECT_EQ(g.prefs().getInt(keys::TOTAL_COINS), 0) << "the video is free";
    }
}

// The list form's way to the garage: the race preview's CHANGE BIKE, and the
// garage's start then goes on to the race on the vehicle chosen.
TEST(VehicleSelection, TheRacePreviewLeadsToTheGarageAndOnToTheRace) {
    Garage g;
    // Level 3 is set so the last check can tell that the detour through the garage keeps the level
    // chosen before it.
    g.prefs().setInt(keys::SELECTED_LEVEL, 3);
    // No selected car is stored, so the garage opens on car 1 and a single Right reaches this
    // owned car 2.
    g.prefs().setInt(status(2), 1);
    g.open("LevelReview");
    g.click(scenes::CHANGE_BIKE_BUTTON);
    g.world.step();
    ASSERT_EQ(g.scene(), "VehicleSelection");
    // The garage was reached by a click and not through open(), so it gets the same two steps here
    // before keys are sent.
    g.steps(2);
    g.key(Key::Right);
    g.click(scenes::GARAGE_START_BUTTON);
    g.world.step();
    EXPECT_EQ(g.scene(), "GamePlay");
    EXPECT_EQ(g.prefs().getInt(keys::SELECTED_CAR), 2);
    EXPECT_EQ(g.prefs().getInt(keys::SELECTED_LEVEL), 3);
}

}  // namespace
}  // namespace bendway
