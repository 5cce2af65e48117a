// Headless races of the real binary against computer cars, driven by the
// autopilot: the lap race with its rank board, the knock-out race with its
// gates and the police chase.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/support/RunBinary.h"

using nlohmann::json;
using testsupport::runBinary;

namespace {

constexpr int RIVALS = 15;
const std::string PLAYER = "Tester";

std::vector<std::string> raceArgs(int gameType, int level, int frames) {
    return testsupport::raceArgs(gameType, level, frames, {"--set-string", "PlayerName=" + PLAYER});
}

json raceReport(int gameType, int level, int frames) {
    testsupport::RunResult r = runBinary(raceArgs(gameType, level, frames));
    EXPECT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);
    if (r.exitCode != 0) return json::object();
    return json::parse(r.out);
}

double num(const json& j, const char* key) {
    return j[key].get<double>();
}

// The racers as the race ranked them in the report's step: ranks come
// before the cars move, so each is compared at its distance less its step.
struct Racer {
    std::string name;
    int rank;
    double ranked;  // distance when ranked
    int reached;
};

std::vector<Racer> racers(const json& r) {
    std::vector<Racer> out;
    const json& p = r["player"];
    out.push_back({p["name"], p["rank"], num(p, "distance") - num(p, "speed"), p["reached"]});
    for (const json& c : r["cars"])
        if (c["inRace"])
            out.push_back(
                {c["name"], c["rank"], num(c, "distance") - num(c, "speed"), c["reached"]});
    return out;
}

TEST(RivalsRun, LapRaceOfLevelFiveFinishesWithConsistentRanksAndBoard) {
    // Ends with the player home and a few rivals still racing for the board.
    json r = raceReport(1, 5, 5800);
    ASSERT_TRUE(r.contains("race"));
    int reached = r["player"]["reached"];
    EXPECT_TRUE(reached >= 1 && reached <= 3) << reached;
    EXPECT_EQ(r["race"]["raceStatus"], 2);
    ASSERT_EQ(r["cars"].size(), size_t(RIVALS));
    for (const json& c : r["cars"]) {
        EXPECT_EQ(c["type"], 0) << "a lap race has rivals only";
        EXPECT_GT(num(c, "distance"), 5000) << c["name"] << " drives";
    }

    std::vector<Racer> all = racers(r);
    for (const Racer& a : all) {
        int ahead = 0;
        for (const Racer& b : all)
            if (b.ranked > a.ranked + 0.01) ++ahead;
        int level = 0;  // near-equal distances may round either way
        for (const Racer& b : all)
            if (&b != &a && std::abs(b.ranked - a.ranked) <= 0.01) ++level;
        EXPECT_GE(a.rank, ahead + 1) << a.name;
        EXPECT_LE(a.rank, ahead + 1 + level) << a.name;
    }

    const json& board = r["rankBoard"];
    EXPECT_EQ(board["active"], true);
    const json& names = board["namesAsPerPositions"];
    ASSERT_EQ(names.size(), 16u);
    // Racing cars write their names at their ranks; finished ones stop.
    std::multiset<int> ranks;
    for (const Racer& a : all) ranks.insert(a.rank);
    int checked = 0;
    for (const Racer& a : all) {
        if (a.reached != 0 || ranks.count(a.rank) > 1) continue;
        EXPECT_EQ(names[size_t(a.rank - 1)], a.name) << "place " << a.rank;
        ++checked;
    }
    // Positions nobody reaches stay empty.
    for (size_t p = all.size(); p < names.size(); ++p) EXPECT_EQ(names[p], "---") << p + 1;
    const json& rows = board["rows"];
    ASSERT_EQ(rows.size(), 6u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[size_t(i)]["position"], std::to_string(i + 1));
    // Positions written on the board's last refresh: the top three, then
    // 4-6 or a window round the player.
    int row4 = std::stoi(rows[3]["position"].get<std::string>());
    int player = r["player"]["rank"];
    EXPECT_TRUE(row4 == 4 || (row4 >= player - 2 && row4 <= player)) << row4;
    EXPECT_GE(checked, 3) << "racing cars hold their places on the board";
}

TEST(RivalsRun, KnockOutRaceDropsTheLastCarAtEveryGateAndFinish) {
    json r = raceReport(2, 5, 8000);
    ASSERT_TRUE(r.contains("race"));
    const json& race = r["race"];
    EXPECT_EQ(race["raceStatus"], 2) << "the race ends";
    int reached = r["player"]["reached"];
    EXPECT_TRUE(reached >= 1 && reached <= 3) << reached;

    int out = 0, finished = reached == 1 ? 1 : 0;
    double lastOut = -1e9, slowestIn = 1e9;
    for (const json& c : r["cars"]) {
        if (c["reached"] == 1) ++finished;
        if (c["inRace"]) {
            EXPECT_EQ(c["isKnockedOut"], 0);
            slowestIn = std::min(slowestIn, num(c, "distance"));
        } else {
            EXPECT_EQ(c["isKnockedOut"], 1) << "only a knock-out takes a car off the grid";
            lastOut = std::max(lastOut, num(c, "distance"));
            ++out;
        }
    }
    EXPECT_EQ(r["cars"].size(), size_t(RIVALS)) << "knocked-out cars stay in the report";
    // The player's own knock-out lowers the count too.
    int knockedOut = out + r["player"]["isKnockedOut"].get<int>();
    EXPECT_EQ(race["totalOpponents"], RIVALS - knockedOut);
    // Each gate drops a car in both laps, whichever car reaches it first, and
    // so does each finish, the player's own included; two calls in one step
    // count once. The cars keep racing after the player's end.
    int gates = race["checkpoints"];
    EXPECT_GE(gates, 1);
    EXPECT_GE(knockedOut, 2 * gates + finished - 1);
    if (r["player"]["isKnockedOut"] == 0) {
        EXPECT_LT(lastOut, slowestIn) << "the last ones dropped";
    }
}

TEST(RivalsRun, KnockOutLeadersTakingTheFirstGateDropTheLastCarBeforeThePlayerGetsThere) {
    json r = raceReport(2, 5, 1100);
    ASSERT_TRUE(r.contains("race"));
    const json& race = r["race"];
    const double firstGate = race["lapLength"].get<int>() / (race["checkpoints"].get<int>() + 1);
    const json& p = r["player"];
    ASSERT_LT(num(p, "distance"), firstGate) << "the player has not reached the gate";
    EXPECT_EQ(p["isKnockedOut"], 0);
    EXPECT_EQ(race["checkpointsPassed"], 1);
    EXPECT_EQ(race["totalOpponents"], RIVALS - 1);

    std::vector<double> in, out;
    for (const json& c : r["cars"]) {
        (c["inRace"] ? in : out).push_back(num(c, "distance"));
        EXPECT_EQ(c["isKnockedOut"], c["inRace"] ? 0 : 1);
    }
    ASSERT_EQ(out.size(), 1u) << "one car dropped at the gate";
    EXPECT_LT(out[0], *std::min_element(in.begin(), in.end())) << "the last one";
    EXPECT_LT(out[0], num(p, "distance"));
}

TEST(RivalsRun, PoliceChaseReleasesTargetsOneAfterAnotherAndEnds) {
    // The chase of level 12: an early look while targets come out, and the end.
    json e = raceReport(3, 12, 1500);
    json r = raceReport(3, 12, 12000);
    ASSERT_TRUE(e.contains("race") && r.contains("race"));

    for (const json* rep : {&e, &r}) {
        const json& race = (*rep)["race"];
        int targets = race["totalOpponents"];
        int released = race["spawnCount"];
        EXPECT_GE(released, 1) << "the first target comes out after three seconds";
        EXPECT_LE(released, targets);
        int index = 0;
        for (const json& c : (*rep)["cars"]) {
            if (index < targets) {
                EXPECT_EQ(c["type"], 0);
                if (index < released) {
                    EXPECT_EQ(num(c, "actualHealth"), 17.0 * index + 34) << "target " << index;
                } else {
                    EXPECT_FALSE(c["active"]) << "target " << index << " still waits";
                }
            } else {
                EXPECT_EQ(c["type"], 1) << "traffic after the targets";
            }
            ++index;
        }
    }
    // Traffic joins one car every six seconds from the start: by 25 s the
    // fifth at most.
    int traffic = 0, extra = e["race"]["extraOpponents"];
    for (const json& c : e["cars"])
        if (c["type"] == 1 && c["active"]) ++traffic;
    EXPECT_GE(traffic, std::min(extra, 2));
    EXPECT_LE(traffic, std::min(extra, 5));

    const json& race = r["race"];
    EXPECT_EQ(race["raceStatus"], 2);
    int reached = r["player"]["reached"];
    EXPECT_TRUE(reached == 4 || reached == -4) << "won or out of time: " << reached;
    if (reached == 4) {
        EXPECT_EQ(race["opponentsTakenDown"], race["totalOpponents"]);
    }
    if (reached == -4) {
        EXPECT_LE(num(race, "gameTime"), 0);
    }
}

}  // namespace
