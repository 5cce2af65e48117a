// The HUD's number and bar displays on a small race: what each label shows
// for the race state, when it rewrites, and what each mode hides.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Gradient.h"
#include "engine/ui/Outline.h"
#include "game/hud/FuelBar.h"
#include "game/hud/HealthBar.h"
#include "game/hud/QelLabelUpdater.h"
#include "game/hud/QelTextUpdater.h"
#include "game/state/Monitor.h"
#include "game/state/RaceStatics.h"
#include "tests/game/race/RaceFixture.h"

using namespace bendway;
using namespace bendway::test;
using engine::GameObject;

namespace {

// The race set up, then frozen: the controller and the car stop their
// steps, so the displays read only what a test writes.
struct FrozenRace : RaceScene {
    // The table tests build one FrozenRace per row, so the statics are reset between rows as well
    // as between tests.
    ~FrozenRace() { resetRaceStatics(); }

    // ASSERT_TRUE can stand only in a function returning void, so tests reach the result through
    // the race and player members. A failed set-up leaves here before either of them is touched.
    void frozenRace(int gameType) {
        RaceSetup s;
        s.gameType = gameType;
        ASSERT_TRUE(runSetUp(s));
        race->setEnabled(false);
        player->setEnabled(false);
        // The speed display depends on this status: one table row puts NOT_STARTED in its place
        // and gets 0 where a racing car would show 90.
        race->raceStatus = RaceStatus::RACING;
    }
    // A label with its display under a holder of its own, as in the scene.
    QelTextUpdater& label(int number, const std::string& sceneText = "scene") {
        QelTextUpdater* d = nullptr;
        // Number and scene text are both set inside the build, so the display has them before a
        // test's first step. Where a test later expects "scene", the display has left the label
        // alone.
        world.build([&] {
            // Some modes switch off the parent and leave the label's own flag on. A holder per
            // label lets a test tell the two apart without hiding the rest of the HUD.
            GameObject& holder = uiElement(world, "Holder", &hud->transform());
            GameObject& o = uiElement(world, "Label", &holder.transform());
            o.addComponent<engine::Text>().setText(sceneText);
            o.addComponent<engine::Gradient>();
            o.addComponent<engine::Outline>();
            d = &o.addComponent<QelTextUpdater>();
            d->number = number;
        });
        return *d;
    }
    // Needs an engine::Text on the display's own object, because the component pointer is used
    // unchecked.
    static const std::string& textOf(QelTextUpdater& d) {
        return d.getComponent<engine::Text>()->text();
    }
};

// For tests that need one race. The table tests use FrozenRace as a local instead, to get a new
// world for each row.
struct DisplaysTest : ::testing::Test, FrozenRace {};

}  // namespace

TEST(Displays, EachNumberShowsItsPieceOfTheRace) {
    struct Case {
        int gameType;
        int number;
        // Runs after the race is set up and before the label exists, so the display's first
        // reading already sees the row's state.
        std::function<void(GamePlay&, Vehicle&)> set;
        std::string text;
    };
    const int LAP = GameType::LAP_RACE, CHASE = GameType::POLICE_CHASE,
              SMASH = GameType::SMASH_AND_CRASH, SHOOT = GameType::SHOOTING;
    // The suffix rows cover the exception in English ordinals: 1, 21, 22 and 23 go by their last
    // digit, while 11, 12 and 13 all take "th".
    auto rank = [](int r) { return [r](GamePlay&, Vehicle& me) { me.rank = r; }; };
    // Distances lose their fraction and are padded to four digits: 42.9 shows 0042. A longer
    // number keeps its digits, as 12345 does, and a negative one shows as zero.
    auto distance = [](float d) { return [d](GamePlay&, Vehicle& me) { me.distance = d; }; };
    // The clock reads minutes, seconds, then tenths followed by a zero. So 9.99 s gives 00.09.90
    // and not 99 at the end, and 65.4 s gives 01.05.40. Minutes run past two digits: 6000 s is
    // 100.00.00.
    auto clock = [](float t) { return [t](GamePlay& race, Vehicle&) { race.gameTime = t; }; };
    auto nothing = [](GamePlay&, Vehicle&) {};
    // Some rows check an offset between state and label. Fifteen opponents give "/16" because the
    // player counts too, and currentPower 2 shows "x 3". Speed shows 90 per unit of speed.z with
    // the fraction dropped, so 1.01, which makes 90.9, shows 90.
    const Case cases[] = {
        {LAP, 4, rank(1), "st"},
        {LAP, 4, rank(11), "th"},
        {LAP, 4, rank(12), "th"},
        {LAP, 4, rank(13), "th"},
        {LAP, 4, rank(21), "st"},
        {LAP, 4, rank(22), "nd"},
        {LAP, 4, rank(23), "rd"},
        {LAP, 2, rank(12), "12"},
        {LAP, 1, distance(7), "0007 Units"},
        {LAP, 1, distance(42.9f), "0042 Units"},
        {LAP, 1, distance(512), "0512 Units"},
        {LAP, 1, distance(12345), "12345 Units"},
        {LAP, 1, distance(-45), "0000 Units"},  // behind the start line
        {LAP, 6, clock(9.99f), "00.09.90"},
        {LAP, 6, clock(600), "10.00.00"},
        {LAP, 6, clock(65.4f), "01.05.40"},
        {SMASH, 6, clock(6000), "100.00.00"},
        {LAP, 5, [](GamePlay&, Vehicle& me) { me.speed.z = 1.01f; }, "90"},
        {CHASE, 5,
         [](GamePlay& r, Vehicle& me) {
             // A speed that would show 90 in a running race, so the expected 0 can come only from
             // the status.
             me.speed.z = 1;
             r.raceStatus = RaceStatus::NOT_STARTED;  // on the grid, behind the help panel
         },
         "0"},
        {LAP, 3, [](GamePlay& r, Vehicle& me) { r.totalLaps = 3, me.lap = 2; }, "LAP: 2/3"},
        {SMASH, 3, [](GamePlay& r, Vehicle&) { r.totalDestroyed = 2, r.toBeDestroyed = 4; },
         "2/4"},
        {LAP, 7, [](GamePlay& r, Vehicle&) { r.nitroCount = 3; }, "3"},
        {LAP, 8, [](GamePlay& r, Vehicle&) { r.totalOpponents = 15; }, "/16"},
        {LAP, 9, nothing, "position"},
        {GameType::KNOCK_OUT, 9, nothing, "position"},
        {CHASE, 9, nothing, "takedowns"},
        {SMASH, 9, nothing, "smashes"},
        {SHOOT, 9, nothing, "scene"},  // the shooting race has no word here
        {LAP, 10, nothing, "saved fuel"},
        {CHASE, 10, nothing, "saved time"},
        {SHOOT, 10, nothing, "scene"},
        {SHOOT, 12, [](GamePlay&, Vehicle&) { Monitor::currentPower = 2; }, "x 3"},
        {SHOOT, 13, [](GamePlay& r, Vehicle&) { r.shootingBestScore = 250; }, "250"},
        {SHOOT, 14, [](GamePlay& r, Vehicle&) { r.shootingScore = 37; }, "37"},
        {LAP, 13, nothing, "scene"},  // a shooting number outside the shooting race
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.gameType) + " number " +
                     std::to_string(c.number) + " " + c.text);
        // A new race per row keeps one row's mode, counts and hidden objects from reaching the
        // next.
        FrozenRace f;
        f.frozenRace(c.gameType);
        c.set(*f.race, *f.player);
        QelTextUpdater& d = f.label(c.number);
        // A step is about 1/60 s, so eight make about 0.13 s, longer than the 0.05 s period of the
        // speed and the 0.1 s period of the clock.
        f.step(8);  // past the throttles' periods
        EXPECT_EQ(FrozenRace::textOf(d), c.text);
    }
}

TEST_F(DisplaysTest, SmashCountsTakeTheTargetColourWithoutGradient) {
    frozenRace(GameType::SMASH_AND_CRASH);
    // Three different colours, so that picking a neighbouring entry would fail the check below.
    race->colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0.2f, 0.4f, 1, 1}};
    // targetColor counts from one: 3 stands for colors.at(2), the last entry.
    race->targetColor = 3;
    QelTextUpdater& d = label(3);
    step();
    auto* gradient = d.getComponent<engine::Gradient>();
    auto* text = d.getComponent<engine::Text>();
    EXPECT_TRUE(gradient->enabled()) << "switched off after 0.01 s";
    // One step lasts longer than the 0.01 s delay, yet the gradient survives the first. The delay
    // therefore starts within that step and has run out by the second.
    step();
    EXPECT_FALSE(gradient->enabled());
    EXPECT_EQ(d.getComponent<engine::Outline>()->effectColor(), engine::Color(0, 0, 0, 1));
    EXPECT_EQ(text->color(), race->colors.at(2));
}

TEST_F(DisplaysTest, ShootingScoreFlashesEachRiseThenSettles) {
    frozenRace(GameType::SHOOTING);
    // Current and previous score start equal, so the first step sees no rise and must leave the
    // text as it is.
    race->shootingScore = race->prevShootingScore = 120;
    QelTextUpdater& d = label(11, "120");
    step();
    EXPECT_EQ(textOf(d), "120");

    // The label appends the difference from prevShootingScore, here 135 - 120 = 15, then brings
    // the previous score up to date. Without that update the same rise would be added again on the
    // next step.
    race->shootingScore = 135;
    step();
    EXPECT_EQ(textOf(d), "120+15");
    EXPECT_EQ(race->prevShootingScore, 135);
    // These eleven steps and the one after the next write make twelve, which is 0.2 s.
    step(11);
    race->shootingScore = 145;  // 0.2 s after the first rise
    step();
    EXPECT_EQ(textOf(d), "120+15+10");
    // Now 40 steps, about 0.67 s, have passed since the first rise but only 28, about 0.47 s,
    // since the second. A settling timer left over from the first rise would already have replaced
    // the text.
    step(28);
    EXPECT_EQ(textOf(d), "120+15+10") << "the first rise's settling was cancelled";
    // Counts the steps until the sum appears. Half a second is 30 steps, so one to three more
    // after the 28 leave room for rounding, and the cap of five ends the loop if the text never
    // settles.
    int more = 0;
    while (textOf(d) != "145" && more < 5) step(), ++more;
    EXPECT_GE(more, 1);
    EXPECT_LE(more, 3) << "0.5 s after the second rise";
}

TEST_F(DisplaysTest, CountsRewriteOnlyWhenTheirTextWouldDiffer) {
    frozenRace(GameType::LAP_RACE);
    race->nitroCount = 2;
    QelTextUpdater& nitro = label(7);
    step();
    EXPECT_EQ(textOf(nitro), "2");
    step(20);  // its pulse has settled
    // Writing the same text twice can't be seen in the text itself, so the test watches the scale:
    // a rewrite pulses the label. The resting scale is taken after the first write's pulse has
    // ended.
    const engine::Vec3 rest = nitro.transform().localScale();
    step(5);
    EXPECT_EQ(nitro.transform().localScale(), rest) << "no pulse without a change";
    race->nitroCount = 3;
    // Five steps land in the middle of the pulse, while the label is still more than a fifth
    // larger than at rest.
    step(5);
    EXPECT_GT(nitro.transform().localScale().x, rest.x * 1.2f) << "a new count pulses";
    step(30);
    EXPECT_NEAR(nitro.transform().localScale().x, rest.x, 1e-4f);
}

TEST_F(DisplaysTest, SpeedAndClockRefreshOnRealTimeWhilePaused) {
    frozenRace(GameType::LAP_RACE);
    player->speed.z = 1;
    race->gameTime = 12.3f;
    QelTextUpdater& speed = label(5);
    QelTextUpdater& clock = label(6);
    step(8);
    EXPECT_EQ(textOf(speed), "90");
    EXPECT_EQ(textOf(clock), "00.12.30");

    world.time().timeScale = 0;  // paused: game time stands, real time runs
    // lastInterval holds the real time of the last refresh. Its growth shows the throttle at work
    // even though the text stays the same.
    const double shown = speed.lastInterval;
    // Twelve steps are 0.2 s of real time, enough for both displays to come due while game time
    // stands still.
    step(12);
    EXPECT_EQ(textOf(speed), "90") << "the frozen race keeps its values";
    EXPECT_EQ(textOf(clock), "00.12.30");
    EXPECT_GT(speed.lastInterval, shown) << "the throttle ran on real time";
    EXPECT_FLOAT_EQ(speed.updateInterval, 0.05f);
    EXPECT_FLOAT_EQ(clock.updateInterval, 0.1f);

    // A change shows within its period of real time, not before.
    step();  // just after a refresh of both
    while (speed.lastInterval != world.time().realtimeSinceStartup) step();
    // The loop above ends on a step in which the speed has just refreshed, so its 0.05 s period
    // starts here.
    player->speed.z = 2;
    race->gameTime = 20;
    // One step is about 0.017 s into the period, too early for the new speed. The three steps
    // after it bring the total to about 0.067 s, past the 0.05 s.
    step();
    EXPECT_EQ(textOf(speed), "90");
    step(3);
    EXPECT_EQ(textOf(speed), "180");
    // Ten steps since the change make about 0.17 s. That covers the clock's 0.1 s period wherever
    // in it the change fell.
    step(6);
    EXPECT_EQ(textOf(clock), "00.20.00");
}

TEST(Displays, EachModeHidesWhatItDoesNotUse) {
    struct Case {
        int gameType;
        int number;
        // The label's own flag and its holder's are held separately: numbers 2, 3 and 6 are hidden
        // by switching off the label, 11 and 12 by switching off the holder around it.
        bool shown, holderShown;
    };
    const Case cases[] = {
        {GameType::LAP_RACE, 2, true, true},         {GameType::LAP_RACE, 3, true, true},
        {GameType::LAP_RACE, 6, true, true},         {GameType::LAP_RACE, 11, true, false},
        {GameType::KNOCK_OUT, 12, true, false},      {GameType::POLICE_CHASE, 2, false, true},
        {GameType::POLICE_CHASE, 3, false, true},    {GameType::POLICE_CHASE, 6, true, true},
        {GameType::POLICE_CHASE, 11, true, false},   {GameType::SMASH_AND_CRASH, 2, false, true},
        {GameType::SMASH_AND_CRASH, 3, true, true},  {GameType::SMASH_AND_CRASH, 12, true, false},
        {GameType::SHOOTING, 2, false, true},        {GameType::SHOOTING, 3, false, true},
        {GameType::SHOOTING, 6, false, true},        {GameType::SHOOTING, 11, true, true},
        {GameType::SHOOTING, 12, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.gameType) + " number " + std::to_string(c.number));
        FrozenRace f;
        f.frozenRace(c.gameType);
        QelTextUpdater& d = f.label(c.number);
        auto* rect = d.getComponent<engine::RectTransform>();
        // Read before the first step, because that step is when the police chase's clock moves.
        const engine::Vec2 placed = rect->anchoredPosition();
        f.step();
        EXPECT_EQ(d.gameObject().activeSelf(), c.shown);
        EXPECT_EQ(d.transform().parent()->gameObject().activeSelf(), c.holderShown);
        // The police chase's clock moves up into the lap row it lacks.
        const float rise = c.gameType == GameType::POLICE_CHASE && c.number == 6 ? 40 : 0;
        EXPECT_EQ(rect->anchoredPosition(), placed + engine::Vec2(0, rise));
    }
}

TEST_F(DisplaysTest, BarsFillFromFuelInTenthsAndFromHealthInThirds) {
    struct Case {
        float fuel, health;
        float fuelFill, healthFill;
    };
    // Fuel falls to the tenth below and stops at full: 105 gives 1, 99.9 gives 0.9 and 9.9 gives
    // 0. Health is divided by three, so 2 fills two thirds. Going from 99.9 back to 100 also
    // checks that a bar can rise again.
    const Case cases[] = {
        {105, 3, 1, 1}, {99.9f, 2, 0.9f, 2.0f / 3}, {100, 1, 1, 1.0f / 3}, {9.9f, 0, 0, 0}};
    frozenRace(GameType::LAP_RACE);
    engine::UiImage *fuel = nullptr, *health = nullptr;
    world.build([&] {
        fuel = &uiElement(world, "Fuel", &hud->transform()).addComponent<engine::UiImage>();
        // The bar goes on the object that carries the image, whose fill the test reads.
        fuel->gameObject().addComponent<FuelBar>();
        health = &uiElement(world, "Health", &hud->transform()).addComponent<engine::UiImage>();
        health->gameObject().addComponent<HealthBar>();
    });
    // The same two bars serve all rows, so a bar that read its value only once would fail from the
    // second row on.
    for (const Case& c : cases) {
        race->fuel = c.fuel;
        race->health = c.health;
        step();
        EXPECT_FLOAT_EQ(fuel->fillAmount(), c.fuelFill) << c.fuel;
        EXPECT_FLOAT_EQ(health->fillAmount(), c.healthFill) << c.health;
    }
}

TEST(Displays, BarsShowOnlyInTheModesThatUseThem) {
    struct Case {
        int gameType;
        bool fuelShown, healthShown;
    };
    const Case cases[] = {{GameType::LAP_RACE, true, true},
                          {GameType::POLICE_CHASE, false, false},
                          {GameType::SMASH_AND_CRASH, false, true},
                          {GameType::SHOOTING, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.gameType));
        FrozenRace f;
        f.frozenRace(c.gameType);
        GameObject *fuel = nullptr, *health = nullptr;
        f.world.build([&] {
            // The bars sit one level down because a mode without them hides the parent, so the
            // backing goes along with the fill. The test reads the parent's flag for that reason.
            fuel = &uiElement(f.world, "FuelBack", &f.hud->transform());
            uiElement(f.world, "Fuel", &fuel->transform()).addComponent<FuelBar>();
            health = &uiElement(f.world, "HealthBack", &f.hud->transform());
            uiElement(f.world, "Health", &health->transform()).addComponent<HealthBar>();
        });
        f.step();
        EXPECT_EQ(fuel->activeSelf(), c.fuelShown);
        EXPECT_EQ(health->activeSelf(), c.healthShown);
    }
}

TEST_F(DisplaysTest, PlaceholderLabelHoldsItsDashes) {
    frozenRace(GameType::LAP_RACE);
    engine::Text* text = nullptr;
    world.build([&] {
        GameObject& o = uiElement(world, "Saved", &hud->transform());
        text = &o.addComponent<engine::Text>();
        o.addComponent<QelLabelUpdater>().number = 1;
    });
    step();
    EXPECT_EQ(text->text(), "---");
    // Overwriting the dashes shows that the label puts them back on a later step and doesn't write
    // them just once at the start.
    text->setText("12");
    step();
    EXPECT_EQ(text->text(), "---");
}
