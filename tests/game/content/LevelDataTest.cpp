/*
 * Checks the level loader from both sides: the shipped levels must load and hold to their ranges,
 * and altered copies must be refused with a message that says what is wrong. The refusal cases
 * start from the shipped JSON, change one thing and dump it to text. That text goes through
 * messageOf, which writes it to a temporary file, loads it and hands back the error's words to be
 * searched for the expected phrase. Paths that are no readable file are tried directly on the
 * loader.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/content/LevelData.h"

using namespace bendway;

namespace {

// mkstemp fills in the X's in place, so the name must be a writable array and is only worth
// returning afterwards. The descriptor is closed because the stream opens the file again by name.
// The stream is a temporary, so the text is flushed before the return. The caller removes the
// file.
std::string writeTemp(const std::string& text) {
    char name[] = "/tmp/bendway-levels-XXXXXX";
    int fd = mkstemp(name);
    close(fd);
    std::ofstream(name) << text;
    return name;
}

// An empty result means the file loaded. The expected phrases are not empty, so a file accepted by
// mistake fails its search. The message is copied into the returned string before the exception
// goes away.
std::string messageOf(const std::string& text) {
    std::string path = writeTemp(text);
    try {
        loadLevels(path);
    } catch (const LevelDataError& e) {
        std::remove(path.c_str());
        return e.what();
    }
    std::remove(path.c_str());
    return "";
}

nlohmann::json shippedLevels() {
    std::ifstream in(levelsPath());
    return nlohmann::json::parse(in);
}

}  // namespace

TEST(LevelData, ShippedLevelsLoadWithRisingDifficultyAndDistinctCourses) {
    auto& all = levels();
    ASSERT_EQ(all.size(), 30u);
    for (auto& l : all) {
        EXPECT_GE(l.trackLength, 4000) << l.level;
        // One more than a multiple of four, such as 5, 9 or 13 points.
        EXPECT_EQ(l.waypoints.size() % 4, 1u) << l.level;
        EXPECT_FALSE(l.theme.empty());
    }
    EXPECT_LT(all.front().levelPlayerSpeed, all.back().levelPlayerSpeed);
    for (size_t i = 1; i < all.size(); ++i) EXPECT_NE(all[i].waypoints, all[i - 1].waypoints);
    // Numbers count from 1 and are held to the ends of the table: 0 gives the first level and 31
    // the thirtieth. Comparing addresses also shows that the table's own entry is returned, not a
    // copy.
    EXPECT_EQ(&levelData(0), &all[0]);
    EXPECT_EQ(&levelData(31), &all[29]);
}

TEST(LevelData, BadFilesNameTheFileTheLevelAndTheField) {
    auto doc = shippedLevels();
    auto missing = doc;
    // Messages count levels from 1, so index 6 is reported as level 7.
    missing["levels"][6].erase("laps");
    auto wrongType = doc;
    wrongType["levels"][2]["trackLength"] = "long";
    auto badPoints = doc;
    // A point with one coordinate instead of two.
    badPoints["levels"][0]["waypoints"][3] = {1};
    auto shortList = doc;
    shortList["levels"].erase(29);
    const std::pair<std::string, std::string> cases[] = {
        {missing.dump(), "level 7: field \"laps\" is missing"},
        {wrongType.dump(), "level 3: field \"trackLength\" must be a whole number"},
        {badPoints.dump(), "level 1: field \"waypoints\""},
        {shortList.dump(), "needs 30 levels, has 29"},
        {"{ not json", "is not valid JSON"},
    };
    for (auto& [text, expected] : cases) {
        std::string message = messageOf(text);
        EXPECT_NE(message.find(expected), std::string::npos) << message;
        EXPECT_NE(message.find("/tmp/bendway-levels-"), std::string::npos) << message;
    }
    EXPECT_THROW(loadLevels("/nonexistent/levels.json"), LevelDataError);
}

// A level file is outside data: each value that would cost the race without
// bound, wrap, or put NaN into the bends is refused, naming where it is.
TEST(LevelData, HostileValuesAreRefusedNamingTheField) {
    auto doc = shippedLevels();
    // Takes the level as the messages count it, from 1, and works on a fresh copy, so a case
    // carries no change but its own.
    auto with = [&](int level, const char* field, nlohmann::json value) {
        auto d = doc;
        d["levels"][size_t(level - 1)][field] = std::move(value);
        return d.dump();
    };
    // Points on a circle of radius 90. 1000 steps of 0.00628 make 6.28, just short of a full turn,
    // so no point falls on another and all lie within 1000. It is the length of the list that
    // breaks the limit of 64.
    nlohmann::json many = nlohmann::json::array();
    for (int i = 0; i < 1000; ++i)
        many.push_back({std::cos(i * 0.00628) * 90, std::sin(i * 0.00628) * 90});
    auto equal = doc["levels"][4]["waypoints"];
    // Indexes 2 and 3 are points 3 and 4 in the message.
    equal[3] = equal[2];
    auto huge = doc["levels"][4]["waypoints"];
    huge[1] = {1e30, -1e30};
    auto closing = doc["levels"][4]["waypoints"];
    // The course is a loop, so its last point is a neighbour of its first and may not repeat it.
    closing.back() = closing.front();
    struct Case {
        std::string text;
        std::string expected;
    };
    // The range must be tested on the full number, before it is narrowed. 5000000000 does not fit
    // in 32 bits and would wrap to 705032704, and 18446744073709551615 is the largest unsigned
    // 64-bit value, which read as signed is -1.
    const Case cases[] = {
        {with(9, "trackLength", 2147483647),
         "level 9: field \"trackLength\" must be from 4000 to 20000"},
        {with(9, "trackLength", 10000000), "level 9: field \"trackLength\" must be from"},
        {with(9, "trackLength", 5000000000), "level 9: field \"trackLength\" must be from"},
        {with(9, "trackLength", 18446744073709551615ull),
         "level 9: field \"trackLength\" must be from"},
        {with(2, "laps", -2147483648ll), "level 2: field \"laps\" must be from 1 to 10"},
        {with(2, "smashColor", 6), "level 2: field \"smashColor\" must be from 1 to 5"},
        {with(2, "policeModeTotalOpponents", 0), "level 2: field \"policeModeTotalOpponents\""},
        {with(2, "levelPlayerSpeed", 100000), "level 2: field \"levelPlayerSpeed\""},
        {with(2, "smashCount", 0), "level 2: field \"smashCount\""},
        {with(12, "waypoints", many), "level 12: field \"waypoints\" must list 5 to 64"},
        {with(5, "waypoints", equal),
         "level 5: field \"waypoints\" has points 3 and 4 at the same place"},
        {with(5, "waypoints", closing), "at the same place"},
        {with(5, "waypoints", huge), "level 5: field \"waypoints\" must lie within 1000"},
        {with(20, "theme", "lava"), "level 20: field \"theme\" names no theme: \"lava\""},
        {with(20, "coinSets", {"coins", "gold"}),
         "level 20: field \"coinSets\" names no pick-up set: \"gold\""},
    };
    for (const Case& c : cases) {
        std::string message = messageOf(c.text);
        EXPECT_NE(message.find(c.expected), std::string::npos)
            << c.expected << "\n got: " << message;
        EXPECT_NE(message.find("/tmp/bendway-levels-"), std::string::npos) << message;
    }
    // On Linux a directory can be opened like a file and fail only when read, so it has a message
    // of its own, compared here in full.
    char dir[] = "/tmp/bendway-levels-dir-XXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    try {
        loadLevels(dir);
        ADD_FAILURE() << "a directory loaded as levels";
    } catch (const LevelDataError& e) {
        EXPECT_EQ(std::string(e.what()), std::string(dir) + ": is a directory, not a file");
    }
    rmdir(dir);
}
