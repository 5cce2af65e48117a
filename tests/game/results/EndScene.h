// The real race scene run up to its end, for the end-of-race screens: the
// race is ended the way the cars end it, the level map and the main menu are
// counted instead of built, and the buttons are pressed by mouse, touch or keys.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/RectTransform.h"
#include "game/race/GamePlay.h"
#include "game/results/RaceComplete.h"
#include "game/services/AdsHandlerEvents.h"
#include "game/services/ServiceBridge.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"
#include "game/state/RaceStatics.h"
#include "tests/game/results/RaceEnd.h"

namespace bendway::test {

using namespace engine;

inline constexpr int LEVEL = 5;

struct EndScene {
    World world;
    int mapLoads = 0, menuLoads = 0;

    explicit EndScene(int gameType, Platform platform = Platform::Desktop)
        : world(WorldOptions{.seed = 1, .platform = platform}) {
        world.prefs().setInt(keys::GAME_TYPE, gameType);
        world.prefs().setInt(keys::SELECTED_LEVEL, LEVEL);
        // The race end's interstitial would cover the panel; ads have tests of their own.
        world.prefs().setInt(keys::ADS_REMOVED, 1);
        registerScenes(world.scenes());
        world.scenes().add("LevelSelection", [this](World&) { ++mapLoads; });
        world.scenes().add("MainMenu", [this](World&) { ++menuLoads; });
        world.input().setBackend(std::make_unique<ScriptedInput>());
    }
    ~EndScene() {
        resetRaceStatics();
        AdsHandlerEvents::isRewardVideoLoaded = false;
        ServiceBridge::rewardVideoStatus = RewardVideoStatus::none;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    // The race up to the green light.
    void race() {
        world.scenes().loadNow("GamePlay");
        for (int i = 0; i < 600 && GamePlay::agent->raceStatus != RaceStatus::RACING; ++i)
            world.step();
        ASSERT_EQ(GamePlay::agent->raceStatus, RaceStatus::RACING);
    }
    // Ends the race with the player's code; in the lap races the rivals are
    // spread so the player runs in `place`.
    void end(int reached, int place = 1, float time = 83.25f) {
        test::endRaceAs(reached, place, time);
        steps(3);
        ASSERT_EQ(GamePlay::agent->raceStatus, RaceStatus::OVER);
    }
    RaceComplete& panel() { return *RaceComplete::agent; }
    static bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
    static std::string text(const Ref<Text>& t) {
        return t && t->gameObject().activeInHierarchy() ? t->text() : "(hidden)";
    }
    int rank(int level) {
        return world.prefs().getInt(
            keys::numbered(keys::levelRankPrefix(GamePlay::agent->gameType), level), 0);
    }
    void setRank(int gameType, int level, int value) {
        world.prefs().setInt(keys::numbered(keys::levelRankPrefix(gameType), level), value);
    }
    Vec2 centreOf(GameObject& o) {
        auto c = o.getComponent<RectTransform>()->worldCorners();
        Vec3 m = (c[0] + c[2]) * 0.5f;
        return {m.x, m.y};
    }
    void click(GameObject& button) {
        ScriptedInput& in = *world.input().scripted();
        in.moveMouse(centreOf(button));
        in.pressMouse();
        world.step();
        in.releaseMouse();
        world.step();
    }
    void tap(GameObject& button) {
        ScriptedInput& in = *world.input().scripted();
        in.beginTouch(1, centreOf(button));
        world.step();
        in.endTouch(1, centreOf(button));
        world.step();
    }
    void key(Key k) {
        ScriptedInput& in = *world.input().scripted();
        in.pressKey(k);
        world.step();
        in.releaseKey(k);
        world.step();
    }
    // An end screen's button as a player presses it: by the keys ("Enter" on
    // the focus, or "Escape"), or by mouse or touch on the button named
    // under the screen's "Buttons"; false when that button is not shown.
    enum How { Mouse, Keys, Touch };
    bool press(How how, GameObject& screen, const char* button) {
        if (how == Keys) {
            key(std::string(button) == "Enter" ? Key::Enter : Key::Escape);
            return true;
        }
        Transform* b = screen.transform().find(std::string("Buttons/") + button);
        if (!b || !b->gameObject().activeInHierarchy()) return false;
        if (how == Mouse)
            click(b->gameObject());
        else
            tap(b->gameObject());
        return true;
    }
};


}  // namespace bendway::test
