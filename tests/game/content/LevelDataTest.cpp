#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/content/LevelData.h"

using namespace bendway;

namespace {

std::string writeTemp(const std::string& text) {
    char name[] = "/tmp/bendway-levels-XXXXXX";
    int fd = mkstemp(name);
    close(fd);
    std::ofstream(name) << text;
    return name;
}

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
        EXPECT_EQ(l.waypoints.size() % 4, 1u) << l.level;
        EXPECT_FALSE(l.theme.empty());
    }
    EXPECT_LT(all.front().levelPlayerSpeed, all.back().levelPlayerSpeed);
    for (size_t i = 1; i < all.size(); ++i) EXPECT_NE(all[i].waypoints, all[i - 1].waypoints);
    EXPECT_EQ(&levelData(0), &all[0]);
    EXPECT_EQ(&levelData(31), &all[29]);
}

TEST(LevelData, BadFilesNameTheFileTheLevelAndTheField) {
    auto doc = shippedLevels();
    auto missing = doc;
    missing["levels"][6].erase("laps");
    auto wrongType = doc;
    wrongType["levels"][2]["trackLength"] = "long";
    auto badPoints = doc;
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
