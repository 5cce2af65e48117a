// The level map: where the list opens, the hand-over after a won race (the
// won level's badge, the scroll, the new level's unlock) and the modes'
// slide-in alert that blocks the list.
#include <gtest/gtest.h>

#include "engine/input/Key.h"
#include "game/content/art/Icons.h"
#include "tests/game/menus/LevelMapFixture.h"

namespace bendway {
namespace {

using engine::Key;
using engine::Vec2;

// Plays the level map through the fixture: a test first writes progress and hand-over keys to the
// store, then load() opens the scene and takes one step, and run() moves the animations on at 60
// steps a second. Results are read from the list's positions on the screen, the badge pictures,
// the map's static state and the stored keys. The store has to be filled before load(), because
// the opening position and the animations follow from what it holds then.
constexpr float MIDDLE = 640;  // of a 1280-pixel screen

struct LevelMapTest : test::LevelMapFixture {};

// A last started level of 1 to 3 leaves the list at its start; from 4 on that level is centred.
// The cases 3 and 4 with eight open levels sit on either side of this limit.
TEST_F(LevelMapTest, OpensAtTheLastStartedLevelFromLevelFourOn) {
    struct Case {
        int mode, open, lastStarted;  // 0: no "HL" key
        int centred;                  // 0: the list is not moved
    };
    const Case cases[] = {
        {1, 1, 0, 0}, {1, 8, 3, 0}, {1, 8, 4, 4}, {3, 20, 17, 17}, {2, 30, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " HL " + std::to_string(c.lastStarted));
        progress(c.mode, c.open);
        // The key is "HL" joined to the mode's prefix, so mode 3 stores "HLHPLevelRank".
        if (c.lastStarted)
            prefs().setInt(std::string("HL") + test::PREFIXES[c.mode - 1], c.lastStarted);
        load();
        EXPECT_EQ(LevelSelection::gameTypeLevelName, test::PREFIXES[c.mode - 1]);
        // The focused level is the highest open one, not the last started: 8 in the case that
        // centres level 4.
        EXPECT_EQ(LevelSelection::focusedLevel, c.open);
        if (c.centred) {
            EXPECT_NEAR(levelX(c.centred), MIDDLE, 0.5f);
        } else {
            EXPECT_NEAR(contentX(), 0, 0.5f);
            // The first three levels are on the screen without a scroll.
            EXPECT_LT(levelX(3) + 135 * world.ui().scaleFactor(), 1280);
        }
        // The cases share one world, and progress() writes only its own mode's keys. Without the
        // wipe, an "HL" key or a rank could reach a later case.
        prefs().deleteAll();
    }
}

TEST_F(LevelMapTest, HeadingPerMode) {
    const char* headings[] = {"Select Racing Mode Level", "Select Knock-Out Race Level",
                              "Select Police Chase Level", "Select Crash Mode Level"};
    for (int mode = 1; mode <= 4; ++mode) {
        progress(mode, 2);
        load();
        EXPECT_EQ(map().heading->text(), headings[mode - 1]);
        EXPECT_EQ(LevelSelection::gameType, mode);
    }
    // The shooting mode has no list: the map keeps what the modes left.
    prefs().setInt("GameType", 5);
    // Set directly, as progress() would read past the four prefixes for mode 5. The prefix
    // expected below is the one mode 4 left in the static on the loop's last pass.
    load();
    EXPECT_EQ(LevelSelection::gameType, 5);
    EXPECT_EQ(LevelSelection::gameTypeLevelName, "SCLevelRank");
    EXPECT_EQ(map().heading->text(), "Select Level");
}

// As the race-complete panel leaves the store after a podium on `won`.
void wonRace(test::LevelMapFixture& f, int won, int place) {
    // Must come before rank(), since it writes 0 for every open level. For level 2 won in second
    // place, levels 1 to 3 get 0 and level 2 is then raised to 2.
    f.progress(1, won + 1);
    f.rank(1, won, place);
    // For a win on level 30 this stores 31, a level the list does not have.
    f.prefs().setInt("FreshLevelUnlocked", won + 1);
    f.prefs().setInt("HLLevelRank_", won);
}

TEST_F(LevelMapTest, AfterWinningLevelTwoLevelThreeOpensRightAfterTheBadge) {
    wonRace(*this, 2, 2);
    load();
    float x0 = contentX();
    EXPECT_NEAR(x0, 0, 0.5f) << "F = 3 opens without a scroll";
    EXPECT_EQ(shownBadge(3), -1) << "the new level keeps its lock until its animation";
    EXPECT_FALSE(level(2).lockedSet->gameObject().getComponent<engine::RawImage>()->enabled());
    // While the flag is 1 the hand-over is playing, and neither the levels nor the back button
    // take input.
    EXPECT_EQ(map().animationFlag, 1);
    EXPECT_FALSE(level(1).inputEnabled());
    EXPECT_FALSE(map().backButton->interactable);

    // 66 steps: past the second of waiting, but within the badge's own second. The fresh level is
    // still stored, because the key is cleared only when the unlock starts.
    run(1.1);
    EXPECT_EQ(shownBadge(2), 2) << "silver pops in a second after the map shows";
    EXPECT_EQ(stored("FreshLevelUnlocked"), 3);
    run(1.0);  // the badge's second is over: the unlock starts at once
    EXPECT_EQ(stored("FreshLevelUnlocked"), 0);
    EXPECT_EQ(stored("SelectedLevel"), 3);
    EXPECT_EQ(shownBadge(3), -1) << "the lock shrinks first";
    run(0.4);
    EXPECT_EQ(shownBadge(3), 0);
    run(0.4);
    EXPECT_FLOAT_EQ(level(3).lockedSet->transform().localScale().x, 1);
    EXPECT_NEAR(contentX(), x0, 0.5f);
    EXPECT_EQ(map().animationFlag, 0);
    // One more step after the flag drops, so that the levels can take their input back.
    world.step();
    EXPECT_TRUE(level(1).inputEnabled());
    EXPECT_EQ(count("playBadgeSound"), 1);
}

TEST_F(LevelMapTest, AfterWinningLevelTenTheListCentresElevenThenScrollsOneSpacing) {
    wonRace(*this, 10, 1);
    load();
    EXPECT_NEAR(levelX(11), MIDDLE, 0.5f) << "opens at the new level, not the last started";
    // A difference of two positions, so it stays the same wherever the list is scrolled.
    float step = spacing();
    // 165 steps: the badge is done and the scroll is under way. Level 11 must lie strictly between
    // its start at 640 and its end one spacing to the left.
    run(2.0 + 0.75);
    float halfway = levelX(11);
    EXPECT_LT(halfway, MIDDLE - 1);
    EXPECT_GT(halfway, MIDDLE - step + 1);
    EXPECT_EQ(shownBadge(11), -1) << "no unlock while the list scrolls";
    EXPECT_EQ(stored("FreshLevelUnlocked"), 11);
    run(0.8);
    EXPECT_NEAR(levelX(11), MIDDLE - step, 0.5f);
    EXPECT_EQ(stored("FreshLevelUnlocked"), 0);
    EXPECT_EQ(stored("SelectedLevel"), 11);
    run(0.4);
    EXPECT_EQ(shownBadge(11), 0);
    EXPECT_EQ(shownBadge(10), 1);
}

TEST_F(LevelMapTest, AWonLastLevelOpensNothingAndFreesTheList) {
    wonRace(*this, 30, 3);
    // Stored beforehand so that a wrongly written 31 would show in the check below.
    prefs().setInt("SelectedLevel", 30);
    load();
    EXPECT_NEAR(levelX(30), MIDDLE, 0.5f) << "opens at the highest open level";
    run(2.1);
    EXPECT_EQ(shownBadge(30), 3);
    EXPECT_EQ(stored("FreshLevelUnlocked"), 0);
    EXPECT_EQ(stored("SelectedLevel"), 30) << "no level 31 to start";
    EXPECT_EQ(map().animationFlag, 0);
    world.step();
    click(centreOf(level(30).gameObject()));
    EXPECT_TRUE(requested("LevelReview"));
}

// The count leaves out level 1: six open levels give 6 - 1 = 5, which meets the fixture's
// threshold of 5, while five give only 4.
TEST_F(LevelMapTest, ModesAlertShowsOnceBeyondTheThreshold) {
    struct Case {
        int mode, open, smashState;
        bool alert;
        int smashAfter, policeAfter;
    };
    const Case cases[] = {
        {1, 6, 0, true, -1, 0},   // six open: five beyond the first
        {1, 5, 0, false, 0, 0},   // not yet
        {1, 9, -1, false, -1, 0}, // already shown
        {1, 9, 1, false, 1, 0},   // announced by the main menu
        {4, 9, 0, false, 0, -1},  // smash and crash marks the chase, with no alert
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " open " + std::to_string(c.open));
        progress(c.mode, c.open);
        // After progress(), which stores -1 here itself.
        prefs().setInt("PlaySmashAndCrash", c.smashState);
        load();
        EXPECT_EQ(LevelSelection::isAlertInProgress, c.alert ? 1 : 0);
        EXPECT_EQ(map().alert->gameObject().activeSelf(), c.alert);
        EXPECT_EQ(stored("PlaySmashAndCrash"), c.smashAfter);
        EXPECT_EQ(stored("PlayPoliceCrash"), c.policeAfter);
        prefs().deleteAll();
    }
}

TEST_F(LevelMapTest, AlertBlocksTapsAndScrollUntilClosed) {
    progress(1, 8);
    prefs().setInt("PlaySmashAndCrash", 0);
    load();
    // 72 steps, enough for the alert to slide in and rest at its place.
    run(1.2);
    engine::GameObject& alert = map().alert->gameObject();
    EXPECT_EQ(map().alertText()->text(), "All Modes Unlocked. ");
    EXPECT_NEAR(alert.transform().localPosition().x, map().alertActualPos.x, 0.5f);

    float x0 = contentX();
    click(centreOf(level(2).gameObject()));
    drag({900, 360}, {300, 360});
    input().scroll(3);
    run(0.5);
    EXPECT_NEAR(contentX(), x0, 0.5f);
    EXPECT_TRUE(requested("LevelSelection"));
    EXPECT_EQ(stored("SelectedLevel"), 0);

    key(Key::Enter);  // the alert's close control has the keys
    run(1.1);
    EXPECT_FALSE(alert.activeSelf());
    EXPECT_EQ(LevelSelection::isAlertInProgress, 0);
    // The same drag that did nothing under the alert now moves the list, so the stillness before
    // came from the alert.
    drag({900, 360}, {300, 360});
    EXPECT_LT(contentX(), x0 - 100);
}

}  // namespace
}  // namespace bendway
