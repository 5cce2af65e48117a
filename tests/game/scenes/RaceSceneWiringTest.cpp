// The race scene's wiring of the computer cars, the crash panel, the rank
// board and the autopilot, built with the real scene builders.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Scenes.h"
#include "engine/anim/Animation.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/RectTransform.h"
#include "game/autopilot/Autopilot.h"
#include "game/hud/RankPalletsManager.h"
#include "game/race/GamePlay.h"
#include "game/scenes/CrashPanel.h"
#include "game/services/AdCards.h"
#include "game/services/ServiceBridge.h"
#include "game/scenes/RankBoard.h"
#include "game/scenes/RankRowFlag.h"
#include "game/scenes/RivalCars.h"
#include "game/state/Monitor.h"
#include "game/state/RaceStatics.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/Opponent.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/looks/OppTextureManager.h"

using namespace engine;
using namespace bendway;

namespace {

// Loads the real GamePlay scene into a seeded world, steps it frame by frame and checks what the
// builders connected. RaceScene writes the game type and level to the prefs, registers the scenes
// and loads the race, and its helpers step to the racing state or act as the mouse and keys. The
// tests then reach the live objects through statics such as GamePlay::agent and
// RankPalletsManager::agent. Those statics are shared by the whole process, so tests that loop
// over modes build a new RaceScene in each pass, and its destructor resets them.
struct RaceScene {
    World world;
    explicit RaceScene(int gameType, bool autopilot = false)
        : world(WorldOptions{.seed = 1, .autopilot = autopilot}) {
        // The prefs go in before loadNow, because the scene is built inside that call and a later
        // write would come too late to choose the mode or level.
        world.prefs().setInt("GameType", gameType);
        world.prefs().setInt("SelectedLevel", 5);
        registerScenes(world.scenes());
        world.scenes().loadNow("GamePlay");
    }
    ~RaceScene() { resetRaceStatics(); }  // the race statics outlive the scene
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    // Gives up after 600 frames, so a race that never starts fails instead of hanging. The agent
    // is tested before its status because it may still be null. The ASSERT returns from this
    // helper only: the calling test records the failure but carries on.
    void untilRacing() {
        for (int i = 0;
             i < 600 && !(GamePlay::agent && GamePlay::agent->raceStatus == RaceStatus::RACING);
             ++i)
            world.step();
        ASSERT_TRUE(GamePlay::agent && GamePlay::agent->raceStatus == RaceStatus::RACING);
    }
    // Corners 0 and 2 are diagonal opposites, so half their sum is the middle: (10, 20) and (30,
    // 60) give (20, 40).
    Vec2 centreOf(GameObject& o) {
        auto c = o.getComponent<RectTransform>()->worldCorners();
        Vec3 m = (c[0] + c[2]) * 0.5f;
        return {m.x, m.y};
    }
    // The scripted backend is installed on the first call and reused afterwards, so a button or
    // key pressed through one call is still held at the next.
    ScriptedInput& in() {
        if (!world.input().scripted()) world.input().setBackend(std::make_unique<ScriptedInput>());
        return *world.input().scripted();
    }
    // Press and release each get a step of their own, so the UI sees the button go down in one
    // frame and up in the next. With both in one frame there would be no held state to see.
    void click(GameObject& button) {
        ScriptedInput* in = &this->in();
        in->moveMouse(centreOf(button));
        in->pressMouse();
        world.step();
        in->releaseMouse();
        world.step();
    }
};

TEST(RaceSceneWiring, ComputerCarTemplatesCarryTheirDriveLabelAndLooks) {
    World world;
    auto templates = scenes::opponentTemplates();
    ASSERT_EQ(templates.size(), 12u);
    for (size_t i = 0; i < templates.size(); ++i) {
        // The order of the list matters: indices 0 to 7 are racers of type 0, 8 to 11 are traffic
        // of type 1.
        bool traffic = i >= 8;
        GameObject& car = world.instantiate(templates[i]);
        Opponent* opp = car.getComponent<Opponent>();
        ASSERT_TRUE(opp) << templates[i].name;
        EXPECT_EQ(car.tag(), "Opponent");
        EXPECT_EQ(opp->type, traffic ? 1 : 0) << templates[i].name;
        EXPECT_TRUE(opp->body && opp->center && opp->shadow && opp->pointer && opp->healthBar);
        EXPECT_TRUE(opp->positionLabel && opp->positionLabelBg) << templates[i].name;
        EXPECT_EQ(&opp->positionLabelBg->transform().parent()->gameObject(),
                  &opp->positionLabel->gameObject())
            << "the plate follows the label";
        EXPECT_TRUE(opp->wheelsParent && opp->crashEffect && opp->blackMaterial);
        EXPECT_FALSE(opp->pointer->activeSelf());
        auto* looks = car.getComponent<OppTextureManager>();
        ASSERT_TRUE(looks);
        // The type is held in both components, and the two must agree for a car to get looks of
        // its own kind.
        EXPECT_EQ(looks->type, opp->type);
        EXPECT_GE(looks->textures.size(), 5u);
        // Compares pointers, so the looks must act on the very renderer of the car's body, not on
        // one that merely resembles it.
        EXPECT_EQ(looks->body.get(), opp->body->getComponent<MeshRenderer>());
        auto* anim = opp->center->getComponent<Animation>();
        if (traffic) {
            EXPECT_FALSE(anim) << "traffic does not lean";
        } else {
            ASSERT_TRUE(anim);
            for (const char* s : {"RIDING", "LEFT", "RIGHT"}) EXPECT_TRUE(anim->state(s)) << s;
        }
        world.destroy(&car);
    }
}

TEST(RaceSceneWiring, CrashPanelOpensOnACrashAndResumesByItsButton) {
    RaceScene f(GameType::LAP_RACE);
    f.untilRacing();
    GameObject* canvas = f.world.find(scenes::CRASH_CANVAS);
    ASSERT_TRUE(canvas);
    Transform* panel = canvas->transform().find(scenes::CRASH_PANEL);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    for (const char* b : {scenes::RESUME_BUTTON, scenes::RESTART_BUTTON, scenes::LEVEL_MAP_BUTTON})
        EXPECT_TRUE(panel->find(std::string(scenes::BUTTON_BOX) + "/" + b)) << b;

    // Setting the flag takes the place of a real collision; the scene's own code has to notice it
    // within the next 30 frames.
    Player::sideHitFlag = 1;
    f.steps(30);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(GamePlay::agent->isPaused, 1);
    // The crash brings an interstitial over the panel; the player closes it first.
    AdCards* ads = AdsHandler::instance->gameObject().getComponent<AdCards>();
    EXPECT_TRUE(ads->showing(AdKind::interstitial));
    f.steps(int(AdCards::CLOSE_DELAY * 60));
    ASSERT_TRUE(ads->closeButton());
    f.click(*ads->closeButton());
    EXPECT_FALSE(ads->showing(AdKind::interstitial));

    f.click(
        panel->find(std::string(scenes::BUTTON_BOX) + "/" + scenes::RESUME_BUTTON)->gameObject());
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(GamePlay::agent->isPaused, 0);
    // Only the value 1 means an unanswered crash here, so whatever other value the resume leaves
    // is accepted.
    EXPECT_NE(Player::sideHitFlag, 1) << "resolved";
}

// Pausing brings an interstitial over the pause panel, with the banner
// under it; once ads are bought off, the banner goes and no interstitial comes.
TEST(RaceSceneWiring, PauseBringsAnInterstitialUntilAdsAreRemoved) {
    for (bool removed : {false, true}) {
        SCOPED_TRACE(removed);
        RaceScene f(GameType::LAP_RACE);
        f.untilRacing();
        AdCards* ads = AdsHandler::instance->gameObject().getComponent<AdCards>();
        EXPECT_TRUE(ads->banner->gameObject().activeSelf());
        // Ads are removed while the race is running and its banner is up, so the second pass also
        // proves that a banner already showing is taken down.
        if (removed) ServiceBridge::RemoveAds();
        f.in().pressKey(Key::Escape);
        f.steps(2);
        EXPECT_EQ(GamePlay::agent->isPaused, 1);
        EXPECT_EQ(ads->showing(AdKind::interstitial), !removed);
        EXPECT_EQ(ads->banner->gameObject().activeSelf(), !removed);
        EXPECT_EQ(f.world.prefs().getInt("adsRemoved", 0), int(removed));
        ServiceBridge::isAdsRemovedVal = 0;  // the flag outlives the race
    }
}

TEST(RaceSceneWiring, RankBoardHasSixRowsInLapRacesOnly) {
    for (int type : {GameType::LAP_RACE, GameType::KNOCK_OUT}) {
        RaceScene f(type);
        f.steps(2);
        RankPalletsManager* board = RankPalletsManager::agent.get();
        ASSERT_TRUE(board);
        // The board is built in both modes and only its active state differs, so the rows below
        // are checked even while it is hidden.
        EXPECT_EQ(board->gameObject().activeSelf(), type == GameType::LAP_RACE) << type;
        for (int i = 0; i < RankPalletsManager::ROWS; ++i) {
            ASSERT_TRUE(board->positionLabels[size_t(i)] && board->nameLabels[size_t(i)]);
            Transform* row = board->positionLabels[size_t(i)]->transform().parent();
            EXPECT_TRUE(row->gameObject().getComponent<UiImage>()) << "row " << i;
            EXPECT_TRUE(row->gameObject().getComponent<scenes::RankRowFlag>()) << "row " << i;
        }
    }
}

TEST(RaceSceneWiring, RowFlagsFollowTheNames) {
    const std::string& rival = Monitor::playerNames[21];
    struct Case {
        std::string name, player;
        int playerFlag, flag;
    } cases[] = {
        {rival, "Me", 3, 21 % 16}, {"Me", "Me", 3, 2}, {"Me", "Me", 0, -1},
        {"---", "Me", 3, -1},      {"", "", 3, -1},    {rival, rival, 5, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scenes::RankRowFlag::flagOf(c.name, c.player, c.playerFlag), c.flag)
            << "'" << c.name << "' player '" << c.player << "'";
}

TEST(RaceSceneWiring, AutopilotLeavesTheLaneOfACarAheadAndGoesForATarget) {
    for (int type : {GameType::LAP_RACE, GameType::POLICE_CHASE}) {
        RaceScene f(type, true);
        f.untilRacing();
        f.steps(300);
        Autopilot* pilot = f.world.find("Autopilot")->getComponent<Autopilot>();
        Player* me = GamePlay::player.get();
        ASSERT_TRUE(pilot && me);
        // The first grid car alone on the road, 25 ahead: in the lane the car
        // holds in a race, two lanes over in a chase.
        const auto& grid = GamePlay::agent->opponentsParent->transform().children();
        // The first car is hidden with the rest and switched on again below, which leaves it the
        // only active car of the grid.
        for (Transform* t : grid) t->gameObject().setActive(false);
        Transform* first = grid.front();
        Opponent* car = first->gameObject().getComponent<Opponent>();
        car->gameObject().setActive(true);
        car->type = 0;
        car->health = 50;
        // Kept from before the step, since pilot->centre is read again afterwards to see where the
        // autopilot moved to.
        float lane = pilot->centre;
        Vec3 at = me->transform().position();
        // Both distances move along with the position set below, so the car is 25 ahead by each
        // measure.
        car->currDistance = me->currDistance + 25;
        car->distance = me->distance + 25;
        // In a chase the shift goes across the middle of the road: a lane at 2.35 puts the car at
        // -2.35, and one at -2.35 puts it at 2.35.
        float x = type == GameType::LAP_RACE ? lane : lane + (lane > 0 ? -4.7f : 4.7f);
        first->setPosition({x, 0, at.z + 25});
        car->targetX = 0;
        f.world.step();
        // Its place as the autopilot read it this step.
        if (type == GameType::LAP_RACE) {
            EXPECT_GT(std::abs(pilot->centre - first->position().x), 1.5f) << "out of its way";
        } else {
            // Beside it, to ram it from the side once alongside.
            const float apart = std::abs(pilot->centre - first->position().x);
            // The two bounds make a band: over 1.5 is not straight behind the target, under 3.5 is
            // still close enough to count as next to it. Staying in the old lane, 4.7 away, would
            // fail the second.
            EXPECT_GT(apart, 1.5f) << "beside the target";
            EXPECT_LT(apart, 3.5f) << "beside the target";
        }
    }
}

}  // namespace
