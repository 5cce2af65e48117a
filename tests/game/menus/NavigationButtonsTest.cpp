// The navigation button's actions by number, its wait while the level map
// plays an unlock, the direct level buttons and the per-level map objects.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/RawImage.h"
#include "game/menus/ButtonResponder.h"
#include "game/menus/ButtonResponderDummyMaps.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MapSelecter.h"
#include "game/race/GamePlay.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SoundBank.h"
#include "game/services/SoundBase.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"

namespace bendway {
namespace {

using engine::GameObject;

// A scene "Screen" with one button of the given kind and number on a canvas;
// the scenes it may ask for are stand-ins.
template <class B>
struct Screen {
    // World is the first member, so it is destroyed last, after extra and whatever extra captured
    // by reference has gone out of use.
    engine::World world;
    B* button = nullptr;
    int builds = 0;
    // Runs at the end of each build of "Screen", so a test has to set it before open(); left
    // empty, it is skipped.
    std::function<void(engine::World&)> extra;

    explicit Screen(int number) {
        // The builder keeps this, so a Screen has to stay where it was constructed. The number is
        // copied, since the parameter is gone by the time the scene loads.
        world.scenes().add("Screen", [this, number](engine::World& w) {
            // A restart ends on the same scene name as a click that did nothing, so the count
            // tells them apart: 2 against 1.
            ++builds;
            scenes::addSoundBank(w);
            GameObject& c = scenes::canvas(w, "Canvas", 1);
            GameObject& face =
                scenes::uiObject(w, &c, "Button", scenes::at({0.5f, 0.5f}, {0, 0}, {200, 100}))
                    .gameObject();
            face.addComponent<engine::RawImage>();
            // A restart builds a new button, and setting the pointer here keeps click() on the
            // current one.
            button = &face.addComponent<B>();
            button->buttonNumber = number;
            if (extra) extra(w);
        });
        // Empty scenes are enough: the tests read only which name became active, and loading one
        // leaves builds as it was.
        for (const char* name : {"GamePlay", "LevelSelection", "MainMenu"})
            world.scenes().add(name, [](engine::World&) {});
    }
    // The agents are static and outlive this world, while the tests point them at components
    // inside it. Without the reset, the case of button 4 with no race would find the pointer left
    // by the shooting race before it.
    ~Screen() {
        LevelSelection::agent = nullptr;
        GamePlay::agent = nullptr;
    }
    void open() {
        world.scenes().loadNow("Screen");
        world.step();
    }
    // Needs open() first, since button is null until the scene is built. Press and release fall in
    // separate steps, and the tests read the scene right after the second.
    void click() {
        engine::ScriptedInput& in = *world.input().scripted();
        in.moveMouse(button->hitRect().center());
        in.pressMouse();
        world.step();
        in.releaseMouse();
        world.step();
    }
    std::string scene() { return world.scenes().activeScene(); }
};

TEST(ButtonResponder, EachNumberRequestsItsScene) {
    struct Case {
        int number;
        std::optional<int> raceMode;  // a race on screen, of this mode
        const char* scene;
        int builds;  // of the screen itself: 2 after a restart
    };
    // Button 4 depends on the race: a shooting race leads to the main menu, a lap race or none to
    // the level selection. Button 3 builds the screen again, and 0 and 6 leave it alone.
    for (Case c : {Case{2, {}, "MainMenu", 1}, Case{3, {}, "Screen", 2},
                   Case{4, GameType::LAP_RACE, "LevelSelection", 1},
                   Case{4, GameType::SHOOTING, "MainMenu", 1}, Case{4, {}, "LevelSelection", 1},
                   Case{5, {}, "LevelSelection", 1}, Case{0, {}, "Screen", 1},
                   Case{6, {}, "Screen", 1}}) {
        Screen<ButtonResponder> s(c.number);
        s.extra = [&c](engine::World& w) {
            if (!c.raceMode) return;
            // The race's mode alone: an asleep controller published by hand.
            GameObject& holder = w.createObject("Race");
            // Made inactive before the controller is added, so the controller is never attached to
            // an active object.
            holder.setActive(false);
            auto& race = holder.addComponent<GamePlay>();
            race.gameType = *c.raceMode;
            GamePlay::agent = &race;
        };
        s.open();
        s.click();
        EXPECT_EQ(s.scene(), c.scene) << "button " << c.number;
        EXPECT_EQ(s.builds, c.builds) << "button " << c.number;
    }
}

TEST(ButtonResponder, LeavingTheRaceSwitchesPlayingMusicToTheMenuTune) {
    // The silent run matters as much as the other: leaving must not start music that was not
    // playing.
    for (bool playing : {true, false}) {
        Screen<ButtonResponder> s(ButtonResponder::LEAVE_RACE);
        s.open();
        // This reference is read again after the click, so it relies on the source staying alive
        // through the scene change.
        engine::AudioSource& music = *SoundBase::Instance->audioSource;
        // Stopped first, so both runs start from the same silence whatever the scene itself began
        // to play.
        music.stop();
        if (playing) {
            // A gameplay clip and a muted source are the opposite of what is expected later, so
            // the clip and mute checks can pass only if the click changed them.
            music.clip = SoundBase::Instance->gameplayMusics.at(0);
            music.mute = true;
            music.play();
        }
        s.click();
        EXPECT_EQ(music.isPlaying(), playing);
        if (!playing) continue;
        EXPECT_EQ(music.clip.name(), SoundBase::Instance->menuMusic.name());
        EXPECT_TRUE(music.loop);
        EXPECT_FALSE(music.mute);
    }
}

TEST(ButtonResponder, WaysOffTheLevelMapWaitWhileItPlaysAnUnlock) {
    struct Case {
        int number;
        int animationFlag;
        const char* scene;
        int builds;
    };
    // With flag 1 buttons 2 and 5 stay on the screen, and with flag 0 they leave it. Button 3
    // restarts even with flag 1, hence its 2 builds.
    for (Case c : {Case{2, 1, "Screen", 1}, Case{5, 1, "Screen", 1},
                   Case{5, 0, "LevelSelection", 1}, Case{2, 0, "MainMenu", 1},
                   Case{3, 1, "Screen", 2}}) {
        Screen<ButtonResponder> s(c.number);
        s.extra = [&c](engine::World& w) {
            auto& map = w.createObject("Map").addComponent<LevelSelection>();
            map.animationFlag = c.animationFlag;
            LevelSelection::agent = &map;
        };
        s.open();
        s.click();
        EXPECT_EQ(s.scene(), c.scene) << "button " << c.number << " flag " << c.animationFlag;
        EXPECT_EQ(s.builds, c.builds) << "a restart does not wait for the map";
    }
}

TEST(ButtonResponderDummyMaps, StartsItsLevelBelowNineOnly) {
    struct Case {
        int number;
        const char* scene;
        int storedLevel;
    };
    // 8 and 9 are the two sides of the limit. A refused button has to leave both the scene and the
    // stored level as they were.
    for (Case c : {Case{1, "GamePlay", 1}, Case{8, "GamePlay", 8}, Case{9, "Screen", 4},
                   Case{12, "Screen", 4}}) {
        Screen<ButtonResponderDummyMaps> s(c.number);
        // No case uses button 4, so a stored 4 afterwards means the click wrote nothing.
        s.world.prefs().setInt(keys::SELECTED_LEVEL, 4);
        s.open();
        s.click();
        EXPECT_EQ(s.scene(), c.scene) << "button " << c.number;
        EXPECT_EQ(s.world.prefs().getInt(keys::SELECTED_LEVEL), c.storedLevel)
            << "button " << c.number;
    }
}

TEST(MapSelecter, KeepsOnlyTheSelectedLevelsMap) {
    struct Case {
        std::optional<int> level;
        int kept;  // index of the surviving map, -1 for none
    };
    // Levels count from 1 and maps from 0, so level 3 keeps index 2. Level 0, level 6 and a level
    // never stored match none of the five maps.
    for (Case c : {Case{3, 2}, Case{1, 0}, Case{5, 4}, Case{6, -1}, Case{0, -1},
                   Case{std::nullopt, -1}}) {
        engine::World world;
        if (c.level) world.prefs().setInt(keys::SELECTED_LEVEL, *c.level);
        world.build([&] {
            auto& selecter = world.createObject("Maps").addComponent<MapSelecter>();
            for (int i = 0; i < 5; ++i) {
                GameObject& m = world.createObject("Map" + std::to_string(i + 1));
                // Hidden at the start, so a surviving map that is active was switched on by the
                // selecter.
                m.setActive(false);
                selecter.maps.push_back(&m);
            }
        });
        world.step();
        for (int i = 0; i < 5; ++i) {
            GameObject* found = nullptr;
            // Looked up by name among the living objects, because a pointer kept from the build
            // would dangle for a map that was removed.
            for (auto& o : world.objects())
                if (o->name() == "Map" + std::to_string(i + 1)) found = o.get();
            if (i == c.kept) {
                ASSERT_TRUE(found) << "map " << i;
                EXPECT_TRUE(found->activeSelf());
            } else {
                EXPECT_FALSE(found) << "map " << i << ", level " << c.level.value_or(-99);
            }
        }
    }
}

}  // namespace
}  // namespace bendway
