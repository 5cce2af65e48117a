// The level card carousel form of "LevelSelection" at 1024 x 768 (a canvas
// unit is a pixel there), with stand-ins for the scenes it leads to and
// scripted pointer, touch, key and pad input.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "engine/core/Report.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/ButtonResponderLevels.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/LevelsManager.h"
#include "game/scenes/LevelCarouselScene.h"

namespace bendway {
namespace {

using engine::Key;
using engine::PadButton;
using engine::Vec2;

// Half of the 1024 pixel width. The pointer helpers below press at CARD_Y, so they need only an x.
constexpr float MIDDLE_X = 512, CARD_Y = 354;  // the centred card's middle on screen

// The carousel's own rank keys, by mode.
const char* RANKS[] = {"LevelRank", "CardCheckpointLevelRank", "CardHPLevelRank",
                       "CardSCLevelRank"};

// Holds a carousel world and one set of pointer helpers for mouse and touch. A test fills the
// store, calls load(), then acts and reads the carousel, its report or the log. Scenes can be
// loaded again in the same world, so tests with several cases reset the store through progress().
struct LevelCarouselTest : ::testing::Test {
    engine::World world;
    std::vector<std::string> logLines;

    LevelCarouselTest() {
        registerScenes(world.scenes());
        // An empty builder is enough for these two, because the tests ask only which scene is
        // active.
        for (const char* name : {"MainMenu", "VehicleSelection"})
            world.scenes().add(name, [](engine::World&) {});
        world.ui().setScreenSize(1024, 768);
        world.log().enabled = true;
        world.log().sink = [this](std::string_view line) { logLines.emplace_back(line); };
        // 1 chooses the carousel and 0 the level list for the same "LevelSelection" scene.
        prefs().setInt("LevelMapForm", 1);
    }

    engine::PrefStore& prefs() { return world.prefs(); }
    // No rank, score or level here is -9, so it marks a key that was never written.
    int stored(const std::string& key) { return prefs().getInt(key, -9); }
    // A store in carousel form where levels 1 to `open` of the mode are open
    // without a podium place.
    void progress(int mode, int open) {
        // This wipes the choice of form too, which is why it is written again straight after.
        prefs().deleteAll();
        prefs().setInt("LevelMapForm", 1);
        prefs().setInt("GameType", mode);
        // In the carousel's keys -1 means open without a place, and a missing key means locked.
        // The level list reads its own -1 as locked, so the two encodings must not be mixed.
        for (int n = 1; n <= open; ++n) prefs().setInt(RANKS[mode - 1] + std::to_string(n), -1);
    }
    void load() {
        ASSERT_TRUE(world.scenes().loadNow("LevelSelection"));
        world.step();
    }
    // Counts 60 steps to the second. The added half rounds to the nearest step, so that a product
    // a hair below a whole number doesn't lose one: 0.75 seconds are 45 steps.
    void run(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) world.step();
    }

    // Valid only while the carousel is loaded; in list form the agent is null.
    LevelsManager& carousel() { return *LevelsManager::agent.get(); }
    // Counts from 1, whereas the cards in the report count from 0: card(5) is cards[4].
    ButtonResponderLevels& card(int n) { return *carousel().card(n); }
    float x() { return carousel().contentX(); }
    // The cards stand 600 units apart and the row moves left for later levels: level 1 is centred
    // at 0, level 10 at -5400.
    static float centredX(int level) { return 600 - 600.0f * float(level); }
    nlohmann::json report() {
        engine::Json r = engine::Json::object();
        world.report().fill(r);
        return nlohmann::json::parse(r.dump())["carousel"];
    }

    engine::ScriptedInput& input() { return *world.input().scripted(); }
    bool phone() { return engine::isPhone(world.platform()); }
    // The platform decides between finger and mouse, so the same test body can run as both. A
    // press, its moves and its release must happen under one platform.
    void press(float at) {
        if (phone())
            input().beginTouch(1, {at, CARD_Y});
        else
            input().moveMouse({at, CARD_Y}), input().pressMouse();
        world.step();
    }
    void moveTo(float at) {
        if (phone())
            input().moveTouch(1, {at, CARD_Y});
        else
            input().moveMouse({at, CARD_Y});
        world.step();
    }
    // The mouse is released wherever it was last moved to; only a touch ends at the place given.
    void release(float at) {
        if (phone())
            input().endTouch(1, {at, CARD_Y});
        else
            input().releaseMouse();
        world.step();
    }
    // Ten even steps from `from` by `by` pixels, then a last step of `last`, then release.
    void swipe(float from, float by, float last = 0) {
        // With from 700 and by -400 the pointer goes to 300 in steps of 40. A last step of another
        // size would set the speed at which the row is let go.
        press(from);
        for (int i = 1; i <= 10; ++i) moveTo(from + by * float(i) / 10);
        if (last != 0) moveTo(from + by + last);
        release(from + by + last);
    }
    void tap(float at) {
        press(at);
        release(at);
    }
    // Press and release get a step each, so the key is seen going down and coming up.
    void key(Key k) {
        input().pressKey(k);
        world.step();
        input().releaseKey(k);
        world.step();
    }
    void pad(PadButton b) {
        input().connectGamepad();
        input().pressPadButton(b);
        world.step();
        input().releasePadButton(b);
        world.step();
    }
    bool requested(const std::string& scene) { return world.scenes().activeScene() == scene; }
    int count(const std::string& line) const {
        int n = 0;
        // A matching line adds 1. The whole line must be equal, so longer lines that contain the
        // text don't count.
        for (auto& l : logLines) n += l == line;
        return n;
    }
};

TEST_F(LevelCarouselTest, OpensOnTheLastOpenLevelWithItsThemeAndLock) {
    progress(1, 10);
    load();
    EXPECT_FLOAT_EQ(x(), centredX(10));
    EXPECT_EQ(carousel().targetTheme, 10);
    // Level 10 stands in the middle at 512 and level 11 one card further right, at 1112.
    EXPECT_EQ(card(10).transform().position().x, MIDDLE_X);
    EXPECT_EQ(card(11).transform().position().x, MIDDLE_X + 600);
    // The textures count from 0, so level 10 has entry 9.
    EXPECT_EQ(carousel().theme->texture(), carousel().themeTextures[9]);
    EXPECT_FALSE(report()["themeLocked"]);
    key(Key::Right);
    // Gives the row time to glide to level 11. That level is locked, so its theme must now be
    // shown as locked.
    run(0.6);
    EXPECT_EQ(carousel().targetTheme, 11);
    EXPECT_EQ(carousel().theme->texture(), carousel().themeTextures[10]);
    EXPECT_TRUE(report()["themeLocked"]);
}

// A fling whose last step was 30 units coasts at 28.5, 27.075, ... and on the
// 22nd step after the release (9.706) snaps to the card nearest the middle.
TEST_F(LevelCarouselTest, AFlingCoastsWithInertiaThenSnapsToTheNearestCard) {
    for (bool onPhone : {false, true}) {
        SCOPED_TRACE(onPhone ? "phone" : "desktop");
        world.setPlatform(onPhone ? engine::Platform::Phone : engine::Platform::Desktop);
        progress(1, 10);
        load();
        press(700);
        for (int i = 1; i <= 10; ++i) moveTo(700 - 30.0f * float(i));
        // Ten moves of 30 pixels have taken the row from -5400 to -5700, one to one with the
        // pointer.
        EXPECT_FLOAT_EQ(x(), centredX(10) - 300);
        release(400);
        // release() has already run the first coasting step, so entry 0 is 30 times 0.95, or 28.5,
        // and the loop starts at the second step.
        std::vector<float> speeds{carousel().scrollSpeed};
        for (int i = 2; i <= 22; ++i) {
            world.step();
            speeds.push_back(carousel().scrollSpeed);
        }
        EXPECT_FLOAT_EQ(speeds[0], -28.5f);
        EXPECT_FLOAT_EQ(speeds[1], -27.075f);
        // A speed of 10.217 still coasts; the next one, 9.706, would be under the limit, so the
        // speed is 0 instead.
        EXPECT_NEAR(speeds[20], -10.217f, 1e-3);
        EXPECT_EQ(speeds[21], 0);
        float coasted = 0;
        for (int i = 0; i < 21; ++i) coasted += speeds[size_t(i)];
        // The 21 coasting steps add about 376 units, which puts the row near -6076. Level 11 is
        // centred at -6000 and level 12 at -6600, so it snaps to 11.
        EXPECT_NEAR(x(), centredX(10) - 300 + coasted, 1e-2);
        run(0.5);
        EXPECT_FLOAT_EQ(x(), centredX(11));
        EXPECT_EQ(report()["focusedCard"], 11);
        EXPECT_TRUE(requested("LevelSelection"));  // a swipe over a card is no tap
    }
}

TEST_F(LevelCarouselTest, AReleaseWithoutAFlingSnapsAndTheEndsStopTheRow) {
    struct Case {
        int open, from;
        float by;
        int centred;
        bool clamped;  // the row stopped at an end while dragged
    };
    // The turning point is half a card, 300 units: 250 falls back to level 10, 350 goes on to 11,
    // and 320 the other way goes to 9. The last two cases pull the row beyond its first and last
    // card.
    const std::vector<Case> cases = {
        {10, 10, -250, 10, false}, {10, 10, -350, 11, false}, {10, 10, 320, 9, false},
        {1, 1, 400, 1, true},      {30, 30, -500, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.by));
        progress(1, c.open);
        load();
        press(MIDDLE_X);
        for (int i = 1; i <= 10; ++i) moveTo(MIDDLE_X + c.by * float(i) / 10);
        // Must be checked while the pointer is still down. After the release the snap would bring
        // the row back to the end card, even if it had been dragged too far.
        if (c.clamped) {
            EXPECT_FLOAT_EQ(x(), centredX(c.from));
        }
        moveTo(MIDDLE_X + c.by);  // held still: no fling
        release(MIDDLE_X + c.by);
        run(0.6);
        EXPECT_FLOAT_EQ(x(), centredX(c.centred));
        EXPECT_EQ(carousel().targetTheme, c.centred);
    }
}

TEST_F(LevelCarouselTest, ArrowsPadAndShouldersStepACardAndBackLeaves) {
    // A case uses either the key or the button, as byPad says; the other is left empty.
    struct Case {
        Key key;
        PadButton button;
        bool byPad;
        int centred;
    };
    const std::vector<Case> cases = {
        {Key::Right, {}, false, 11},
        {Key::Left, {}, false, 9},
        {{}, PadButton::DpadRight, true, 11},
        {{}, PadButton::DpadLeft, true, 9},
        {{}, PadButton::RightShoulder, true, 11},
        {{}, PadButton::LeftShoulder, true, 9},
    };
    for (const Case& c : cases) {
        // Starts again from level 10 for each case, so that a step leads to 9 or 11.
        progress(1, 10);
        load();
        c.byPad ? pad(c.button) : key(c.key);
        run(0.6);
        EXPECT_FLOAT_EQ(x(), centredX(c.centred)) << c.centred << (c.byPad ? " pad" : " key");
    }
    progress(1, 1);
    load();
    key(Key::Left);  // already at the first card
    run(0.6);
    EXPECT_FLOAT_EQ(x(), centredX(1));

    for (bool byPad : {false, true}) {
        // Loads again because the first way back has already left the carousel.
        load();
        byPad ? pad(PadButton::B) : key(Key::Escape);
        EXPECT_TRUE(requested("MainMenu"));
    }
}

TEST_F(LevelCarouselTest, AnOpenCardGoesToTheVehiclesAndALockedOnePopsItsLabel) {
    struct Case {
        const char* how;
        int centred;
        bool open;
    };
    for (const Case& c : std::vector<Case>{{"tap", 10, true},
                                           {"enter", 10, true},
                                           {"pad", 10, true},
                                           {"tap", 11, false},
                                           {"enter", 11, false}}) {
        SCOPED_TRACE(std::string(c.how) + " " + std::to_string(c.centred));
        progress(1, 10);
        // Stored beforehand, so a locked card can be seen to leave the choice at 3 while an open
        // one replaces it with 10.
        prefs().setInt("SelectedLevel", 3);
        load();
        // Level 10 is centred on opening; the locked level 11 has to be brought to the middle
        // first.
        if (c.centred == 11) {
            key(Key::Right);
            run(0.6);
        }
        std::string how = c.how;
        if (how == "tap") tap(MIDDLE_X);
        if (how == "enter") key(Key::Enter);
        if (how == "pad") pad(PadButton::A);
        EXPECT_EQ(requested("VehicleSelection"), c.open);
        EXPECT_EQ(stored("SelectedLevel"), c.open ? c.centred : 3);
        // An open card has left the scene, so the checks below are for a locked one only.
        if (c.open) continue;
        EXPECT_FALSE(report()["loading"]);
        engine::GameObject* label = world.find(scenes::LOCKED_LABEL);
        ASSERT_NE(label, nullptr);
        // The label was just made, so its position is brought up to date before it is read.
        world.ui().layout();
        EXPECT_FLOAT_EQ(label->transform().position().x, MIDDLE_X);
        EXPECT_FLOAT_EQ(label->transform().position().y, 768 * 0.05f);
        run(2);  // it fades away
        EXPECT_EQ(world.find(scenes::LOCKED_LABEL), nullptr);
    }
}

TEST_F(LevelCarouselTest, CardsShowTheirScoreBadgesAndFullScoreStar) {
    struct Level {
        int rank, best, maximum;
        const char* score;
        int badges;
        bool star;
    };
    // First place shows three badges, second two, third one, and -1 none. The star depends on the
    // score and not on the place: 7 of 7 earns it without a podium. With a maximum of 0 the label
    // is a bare "0", and 0 of 0 earns no star.
    const std::vector<Level> levels = {
        {1, 120, 120, "120/120", 3, true}, {2, 50, 100, "50/100", 2, false},
        {3, 0, 0, "0", 1, false},          {-1, 7, 7, "7/7", 0, true},
    };
    prefs().setInt("GameType", 2);
    for (size_t i = 0; i < levels.size(); ++i) {
        std::string n = std::to_string(i + 1);
        prefs().setInt(RANKS[1] + n, levels[i].rank);
        prefs().setInt("CheckpointFinalScore" + n, levels[i].best);
        prefs().setInt("MaximumScore" + n, levels[i].maximum);
    }
    // Mode 1 keeps its scores under this key. If mode 2 read it, level 2 would show 100 and not
    // 50.
    prefs().setInt("FinalScore2", 100);  // another mode's score
    load();
    auto cards = report()["cards"];
    ASSERT_EQ(cards.size(), 30u);
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_FALSE(cards[i]["locked"]);
        EXPECT_EQ(cards[i]["score"], levels[i].score);
        EXPECT_EQ(cards[i]["badges"], levels[i].badges);
        EXPECT_EQ(cards[i]["fullScoreStar"], levels[i].star);
    }
    // Level 5 has no rank stored, so it is locked and reports no score at all, not a 0.
    EXPECT_TRUE(cards[4]["locked"]);
    EXPECT_TRUE(cards[4]["score"].is_null());
    EXPECT_EQ(card(5).mapIcon->texture(), carousel().lockTexture);
    EXPECT_EQ(card(4).mapIcon->texture(), carousel().mapTextures[3]);
}

// A fresh install in carousel form: every mode's level 1 opens under the
// carousel's own key (-1), its heading is the mode's, and the level list's
// keys are left alone.
TEST_F(LevelCarouselTest, LevelOneOpensUnderTheCarouselsOwnKeys) {
    struct Mode {
        int gameType;
        const char* heading;
        const char* listKey;
    };
    // For mode 1 the two forms' keys differ only by an underscore, "LevelRank1" and "LevelRank_1";
    // the other modes' carousel keys begin with "Card".
    const std::vector<Mode> modes = {
        {1, "Select Rally Race Level", "LevelRank_1"},
        {2, "Select Knock-Out Race Level", "CheckpointLevelRank1"},
        {3, "Select Cop Pursuit Level", "HPLevelRank1"},
        {4, "Select Smash & Crash Level", "SCLevelRank1"},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.heading);
        prefs().deleteAll();
        prefs().setInt("LevelMapForm", 1);
        prefs().setInt("GameType", m.gameType);
        load();
        // The store held no rank before, so loading the carousel is what wrote the -1.
        EXPECT_EQ(stored(std::string(RANKS[m.gameType - 1]) + "1"), -1);
        // Still -9: the list's key was not even created.
        EXPECT_EQ(stored(m.listKey), -9);
        auto r = report();
        EXPECT_EQ(r["form"], "carousel");
        EXPECT_EQ(r["heading"], m.heading);
        EXPECT_EQ(r["focusedCard"], 1);
        EXPECT_FALSE(r["cards"][0]["locked"]);
        EXPECT_TRUE(r["cards"][1]["locked"]);
    }
}

// One store, both forms: ranks written under one form's encoding never show
// in the other's map.
TEST_F(LevelCarouselTest, EachFormReadsOnlyItsOwnRecords) {
    prefs().setInt("GameType", 3);
    // The level list's records: levels 1 and 2 open (0), the rest locked (-1).
    for (int n = 1; n <= 30; ++n)
        prefs().setInt("HPLevelRank" + std::to_string(n), n <= 2 ? 0 : -1);
    // The carousel's: levels 1 to 6 open (-1), level 3 won first place.
    for (int n = 1; n <= 6; ++n) prefs().setInt("CardHPLevelRank" + std::to_string(n), -1);
    // Replaces the -1 written just above, so level 3 counts as open and also has three badges.
    prefs().setInt("CardHPLevelRank3", 1);

    load();
    auto cards = report()["cards"];
    // If the carousel read the list's records, their -1 would open levels 7 to 30.
    for (int n = 1; n <= 30; ++n) EXPECT_EQ(cards[size_t(n - 1)]["locked"], n > 6) << n;
    EXPECT_EQ(cards[2]["badges"], 3);
    EXPECT_EQ(report()["focusedCard"], 6);

    // Same store, only the form changes; the list must now show its own two open levels and not
    // the carousel's six.
    prefs().setInt("LevelMapForm", 0);
    ASSERT_TRUE(world.scenes().loadNow("LevelSelection"));
    world.step();
    EXPECT_EQ(LevelsManager::agent.get(), nullptr);
    engine::Json r = engine::Json::object();
    world.report().fill(r);
    auto list = nlohmann::json::parse(r.dump());
    EXPECT_FALSE(list.contains("carousel"));
    for (int n = 1; n <= 30; ++n)
        EXPECT_EQ(list["levelMap"]["levels"][size_t(n - 1)]["state"], n <= 2 ? "open" : "locked")
            << n;
    // Loading either form must not have rewritten the list's records.
    for (int n = 1; n <= 30; ++n)
        EXPECT_EQ(stored("HPLevelRank" + std::to_string(n)), n <= 2 ? 0 : -1);
}

// After a won race: the won card counts up its badges and score with input
// blocked, the row glides to the level just opened, and that card opens.
TEST_F(LevelCarouselTest, AWonCardAnimatesThenTheRowGlidesToTheOpenedLevel) {
    // One win with a score to count up and all three badges, and one with nothing to count and a
    // single badge.
    struct Case {
        int rank, best, maximum;
        int badges;
        bool star;
    };
    for (const Case& c : std::vector<Case>{{1, 120, 120, 3, true}, {3, 0, 0, 1, false}}) {
        SCOPED_TRACE("rank " + std::to_string(c.rank));
        progress(1, 5);  // the results screen has opened level 5
        prefs().setInt("LevelRank4", c.rank);
        prefs().setInt("FinalScore4", c.best);
        prefs().setInt("MaximumScore4", c.maximum);
        // These two values start the sequence: level 4 was just raced, and level 5 is the one it
        // opened.
        prefs().setInt("FreshLevelUnlocked", 5);
        prefs().setInt("SelectedLevel", 4);
        logLines.clear();
        load();
        std::string maximum = std::to_string(c.maximum);
        // The carousel opens on the level just won, not on the last open one as it otherwise does.
        EXPECT_FLOAT_EQ(x(), centredX(4));
        auto r = report();
        EXPECT_TRUE(r["animating"]);
        // The store already has level 5 open, but its card must look locked until the row gets
        // there.
        EXPECT_TRUE(r["cards"][4]["locked"]);
        EXPECT_EQ(r["cards"][3]["badges"], 0);
        EXPECT_EQ(card(4).scoreLabel->text(), "0/" + maximum);

        // Without the block the swipe would move the row, and the tap would leave for the
        // vehicles, as level 4 is open.
        swipe(700, -400);  // blocked, as is a tap
        tap(MIDDLE_X);
        EXPECT_FLOAT_EQ(x(), centredX(4));
        EXPECT_TRUE(requested("LevelSelection"));

        // Every label the count-up shows, in order, until the glide starts.
        std::vector<std::string> labels{card(4).scoreLabel->text()};
        // Runs until the log tells that the glide begins. The limit of 600 frames makes a sequence
        // that gets stuck fail in the comparison below instead of running for ever.
        for (int frame = 0; count("scrollToNextLevel") == 0 && frame < 600; ++frame) {
            world.step();
            // Only changes are kept, so it doesn't matter for how many frames a number stays up.
            if (card(4).scoreLabel->text() != labels.back())
                labels.push_back(card(4).scoreLabel->text());
        }
        std::vector<std::string> expected;
        // A best of 120 expects 121 labels, "0/120" to "120/120", with none skipped or repeated. A
        // best and maximum of 0 expect "0/0" alone.
        for (int i = 0; i <= c.best && (i == 0 || c.maximum >= 1); ++i)
            expected.push_back(std::to_string(i) + "/" + maximum);
        EXPECT_EQ(labels, expected);
        EXPECT_EQ(count("playBadgeSound"), c.badges);
        r = report();
        EXPECT_EQ(r["cards"][3]["badges"], c.badges);
        EXPECT_EQ(r["cards"][3]["fullScoreStar"], c.star);
        // The row has not moved yet, and the theme shows as locked until level 5 is reached.
        EXPECT_TRUE(r["themeLocked"]);

        // The glide goes from -1800 to -2400. After 0.75 seconds the row must be strictly between
        // the two and input still blocked; 0.8 seconds later it has arrived.
        run(0.75);
        EXPECT_GT(x(), centredX(5));  // half-way through the glide
        EXPECT_LT(x(), centredX(4));
        EXPECT_TRUE(report()["animating"]);
        run(0.8);
        r = report();
        EXPECT_FLOAT_EQ(x(), centredX(5));
        EXPECT_EQ(r["focusedCard"], 5);
        EXPECT_FALSE(r["animating"]);
        EXPECT_FALSE(r["themeLocked"]);
        EXPECT_FALSE(r["cards"][4]["locked"]);
        EXPECT_EQ(r["cards"][4]["score"], "0");
        EXPECT_EQ(card(5).mapIcon->texture(), carousel().mapTextures[4]);
        // Set back to 0, so the next visit doesn't play the sequence again.
        EXPECT_EQ(stored("FreshLevelUnlocked"), 0);
        // Shows that input is free again and that the new level really opens, beyond looking
        // unlocked.
        tap(MIDDLE_X);
        EXPECT_TRUE(requested("VehicleSelection"));
        EXPECT_EQ(stored("SelectedLevel"), 5);
    }
}

// The last level won: no card opens, and the carousel must not stay blocked.
TEST_F(LevelCarouselTest, WinningTheLastLevelReleasesTheCarousel) {
    progress(1, 30);
    prefs().setInt("LevelRank30", 2);
    // There are 30 cards, so 31 names none and there is nothing to glide to.
    prefs().setInt("FreshLevelUnlocked", 31);
    prefs().setInt("SelectedLevel", 30);
    load();
    EXPECT_TRUE(report()["animating"]);
    // Long enough for the badges to be shown and the sequence to end by itself.
    run(6);
    auto r = report();
    EXPECT_FALSE(r["animating"]);
    EXPECT_FALSE(r["themeLocked"]);
    EXPECT_EQ(r["cards"][29]["badges"], 2);
    EXPECT_EQ(stored("FreshLevelUnlocked"), 0);
    EXPECT_FLOAT_EQ(x(), centredX(30));
    // The report could say it is finished while input is still blocked; a step to level 29 proves
    // that the keys work.
    key(Key::Left);
    run(0.6);
    EXPECT_EQ(report()["focusedCard"], 29);
}

}  // namespace
}  // namespace bendway
