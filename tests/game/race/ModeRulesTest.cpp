// The rules of the timed and shooting modes on the real race set-up: the
// gun's power from the hit series with its icon, bars and messages, the
// smash-and-crash win and the mode messages on the lap label.
#include <string>
#include <vector>

#include "engine/content/Image.h"
#include "engine/render/Texture.h"
#include "game/state/Monitor.h"
#include "tests/game/race/RaceFixture.h"
#include "tests/game/vehicles/RaceFixture.h"

using namespace bendway;
using namespace bendway::test;

namespace {

// Adds the shooting widgets to the small race scene and starts it in a chosen mode. Tests then set
// the controller's counters by hand and step, so no car has to be shot or smashed.
struct ModeRulesTest : RaceFixture {
    engine::Text* notify = nullptr;

    // The shooting widgets, one icon texture per power level.
    void addGun() {
        auto image = [&](const char* name) {
            return &uiElement(world, name, &hud->transform()).addComponent<engine::UiImage>();
        };
        race->currentWeapon = image("Gun");
        race->weaponBar = image("WeaponBar");
        race->multiplierBar = image("MultiplierBar");
        race->weaponPopUpLabel = &uiElement(world, "Praise", &hud->transform()).addComponent<engine::Text>();
        notify = &uiElement(world, "Notify", &hud->transform()).addComponent<engine::Text>();
        race->weaponNotifyLabel = notify;
        // Any weapons already listed are dropped first, so an index in the list equals a power
        // from 0 to 9. Each entry gets a texture object of its own, which is what lets iconShown
        // tell them apart.
        race->weapons.clear();
        for (int i = 0; i < 10; ++i)
            race->weapons.push_back(
                {std::make_shared<engine::Texture>(engine::Image(1, 1, {uint8_t(i), 0, 0, 255}))});
    }

    void startMode(int type, int level = 4, int smashCount = 4) {
        RaceSetup s;
        s.gameType = type;
        s.level = level;
        s.smashCount = smashCount;
        // The order matters: addGun hangs its widgets on the HUD that build creates, and they must
        // be there before the first step runs the controller.
        build(s);
        addGun();
        // Set-up gets at most ten steps. The assertion ends only this helper, so a test goes on
        // after a failure here.
        for (int i = 0; i < 10 && race->lapLength == 0; ++i) step();
        ASSERT_GT(race->lapLength, 0);
    }

    // Finds the power level whose texture the gun icon now shows. It gives -1 when none matches,
    // which no expected power equals.
    int iconShown() const {
        for (size_t i = 0; i < race->weapons.size(); ++i)
            if (race->currentWeapon->sprite().texture == race->weapons[i].texture) return int(i);
        return -1;
    }
    std::string lapText() const { return race->lapPopUpLabel->text(); }
    bool lapShown() const { return race->lapPopUpLabel->gameObject().activeSelf(); }
};

TEST_F(ModeRulesTest, GunPowerIconAndMessageFollowTheHitSeries) {
    startMode(GameType::SHOOTING);
    struct Case {
        int series, power;
        const char* message;  // the gun message after the change, "" when the gun stays
    };
    // The power is the series divided by three, rounded down and held at 9: 5 gives 1, 6 gives 2,
    // and 30 would give 10 but stays at 9. The rows run in one race, each from the power the last
    // one left, so they also cover the fall from 2 to 0 and the jump from 0 to 9 in one step.
    const std::vector<Case> cases = {
        {2, 0, ""},
        {3, 1, "Gun Upgraded"},
        {5, 1, ""},
        {6, 2, "Gun Upgraded"},
        {0, 0, "Car Missed!\nGun downgraded to 1."},
        {30, 9, "Gun Upgraded"},
        {31, 9, ""},
    };
    for (const Case& c : cases) {
        // Emptied first, so that an empty text after the step means that no message was written,
        // not that an old one was kept.
        notify->setText("");
        race->seriesDestroyedCount = c.series;
        step();
        EXPECT_EQ(Monitor::currentPower, c.power) << c.series;
        EXPECT_EQ(iconShown(), c.power) << c.series;
        EXPECT_EQ(notify->text(), c.message) << c.series;
        step(60);
    }
}

TEST_F(ModeRulesTest, SeriesBarFillsByThirdsAndFlashesFullAtEachLevel) {
    startMode(GameType::SHOOTING);
    race->seriesDestroyedCount = 1;
    step();
    EXPECT_NEAR(race->multiplierBar->fillAmount(), 1.0f / 3, 1e-5);
    // The weapon bar shows one tenth more than the power: power 0 fills 0.1, and power 1, reached
    // at a series of 3, fills 0.2.
    EXPECT_NEAR(race->weaponBar->fillAmount(), 0.1f, 1e-5);
    race->seriesDestroyedCount = 2;
    step();
    EXPECT_NEAR(race->multiplierBar->fillAmount(), 2.0f / 3, 1e-5);
    race->seriesDestroyedCount = 3;
    step();
    EXPECT_EQ(race->multiplierBar->fillAmount(), 1);
    // At 60 steps a second this is 0.75 s, just past the moment when the full bar is emptied.
    step(45);
    EXPECT_EQ(race->multiplierBar->fillAmount(), 0) << "emptied 0.7 s later";
    EXPECT_NEAR(race->weaponBar->fillAmount(), 0.2f, 1e-5);
    step(60);
    EXPECT_EQ(race->currentWeapon->transform().localScale(), Vec3(1, 1, 1));
}

TEST_F(ModeRulesTest, SmashAndCrashIsWonOnceEnoughCarsAreSmashed) {
    startMode(GameType::SMASH_AND_CRASH);
    // Before and after set-up, with nothing smashed, there is no win.
    step(30);
    EXPECT_EQ(race->winFlag, 0);
    // One car short of the goal, the closest count that must not win.
    race->totalDestroyed = race->toBeDestroyed - 1;
    step(30);
    EXPECT_EQ(race->winFlag, 0);
    race->totalDestroyed = race->toBeDestroyed;
    step();
    EXPECT_EQ(race->winFlag, 1);
    // Two effects exist in the very step of the win, and 180 steps later there are eight. A win
    // sequence started again in later steps would leave more than that.
    EXPECT_EQ(count("WinEffect"), 2);
    const float clock = race->gameTime;
    step(120);
    // The win is flagged at once, but the player's state follows later: still racing after 120
    // steps, goal met by 180, so between two and three seconds on.
    EXPECT_EQ(player->reached, Reached::RACING);
    EXPECT_EQ(race->gameTime, clock) << "the clock stops at the win";
    EXPECT_EQ(race->inputVertical, 1) << "the car drives on";
    step(60);
    EXPECT_EQ(player->reached, Reached::GOAL_MET);
    EXPECT_EQ(count("WinEffect"), 8) << "started once";
}

struct Goal {
    int type, level;
    const char* message;
};

// ModeRulesTest is already a gtest fixture, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
struct GoalMessageTest : ModeRulesTest, ::testing::WithParamInterface<Goal> {};

TEST_P(GoalMessageTest, StaysUpUntilThePlayersOwnThrottle) {
    const Goal& g = GetParam();
    startMode(g.type, g.level);
    step(3);
    EXPECT_EQ(lapText(), g.message);
    EXPECT_TRUE(lapShown()) << "the shooting race's held throttle does not hide it";
    EXPECT_EQ(race->lapPopUpFlag, 1);
    step(3 * 60);
    EXPECT_FALSE(lapShown());
}

// The 4 in both smash messages is startMode's default smash count. Levels 1 and 2 differ only in
// the time, 200 against 100 seconds.
INSTANTIATE_TEST_SUITE_P(
    ModeRules, GoalMessageTest,
    ::testing::Values(Goal{GameType::SMASH_AND_CRASH, 1, "Smash 4 cars\n in 200 seconds."},
                      Goal{GameType::SMASH_AND_CRASH, 2, "Smash 4 cars\n in 100 seconds."},
                      Goal{GameType::SHOOTING, 4, "Shoot all the cars \non the way."}));

TEST_F(ModeRulesTest, SmashMessagesCountWhatIsLeft) {
    startMode(GameType::SMASH_AND_CRASH);
    race->totalDestroyed = 2;
    // No step follows before the check, so the sequence has to write its text as soon as it is
    // started. With 2 of 4 smashed, 2 remain.
    race->startSequence(race->showSmashedPopUp());
    EXPECT_EQ(lapText(), "Smashed: 2\n2 remaining");
    race->startSequence(race->showWrongSmashedPopUp());
    EXPECT_EQ(lapText(), "Wrong Smash!\n2 remaining");
    EXPECT_EQ(race->lapPopUpLabel->color(), engine::Color(1, 0, 0, 1));
    race->totalDestroyed = 3;
    // A knocked-out player takes precedence over the count: 3 of 4 are smashed, yet the label
    // reads "Crashed" and not "1 remaining".
    player->isKnockedOut = 1;
    // Read before the message, which enlarges the font by half and drops the fraction: 25 would
    // become 37.
    const int size = race->lapPopUpLabel->fontSize();
    race->startSequence(race->showSmashedPopUp());
    EXPECT_EQ(lapText(), "Crashed");
    EXPECT_EQ(race->lapPopUpLabel->fontSize(), int(float(size) * 1.5f));
    // Must be cleared first, or "Crashed" would again be shown in place of the message for a full
    // count.
    player->isKnockedOut = 0;
    race->totalDestroyed = 4;
    race->startSequence(race->showSmashedPopUp());
    EXPECT_EQ(lapText(), "Target\nAchieved");
}

// The time warning needs the player's own car, on a standing race.
struct TimeWarningTest : vehicletests::RaceFixture {};

// Calls the mode's rule directly with a clock set by hand, so no steps pass and the times are
// exactly 20, 10 and 5.
TEST_F(TimeWarningTest, TimesUpShowsOnceAtTenSecondsInTheTimedModes) {
    Player& me = makePlayer();
    GamePlay::player = &me;
    race->popUpLabel = &world.createObject("PopUp").addComponent<engine::Text>();
    engine::GameObject& label = race->popUpLabel->gameObject();
    label.setActive(false);
    race->toBeDestroyed = 4;
    for (int type : {GameType::POLICE_CHASE, GameType::SMASH_AND_CRASH}) {
        SCOPED_TRACE(type);
        race->gameType = type;
        // This flag is what limits the warning to one showing. It goes to 1 with the first, so it
        // must be zeroed for the second mode in the loop.
        me.fuelLowFlag = 0;
        auto rule = [&] {
            if (type == GameType::POLICE_CHASE)
                race->manageHPType();
            else
                race->manageSmashAndCrash();
        };
        race->gameTime = 20;
        rule();
        EXPECT_FALSE(label.activeSelf());
        race->gameTime = 10;
        rule();
        EXPECT_TRUE(label.activeSelf());
        EXPECT_EQ(race->popUpLabel->text(), "Time's up");
        EXPECT_EQ(me.fuelLowFlag, 1);
        // Hidden by hand, so that an active label at 5 seconds could only come from a second
        // showing.
        label.setActive(false);
        race->gameTime = 5;
        rule();
        EXPECT_FALSE(label.activeSelf()) << "shown once";
    }
}

}  // namespace
