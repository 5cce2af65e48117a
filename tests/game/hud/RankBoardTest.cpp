// The live rank board: the window of rows around the player, long names cut,
// the player's row tinted, refreshes on real time, and the names the cars write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/hud/RankPalletsManager.h"
#include "game/race/GamePlay.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/Vehicle.h"

namespace bendway {
namespace {

using engine::Color;
using engine::GameObject;

// Adds nothing to Vehicle; the tests only need a component they can create and whose rank, name
// and reached fields they can set.
struct Car : Vehicle {};

const Color WHITE{1, 1, 1, 1};

// The race, player and board pointers are plain pointers into world, so they hold only while their
// objects exist. board stays null until a test calls makeBoard, and a test that destroys the board
// has to call makeBoard again before using any helper that reads it.
struct RankBoardTest : ::testing::Test {
    engine::World world;
    GamePlay* race = nullptr;
    Car* player = nullptr;
    RankPalletsManager* board = nullptr;

    void SetUp() override {
        // Must come before makeBoard, because the board looks at the game type while it is set up
        // and switches itself off outside lap races.
        world.prefs().setInt(keys::GAME_TYPE, GameType::LAP_RACE);
        // A race controller standing still whose fields the tests set.
        GameObject& holder = world.createObject("Race");
        // The object is inactive before GamePlay is added, so the controller never runs and the
        // fields set below keep their values.
        holder.setActive(false);
        race = &holder.addComponent<GamePlay>();
        race->lapLength = 1000;
        race->totalLaps = 3;
        GamePlay::agent = race;
        player = &world.createObject("Player").addComponent<Car>();
        GamePlay::playerStandIn = player;
    }

    // Both statics outlive the fixture's world, which is destroyed after TearDown. Clearing them
    // keeps one test's race and player out of the next.
    void TearDown() override {
        GamePlay::agent = nullptr;
        GamePlay::playerStandIn = nullptr;
    }

    // Builds the whole board in one build call, with every label assigned before the call ends.
    // Tests read the board's active state right after this, without a step, so its setup has to be
    // done by then.
    void makeBoard() {
        world.build([&] {
            GameObject& root = world.createObject("RankBoard");
            root.addComponent<engine::RectTransform>();
            board = &root.addComponent<RankPalletsManager>();
            for (int i = 0; i < RankPalletsManager::ROWS; ++i) {
                // The row is the parent of both labels and carries the image that gets tinted.
                // rowColor relies on this shape, as it climbs from a position label to its parent.
                GameObject& row = world.createObject("Row" + std::to_string(i), &root.transform());
                row.addComponent<engine::RectTransform>();
                row.addComponent<engine::UiImage>();
                auto text = [&](const char* name) {
                    GameObject& o = world.createObject(name, &row.transform());
                    o.addComponent<engine::RectTransform>();
                    return engine::Ref<engine::Text>(o.addComponent<engine::Text>());
                };
                board->positionLabels[size_t(i)] = text("Position");
                board->nameLabels[size_t(i)] = text("Name");
            }
        });
    }

    // Names "P1".."Pn" at their positions; the player holds `rank`.
    void fill(int cars, int rank) {
        // Position p lives in slot p - 1. Slots past `cars` are left alone: fill(9, 9) writes
        // slots 0 to 8, and slot 9 still shows as "---".
        for (int p = 1; p <= cars; ++p) board->namesAsPerPositions[size_t(p - 1)] = name(p);
        // The player takes the same name as the slot of its rank, so if the car writes its own
        // name there nothing changes.
        player->rank = rank;
        player->name = name(rank);
    }
    static std::string name(int position) { return "P" + std::to_string(position); }

    // A step is a sixtieth of a second. refreshAndSettle therefore runs 26 + 26 = 52 steps, about
    // 0.87 s: one refresh interval and one flip, each with two steps to spare.
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    // Past the next refresh and any flip it starts.
    void refreshAndSettle() { steps(int(0.4 * 60) + 2 + int(0.4 * 60) + 2); }

    std::vector<std::string> positions() const {
        std::vector<std::string> out;
        for (auto& l : board->positionLabels) out.push_back(l->text());
        return out;
    }
    // Gives what the labels show, not what namesAsPerPositions holds. The two differ between a
    // change and the next refresh, and during a flip until the label's text is replaced.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& l : board->nameLabels) out.push_back(l->text());
        return out;
    }
    Color rowColor(int row) const {
        return board->positionLabels[size_t(row)]
            ->transform()
            .parent()
            ->gameObject()
            .getComponent<engine::UiImage>()
            ->color();
    }
};

// Rows are listed from top to bottom and tintedRow counts from 0, so a tintedRow of 4 is the fifth
// row, the middle one of the lower three.
struct WindowCase {
    int rank;
    int cars;
    std::vector<std::string> positions;
    std::vector<std::string> names;
    int tintedRow;
};

TEST_F(RankBoardTest, ShowsTheFirstThreeAndAWindowAroundThePlayer) {
    // The lower three rows run from one place ahead of the player to one behind: rank 9 gives 8,
    // 9, 10. The window is held inside the places 4 to 16. Rank 4 would give 3, 4, 5 and repeat
    // the third row, so it shows 4, 5, 6 with the tint on row 3; rank 16 shows 14, 15, 16 with the
    // tint on the last row.
    const std::vector<WindowCase> cases = {
        {1, 16, {"1", "2", "3", "4", "5", "6"}, {"P1", "P2", "P3", "P4", "P5", "P6"}, 0},
        {4, 16, {"1", "2", "3", "4", "5", "6"}, {"P1", "P2", "P3", "P4", "P5", "P6"}, 3},
        {5, 16, {"1", "2", "3", "4", "5", "6"}, {"P1", "P2", "P3", "P4", "P5", "P6"}, 4},
        {9, 16, {"1", "2", "3", "8", "9", "10"}, {"P1", "P2", "P3", "P8", "P9", "P10"}, 4},
        {14, 16, {"1", "2", "3", "13", "14", "15"}, {"P1", "P2", "P3", "P13", "P14", "P15"}, 4},
        {15, 16, {"1", "2", "3", "14", "15", "16"}, {"P1", "P2", "P3", "P14", "P15", "P16"}, 4},
        {16, 16, {"1", "2", "3", "14", "15", "16"}, {"P1", "P2", "P3", "P14", "P15", "P16"}, 5},
        // Nobody holds 10th in a race of nine.
        {9, 9, {"1", "2", "3", "8", "9", "10"}, {"P1", "P2", "P3", "P8", "P9", "---"}, 4},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE("rank " + std::to_string(c.rank) + " of " + std::to_string(c.cars));
        // Every pass builds its own board in the same world, so the static is cleared first and no
        // board starts with the previous one registered.
        RankPalletsManager::agent = nullptr;
        makeBoard();
        fill(c.cars, c.rank);
        refreshAndSettle();
        EXPECT_EQ(positions(), c.positions);
        EXPECT_EQ(names(), c.names);
        // Rows flipped from the first refresh are tinted by who holds them;
        // rows 0 to 2 are written directly past 4th and stay white.
        for (int row = 0; row < RankPalletsManager::ROWS; ++row)
            EXPECT_EQ(rowColor(row), row == c.tintedRow ? RankPalletsManager::PLAYER_ROW : WHITE)
                << "row " << row;
        // Destroyed and stepped once before the next pass, so two boards are never updated side by
        // side.
        world.destroy(&board->gameObject());
        steps(1);
    }
}

TEST_F(RankBoardTest, CutsNamesOfFourteenOrMoreCharacters) {
    makeBoard();
    // A name is kept whole up to 13 characters. From 14 on, the first 13 are kept and three dots
    // added, so a 14-character name loses one letter and is shown 16 characters long.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Ann", "Ann"},
        {"Thirteen_Char", "Thirteen_Char"},
        {"Fourteen_Chars", "Fourteen_Char..."},
        {"Twenty_Characters_Xy", "Twenty_Charac..."},
        {"", ""},
    };
    for (const auto& [stored, shown] : cases) {
        // No step runs between the write and the read: getNameAt cuts the stored name when asked,
        // whatever the rows show.
        board->namesAsPerPositions[0] = stored;
        EXPECT_EQ(board->getNameAt(0), shown) << stored;
    }
    // Valid indices are 0 to 15. One below and one above give the empty name, whereas a stored
    // empty string comes back empty.
    EXPECT_EQ(board->getNameAt(-1), RankPalletsManager::EMPTY_NAME);
    EXPECT_EQ(board->getNameAt(16), RankPalletsManager::EMPTY_NAME);
}

// Cut by characters: letters beyond ASCII take more than one byte each.
TEST_F(RankBoardTest, ALongNamedPlayerIsShownCutByCharactersAndTinted) {
    // In UTF-8 "Lucía Navarro" is 13 characters but 14 bytes, so a cut by bytes would shorten it.
    // The last name is 14 characters in 28 bytes and keeps 13 whole letters, 26 bytes, before the
    // dots.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Twenty_Characters_Xy", "Twenty_Charac..."},
        {"Lucía Navarro", "Lucía Navarro"},
        {"Siobhán Ryanová", "Siobhán Ryano..."},
        {"Joaquín Álvarez", "Joaquín Álvar..."},
        {"ÁÉÍÓÚÀÈÌÒÙÂÊÎÔ", "ÁÉÍÓÚÀÈÌÒÙÂÊÎ..."},
    };
    for (const auto& [stored, shown] : cases) {
        SCOPED_TRACE(stored);
        RankPalletsManager::agent = nullptr;
        makeBoard();
        fill(16, 2);
        // Set after fill, which has just written "P2" to both places. The player and its slot must
        // carry the same name.
        player->name = stored;
        board->namesAsPerPositions[1] = stored;
        // This name contains the player's whole name behind a prefix, so matching by containment
        // would tint row 2 as well.
        board->namesAsPerPositions[2] = "Rival " + stored;
        refreshAndSettle();
        EXPECT_EQ(names()[1], shown);
        EXPECT_EQ(rowColor(1), RankPalletsManager::PLAYER_ROW);
        EXPECT_EQ(rowColor(2), WHITE);
        world.destroy(&board->gameObject());
        steps(1);
    }
}

TEST_F(RankBoardTest, AChangedRowFlipsThroughALineToTheNewName) {
    makeBoard();
    // Rank 2 keeps the player among the first four, where row 2 flips. Past 4th it would be
    // written at once and there would be no flip to watch.
    fill(16, 2);
    refreshAndSettle();
    ASSERT_EQ(names()[2], "P3");
    // lastInterval moves only at a refresh, so the loop below stops on the very step of the next
    // one, and the later step counts start there.
    double last = board->lastInterval;
    board->namesAsPerPositions[2] = "Newcomer";
    while (board->lastInterval == last) steps(1);
    // Shrinking, still the old name.
    steps(6);
    GameObject& label = board->nameLabels[2]->gameObject();
    EXPECT_EQ(names()[2], "P3");
    EXPECT_LT(label.transform().localScale().y, 1.0f);
    EXPECT_EQ(label.transform().localScale().x, 1.0f);
    // Now 18 steps, or 0.3 s, after the refresh: the flip is past its thin point, where the text
    // changes.
    steps(12);
    EXPECT_EQ(names()[2], "Newcomer");
    // At 32 steps another refresh has passed, around step 24. The row already shows its name by
    // then, so no second flip may start and the scale is back at 1.
    steps(14);
    EXPECT_NEAR(label.transform().localScale().y, 1.0f, 1e-4f);
    // Rows whose name did not change never flip.
    EXPECT_EQ(board->nameLabels[1]->transform().localScale(), engine::Vec3(1, 1, 1));
}

TEST_F(RankBoardTest, RefreshesEveryFourTenthsOfRealTimeEvenWhilePaused) {
    makeBoard();
    fill(16, 9);  // rows 0 to 2 are written at once at each refresh
    // Both forms of pause are set before the first step: the race's own flag and a stopped game
    // clock.
    race->isPaused = 1;
    world.time().timeScale = 0;
    double last = board->lastInterval;
    while (board->lastInterval == last) steps(1);
    ASSERT_EQ(names()[0], "P1");

    // Written just after a refresh, so the label has to keep the old name for a full interval.
    board->namesAsPerPositions[0] = "Leader";
    double refreshedAt = board->lastInterval;
    int stepsToNext = 0;
    while (board->lastInterval == refreshedAt) {
        EXPECT_EQ(names()[0], "P1") << "before the next refresh";
        steps(1);
        ++stepsToNext;
    }
    EXPECT_EQ(names()[0], "Leader");
    // 0.4 s is 24 steps; the refresh comes on the first step past it.
    EXPECT_GE(stepsToNext, 24);
    // The count is 24 or 25 depending on whether the summed step times land just past 0.4 s or not
    // quite.
    EXPECT_LE(stepsToNext, 25);
    EXPECT_EQ(world.time().time, 0.0);
}

TEST_F(RankBoardTest, RowsWrittenDirectlyKeepTheirTint) {
    makeBoard();
    fill(16, 2);
    refreshAndSettle();
    ASSERT_EQ(rowColor(1), RankPalletsManager::PLAYER_ROW);
    // From rank 9, rows 0 to 2 are written directly, text only. Row 1 keeps the tint it got while
    // the player held it and row 4 gains one, so two rows are tinted at once.
    fill(16, 9);
    refreshAndSettle();
    EXPECT_EQ(names()[1], "P2");
    EXPECT_EQ(rowColor(1), RankPalletsManager::PLAYER_ROW);
    EXPECT_EQ(rowColor(4), RankPalletsManager::PLAYER_ROW);
}

TEST_F(RankBoardTest, ExistsInLapRacesOnly) {
    // Relies on the game types being consecutive numbers from LAP_RACE to SHOOTING.
    for (int type = GameType::LAP_RACE; type <= GameType::SHOOTING; ++type) {
        world.prefs().setInt(keys::GAME_TYPE, type);
        makeBoard();
        EXPECT_EQ(board->gameObject().activeSelf(), type == GameType::LAP_RACE) << "type " << type;
        // The board registers itself and fills its slots with the empty name in every game type,
        // even when it then switches itself off.
        EXPECT_EQ(RankPalletsManager::agent.get(), board);
        EXPECT_EQ(board->getNameAt(15), "---");
        world.destroy(&board->gameObject());
        steps(1);
    }
}

TEST_F(RankBoardTest, RacingCarsWriteTheirNamesAtTheirRanks) {
    makeBoard();
    struct Entry {
        int rank, reached;
        const char* name;
        bool written;
    };
    // A car writes its name only while racing and with a rank from 1 to 16. Ranks 0 and 17 would
    // land on slots -1 and 16, just outside the array.
    const std::vector<Entry> cars = {
        {3, Reached::RACING, "Third", true},     {1, Reached::RACING, "First", true},
        {16, Reached::RACING, "Last", true},     {5, Reached::FINISHED, "Finished", false},
        {0, Reached::RACING, "Unranked", false}, {17, Reached::RACING, "Beyond", false},
    };
    std::vector<Car*> made;
    for (const Entry& e : cars) {
        Car& c = world.createObject(e.name).addComponent<Car>();
        c.name = e.name;
        made.push_back(&c);
    }
    steps(1);  // Start resets reached
    for (size_t i = 0; i < cars.size(); ++i) {
        made[i]->rank = cars[i].rank;
        made[i]->reached = cars[i].reached;
    }
    // Rank 0 has no slot, so the player cannot write over the names under test.
    player->rank = 0;
    steps(1);
    for (const Entry& e : cars) {
        // Cars without a slot have nothing to read back, so they are skipped here.
        if (e.rank < 1 || e.rank > 16) continue;
        std::string at = board->namesAsPerPositions[size_t(e.rank - 1)];
        EXPECT_EQ(at == e.name, e.written) << e.name;
    }
    // Fifth place belongs only to the finished car, so its slot keeps the placeholder.
    EXPECT_EQ(board->namesAsPerPositions[4], "---");
    race->isPaused = 1;
    // made[0] is third, so its name belongs in slot 2. While the race is paused the new name must
    // not get there.
    made[0]->name = "Frozen";
    steps(1);
    EXPECT_EQ(board->namesAsPerPositions[2], "Third");
}

}  // namespace
}  // namespace bendway
