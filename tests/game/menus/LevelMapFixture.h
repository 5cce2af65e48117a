// The real "LevelSelection" scene at 1280 x 720 with a store set up as the
// main menu's first run leaves it, stand-in scenes for the screens the map
// leads to, and scripted pointer, touch and key input.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/ButtonResponderLevel.h"
#include "game/menus/GUIEvents.h"
#include "game/menus/LevelSelection.h"
#include "game/scenes/LevelSelectionScene.h"
#include "game/services/ServiceBridge.h"

namespace bendway::test {

inline constexpr const char* PREFIXES[] = {"LevelRank_", "CheckpointLevelRank", "HPLevelRank",
                                           "SCLevelRank"};

struct LevelMapFixture : ::testing::Test {
    engine::World world;
    std::vector<std::string> logLines;

    LevelMapFixture() {
        registerScenes(world.scenes());
        for (const char* name : {"MainMenu", "LevelReview", "GamePlay"})
            world.scenes().add(name, [](engine::World&) {});
        world.ui().setScreenSize(1280, 720);
        world.log().enabled = true;
        world.log().sink = [this](std::string_view line) { logLines.emplace_back(line); };
        LevelSelection::focusedLevel = 1;
        LevelSelection::gameTypeLevelName.clear();
        LevelSelection::levelName.clear();
        LevelSelection::isAlertInProgress = 0;
        GUIEvents::_smashNCrashToUnlock = 5;
        GUIEvents::_policeCrashToUnlock = 5;
        ServiceBridge::requestType = 0;
        ServiceBridge::requestNumber = 0;
        ServiceBridge::requestedObjRef = nullptr;
        ServiceBridge::rewardVideoStatus = RewardVideoStatus::none;
    }

    engine::PrefStore& prefs() { return world.prefs(); }
    int stored(const std::string& key, int fallback = 0) { return prefs().getInt(key, fallback); }

    // Levels 1 to `open` of the mode are open (rank 0), the rest locked.
    void progress(int mode, int open) {
        prefs().setInt("GameType", mode);
        prefs().setInt("PlaySmashAndCrash", -1);  // the modes' alert was shown before
        for (int n = 1; n <= 30; ++n)
            prefs().setInt(PREFIXES[mode - 1] + std::to_string(n), n <= open ? 0 : -1);
    }
    void rank(int mode, int level, int r) {
        prefs().setInt(PREFIXES[mode - 1] + std::to_string(level), r);
    }

    void load() {
        ASSERT_TRUE(world.scenes().loadNow("LevelSelection"));
        world.step();
    }
    void run(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) world.step();
    }

    LevelSelection& map() { return *LevelSelection::agent.get(); }
    ButtonResponderLevel& level(int n) { return *map().levelButton(n); }
    float levelX(int n) { return level(n).transform().position().x; }
    float contentX() { return map().scrollRect->transform().position().x; }
    float spacing() { return levelX(2) - levelX(1); }
    // What the level's picture shows: the index into the badge textures, or -1 (the lock).
    int shownBadge(int n) {
        auto* icon = level(n).lockedSet->gameObject().getComponent<engine::RawImage>();
        for (size_t i = 0; i < map().badgeImages.size(); ++i)
            if (icon->texture() == map().badgeImages[i]) return int(i);
        return -1;
    }
    // Where it is now, not at the last layout (the banner's strip may have come since).
    engine::Vec2 centreOf(engine::GameObject& g) {
        world.ui().layout();
        return engine::Vec2(g.transform().position());
    }

    engine::ScriptedInput& input() { return *world.input().scripted(); }
    void click(engine::Vec2 at) {
        input().moveMouse(at);
        input().pressMouse();
        world.step();
        input().releaseMouse();
        world.step();
    }
    void drag(engine::Vec2 from, engine::Vec2 to) {
        input().moveMouse(from);
        input().pressMouse();
        world.step();
        for (int i = 1; i <= 10; ++i) {
            input().moveMouse(from + (to - from) * (float(i) / 10));
            world.step();
        }
        input().releaseMouse();
        world.step();
    }
    void key(engine::Key k) {
        input().pressKey(k);
        world.step();
        input().releaseKey(k);
        world.step();
    }
    bool requested(const std::string& scene) { return world.scenes().activeScene() == scene; }
    int count(const std::string& line) const {
        int n = 0;
        for (auto& l : logLines) n += l == line;
        return n;
    }
};

}  // namespace bendway::test
