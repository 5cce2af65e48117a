/*
 * Checks the roster of rival names and the stored draw of fifteen rivals. A shuffle writes roster
 * indexes to the store as text split by semicolons; reading parses that text and, unless it holds
 * fifteen indexes from 0 to 99, draws again and stores the new list. Monitor's calls take no
 * world, so the fixture keeps one alive and the tests set up and inspect its store around them.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/Monitor.h"
#include "game/state/PrefKeys.h"

using namespace bendway;

namespace {

struct MonitorTest : ::testing::Test {
    engine::World world;
};

}  // namespace

TEST_F(MonitorTest, RosterNamesAreShortAndDistinct) {
    // A set drops duplicates, so its size matches the roster's only if no name occurs twice.
    std::set<std::string> seen(Monitor::playerNames.begin(), Monitor::playerNames.end());
    EXPECT_EQ(seen.size(), size_t(Monitor::ROSTER_SIZE));
    for (auto& n : Monitor::playerNames) {
        size_t characters = 0;
        // Counts characters, not bytes: in UTF-8 every byte after a character's first has the top
        // bits 10. For é, stored as C3 A9, C3 counts and A9 does not, giving 1.
        for (unsigned char c : n) characters += (c & 0xC0) != 0x80;
        EXPECT_LE(characters, 17u) << n;
    }
}

// Flags count from 1 but r % 16 from 0, so with flag 7 no rival may give 6, which rules out
// indexes such as 6, 22 and 38. Fifteen different remainders without the player's mean each other
// flag is used exactly once.
TEST_F(MonitorTest, ShuffleUsesTheFifteenOtherFlags) {
    for (int flag : {1, 7, 16}) {
        world.prefs().setInt(keys::SELECTED_FLAG, flag);
        Monitor::shufflePlayerIndexes();
        auto rivals = Monitor::getSelectedPlayersIndexes();
        ASSERT_EQ(rivals.size(), 15u);
        std::set<int> flags;
        for (int r : rivals) {
            EXPECT_NE(r % 16, flag - 1);
            flags.insert(r % 16);
        }
        EXPECT_EQ(flags.size(), 15u) << flag;
    }
}

TEST_F(MonitorTest, StoredListReadsBackInOrderAndShufflesDiffer) {
    world.prefs().setString(keys::SELECTED_PLAYER_NAME_INDEXES, "3;20;5;6;7;8;9;10;11;12;13;14;15;16;17;");
    auto rivals = Monitor::getSelectedPlayersIndexes();
    EXPECT_EQ(rivals[0], 3);
    EXPECT_EQ(rivals[1], 20);
    EXPECT_EQ(rivals[14], 17);

    // The first shuffle replaces the fixed list above, so the comparison is between two real
    // draws.
    Monitor::shufflePlayerIndexes();
    auto first = world.prefs().getString(keys::SELECTED_PLAYER_NAME_INDEXES);
    Monitor::shufflePlayerIndexes();
    EXPECT_NE(world.prefs().getString(keys::SELECTED_PLAYER_NAME_INDEXES), first);
}

// Fifteen numbers split at ";": the ";" after the last one may be missing.
TEST_F(MonitorTest, AStoredListReadsWithOrWithoutItsLastSemicolon) {
    const char* kept[] = {"3;20;5;6;7;8;9;10;11;12;13;14;15;16;17;",
                          "3;20;5;6;7;8;9;10;11;12;13;14;15;16;17"};
    for (const char* text : kept) {
        world.prefs().setString(keys::SELECTED_PLAYER_NAME_INDEXES, text);
        std::vector<int> expected = {3, 20, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
        EXPECT_EQ(Monitor::getSelectedPlayersIndexes(), expected) << text;
        EXPECT_EQ(world.prefs().getString(keys::SELECTED_PLAYER_NAME_INDEXES), text)
            << "not redrawn";
    }
}

// The rows have too few numbers, a stray character, letters, or an index just outside the range:
// 100 and -1. Fourteen numbers with a closing semicolon are still fourteen; the empty piece after
// it is not a fifteenth.
TEST_F(MonitorTest, BrokenStoredListsAreReplacedByAFreshDraw) {
    const char* broken[] = {"", "1;2;3;", "1;2;3;4;5;6;7;8;9;10;11;12;13;14",
                            "1;2;3;4;5;6;7;8;9;10;11;12;13;14;",
                            "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15x",
                            "a;b;c;d;e;f;g;h;i;j;k;l;m;n;o;",
                            "1;2;3;4;5;6;7;8;9;10;11;12;13;14;100;", "1;2;3;4;5;6;7;8;9;10;11;12;13;14;-1;"};
    for (const char* text : broken) {
        world.prefs().setString(keys::SELECTED_PLAYER_NAME_INDEXES, text);
        auto rivals = Monitor::getSelectedPlayersIndexes();
        ASSERT_EQ(rivals.size(), 15u) << text;
        for (int r : rivals) {
            EXPECT_GE(r, 0);
            EXPECT_LT(r, 100);
        }
        // The new draw must also be written back, or each later read would find the broken text
        // again.
        EXPECT_NE(world.prefs().getString(keys::SELECTED_PLAYER_NAME_INDEXES), text);
    }
}

// Nothing is put between prefix and number: the underscore in LevelRank_7 comes from the prefix,
// and HPLevelRank7 has none.
TEST(PrefKeys, NumberedKeysAppendTheNumber) {
    EXPECT_EQ(keys::numbered("LevelRank_", 7), "LevelRank_7");
    EXPECT_EQ(keys::numbered("HPLevelRank", 7), "HPLevelRank7");
    EXPECT_EQ(keys::numbered(keys::SPEED_PERCENT, 2), "SpeedPercent2");
}
