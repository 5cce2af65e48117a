// Headless autopilot races of the real binary, one per game type, run to
// their end: the race-complete panel is up and says how the race went, and
// the level records are stored as the level list reads them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/RunBinary.h"

using nlohmann::json;

namespace {

struct Case {
    int type;
    const char* rankKey;  // the level list's key prefix of the mode, or none
};

}  // namespace

TEST(RaceCompleteRun, EveryGameTypeEndsOnThePanelWithItsRecordsStored) {
    const Case cases[] = {{1, "LevelRank_"}, {2, nullptr}, {3, "HPLevelRank"},
                          {4, "SCLevelRank"}, {5, nullptr}};
    for (const Case& c : cases) {
        std::string what = "game type " + std::to_string(c.type);
        // Level 2 locked, as a first run leaves it.
        std::vector<std::string> extra;
        if (c.rankKey) extra = {"--set-int", std::string(c.rankKey) + "2=-1"};
        // The shooting race lasts as long as the rider keeps the bike whole.
        int frames = c.type == 5 ? 40000 : 12000;
        auto r = testsupport::runBinary(testsupport::raceArgs(c.type, 1, frames, extra));
        ASSERT_EQ(r.exitCode, 0) << what << r.err.substr(0, 2000);
        json report = json::parse(r.out);
        ASSERT_EQ(report["race"]["raceStatus"], 2) << what;
        const json& panel = report["raceComplete"];
        const json& prefs = report["prefs"];
        ASSERT_TRUE(panel["shown"].get<bool>()) << what;
        EXPECT_EQ(panel["level"], "Level 1") << what;
        std::string header = panel["header"];
        bool won = header == "You Won!";
        int reached = report["player"]["reached"];
        // The header tells the truth about how the race ended.
        int place = panel["playerRank"];
        if (reached == 4 || (reached == 1 && place <= 3))
            EXPECT_TRUE(won) << what << " " << header;
        else
            EXPECT_FALSE(won) << what << " " << header;
        EXPECT_EQ(panel["buttons"]["NextLevelButton"], won) << what;
        EXPECT_EQ(panel["buttons"]["ContinueButton"], !won) << what;
        EXPECT_TRUE(panel["buttons"]["RestartButton"].get<bool>()) << what;
        EXPECT_EQ(panel["standings"].size(), c.type == 1 ? 16u : 0u) << what;
        EXPECT_EQ(panel["shootingResult"], c.type == 5) << what;

        bool records = c.rankKey && won;
        std::string here = c.rankKey ? std::string(c.rankKey) + "1" : "", next = here;
        if (c.rankKey) next.back() = '2';
        if (records) {
            EXPECT_EQ(prefs[here], place) << what;
            EXPECT_EQ(prefs[next], 0) << what;
            EXPECT_EQ(prefs["FreshLevelUnlocked"], 2) << what;
        } else {
            EXPECT_FALSE(prefs.contains("FreshLevelUnlocked")) << what;
            if (c.rankKey) {
                EXPECT_FALSE(prefs.contains(here)) << what;
            }
        }
        if (c.type == 1 && won) {
            EXPECT_EQ(prefs["BestTime_1"], report["player"]["timeTaken"]) << what;
            EXPECT_EQ(panel["standings"][place - 1]["player"], true) << what;
            EXPECT_EQ(panel["position"], std::to_string(place) + "/16") << what;
        }
    }
}
