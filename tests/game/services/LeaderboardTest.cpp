// The local leaderboards: boards kept sorted and capped in the progress
// store, ties, the name and flag kept with each entry, which numbers are
// boards, and the game-services script taking the service bridge's requests
// on a real world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/services/GameServices.h"
#include "game/services/Leaderboard.h"
#include "game/services/ServiceBridge.h"
#include "game/state/PrefKeys.h"

namespace bendway {
namespace {

using leaderboard::Entry;

// Reads a board back as bare values, first place first, so one comparison covers order and length;
// a refused board gives an empty list.
std::vector<int> values(const engine::PrefStore& prefs, int board) {
    std::vector<int> out;
    for (const Entry& e : leaderboard::entries(prefs, board)) out.push_back(e.value);
    return out;
}

// The board number alone decides the sorting: in these rows 105 and 201 put the smallest value
// first, 300 and 500 the largest. submit returns the place taken, counted from 1, or 0 when
// nothing was stored.
TEST(Leaderboard, BoardsKeepTheBestTenInOrder) {
    struct Case {
        const char* what;
        int board;
        std::vector<int> submitted;
        std::vector<int> places;  // what each submission returned
        std::vector<int> kept;
    };
    // In the third row 55 meets a full board: five values beat it (100 down to 60), so it takes
    // place 6 and 10 falls off the end. In the fourth, 1001 is slower than all ten kept times, so
    // the board stays as it was.
    const Case cases[] = {
        {"times: the least first", 105, {9000, 7000, 8000}, {1, 1, 2}, {7000, 8000, 9000}},
        {"scores: the most first", 300, {40, 90, 60}, {1, 1, 2}, {90, 60, 40}},
        {"a full board drops the worst",
         500,
         {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 55},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 6},
         {100, 90, 80, 70, 60, 55, 50, 40, 30, 20}},
        {"one worse than a full board's last is not kept",
         201,
         {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1001},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0},
         {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}},
        {"nothing, or less, is not a result", 400, {0, -5, 30}, {0, 0, 1}, {30}},
        {"not a board: racing has no score board", 100, {50}, {0}, {}},
        {"not a board: level 31", 131, {5000}, {0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto prefs = engine::PrefStore::inMemory();
        std::vector<int> places;
        for (int v : c.submitted)
            places.push_back(leaderboard::submit(*prefs, c.board, {v, "P", 1}));
        EXPECT_EQ(places, c.places);
        EXPECT_EQ(values(*prefs, c.board), c.kept);
    }
}

// A new entry goes ahead of strictly worse ones only, so whoever set a time first stays above
// those who match it.
TEST(Leaderboard, ATieGoesBelowTheEarlierEntryAndNamesAndFlagsMoveWithTheirEntries) {
    auto prefs = engine::PrefStore::inMemory();
    EXPECT_EQ(leaderboard::submit(*prefs, 110, {8000, "Ada", 3}), 1);
    EXPECT_EQ(leaderboard::submit(*prefs, 110, {9000, "Marco", 1}), 2);
    EXPECT_EQ(leaderboard::submit(*prefs, 110, {8000, "Yuki", 4}), 2) << "tied with Ada";
    EXPECT_EQ(leaderboard::submit(*prefs, 110, {7000, "Zoe", 16}), 1);
    std::vector<Entry> kept = leaderboard::entries(*prefs, 110);
    ASSERT_EQ(kept.size(), 4u);
    // Zoe's 7000 arrives last and pushes the other three down a place, so value, name and flag
    // have to move together.
    const Entry want[] = {
        {7000, "Zoe", 16}, {8000, "Ada", 3}, {8000, "Yuki", 4}, {9000, "Marco", 1}};
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i].value, want[i].value) << i;
        EXPECT_EQ(kept[i].name, want[i].name) << i;
        EXPECT_EQ(kept[i].flag, want[i].flag) << i;
    }
    // Under the keys the store shows, place by place.
    EXPECT_EQ(prefs->getString("LeaderboardName110_3"), "Yuki");
    EXPECT_EQ(prefs->getInt("LeaderboardFlag110_3"), 4);
    // Places in the keys count from 1, so kept[3], Marco's entry, is stored with the suffix _4.
    EXPECT_EQ(prefs->getInt("LeaderboardValue110_4"), 9000);
    EXPECT_TRUE(leaderboard::entries(*prefs, 111).empty()) << "the next level's board is its own";
}

// The conversion has to agree with cutting off at whole hundredths: 83.25 s gives 8325 and 754.5 s
// gives 75450.
TEST(Leaderboard, TimesKeepTheHundredthsTheRaceClockShows) {
    for (float t : {83.25f, 0.29f, 59.99f, 61.07f, 754.5f}) {
        int h = leaderboard::hundredths(t);
        EXPECT_EQ(h, int(t * 100)) << t;
        // A stored time must survive the way to seconds and back; a float landing just under the
        // true value could otherwise cost a hundredth.
        EXPECT_EQ(leaderboard::hundredths(leaderboard::seconds(h)), h) << t;
    }
}

// The game-services script in a world that knows every scene.
struct Services : ::testing::Test {
    engine::World world;

    // The requests are statics that outlive a world, so they are cleared before the script can see
    // them. The step gives the script a frame before a test posts anything.
    void SetUp() override {
        registerScenes(world.scenes());
        ServiceBridge::lbNumber = 0;
        ServiceBridge::lbScore = 0;
        ServiceBridge::lbLaunch = false;
        world.createObject("GameServices").addComponent<GameServices>();
        world.step();
    }
    void TearDown() override {
        ServiceBridge::lbNumber = 0;
        ServiceBridge::lbScore = 0;
        ServiceBridge::lbLaunch = false;
    }
};

// SubmitScore leaves the board and score in the bridge's statics; the script picks them up on the
// next step and adds the name and flag from the store.
TEST_F(Services, ASubmittedScoreGoesOnItsBoardUnderThePlayersNameAndFlag) {
    struct Case {
        const char* what;
        const char* name;  // stored "PlayerName"; null for none
        int flag;
        int board, score;
        std::vector<int> kept;
        const char* keptName;
    };
    // Board 999 is refused, yet its request must still be cleared, or it would stay pending for
    // later frames.
    const Case cases[] = {
        {"a lap time", "Ada", 3, 107, 8325, {8325}, "Ada"},
        {"a shooting score", "Marco", 12, 500, 420, {420}, "Marco"},
        {"no name typed yet", nullptr, 1, 300, 75, {75}, "You"},
        {"not a board", "Ada", 3, 999, 10, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one world, so the name and entries of the row before have to go.
        world.prefs().deleteAll();
        if (c.name) world.prefs().setString(keys::PLAYER_NAME, c.name);
        world.prefs().setInt(keys::SELECTED_FLAG, c.flag);
        ServiceBridge::SubmitScore(c.board, c.score);
        world.step();
        EXPECT_EQ(values(world.prefs(), c.board), c.kept);
        if (c.keptName) {
            Entry e = leaderboard::entries(world.prefs(), c.board).at(0);
            EXPECT_EQ(e.name, c.keptName);
            EXPECT_EQ(e.flag, c.flag);
        }
        EXPECT_EQ(ServiceBridge::lbNumber, 0) << "the request is taken";
        // Boards keep equal values side by side, so a request taken twice would show in the first
        // row as {8325, 8325}.
        world.step();
        EXPECT_EQ(values(world.prefs(), c.board), c.kept) << "and taken once";
    }
}

// The launch flag works like a score request: the script reads it on the next step, changes scene
// and lowers it, so the scene is not asked for again.
TEST_F(Services, AskingForTheLeaderboardsOpensTheLeaderboardScene) {
    ServiceBridge::LaunchLeaderboards();
    world.step();
    EXPECT_EQ(world.scenes().activeScene(), GameServices::LEADERBOARD_SCENE);
    EXPECT_FALSE(ServiceBridge::lbLaunch);
}

}  // namespace
}  // namespace bendway
