#include <cmath>

#include "engine/core/Transform.h"
#include "tests/game/race/RaceFixture.h"

using namespace bendway;
using namespace bendway::test;

namespace {

struct BendsTest : RaceFixture {
    // Course length from waypoint 0 to waypoint `index`.
    float pathTo(int index) const {
        float sum = 0;
        for (int i = 0; i < index; ++i)
            sum += glm::length(waypoints[size_t(i + 1)]->anchoredPosition() -
                               waypoints[size_t(i)]->anchoredPosition());
        return sum;
    }
    // The signs standing on the road; those set aside in the pool are inactive.
    std::vector<GameObject*> signs() const {
        std::vector<GameObject*> out;
        for (engine::Transform* c : race->signBoardsParent->transform().children())
            if (!c->gameObject().isDestroying() && c->gameObject().activeSelf())
                out.push_back(&c->gameObject());
        return out;
    }
    void placeBend(float angle, float start, float end) {
        float D = player->distance;
        race->bendAngle = angle;
        race->bendStartDistance = D + start;
        race->bendEndDistance = D + end;
        race->setBend();
    }
    void clearSigns() {
        for (GameObject* s : signs()) world.destroy(s);
        step();
    }
};

}  // namespace

TEST_F(BendsTest, NineWaypointsGiveTwoBendsALapAndRepeatOneLapOn) {
    ASSERT_TRUE(runSetUp());
    step(8);  // the first bend comes 0.1 s after set-up
    float L = float(race->lapLength);
    float total = map->totalDistance;
    EXPECT_FLOAT_EQ(total, pathTo(8) + glm::length(waypoints[0]->anchoredPosition() -
                                                   waypoints[8]->anchoredPosition()));
    struct Expect {
        int start, end, dummyLap;
    } schedule[] = {{1, 4, 1}, {5, 8, 1}, {1, 4, 2}};
    for (size_t k = 0; k < 3; ++k) {
        if (k > 0) map->loadNextBend();
        auto e = schedule[k];
        EXPECT_EQ(map->bendStartIndex, e.start) << k;
        EXPECT_EQ(map->bendStartPoint.get(), waypoints[size_t(e.start)]);
        EXPECT_EQ(map->bendEndPoint.get(), waypoints[size_t(e.end)]);
        EXPECT_EQ(map->dummyLap, e.dummyLap);
        float offset = L * float(e.dummyLap - 1);
        EXPECT_NEAR(race->bendStartDistance, pathTo(e.start) / total * L + offset, 1e-2);
        EXPECT_NEAR(race->bendEndDistance, pathTo(e.end) / total * L + offset, 1e-2);
    }
    // Hidden waypoints all but the first.
    EXPECT_TRUE(waypoints[0]->gameObject().activeSelf());
    EXPECT_FALSE(waypoints[1]->gameObject().activeSelf());
}

TEST(SideTest, TargetRightOfThePivotsHeading) {
    // angle = pivot turn - atan(dy / dx) in degrees, wrapped once past 360;
    // right in the first and third quarters.
    struct Case {
        float pivotTurn;
        Vec2 target;
        bool right;
    } cases[] = {
        {0, {10, -10}, true},     // 45
        {0, {10, 10}, false},     // -45
        {90, {10, 10}, true},     // 45
        {200, {10, 10}, false},   // 155
        {200, {10, -10}, true},   // 245
        {270, {10, -10}, false},  // 315
        {350, {10, -10}, true},   // 395 wraps to 35
        {0, {-10, 10}, true},     // atan(-1): 45, whichever side the target is
    };
    engine::World world;
    auto& pivot = world.createObject("Pivot").addComponent<engine::RectTransform>();
    auto& target = world.createObject("Target").addComponent<engine::RectTransform>();
    for (auto c : cases) {
        pivot.transform().setLocalEulerAngles({0, 0, c.pivotTurn});
        target.setAnchoredPosition(c.target);
        EXPECT_EQ(MapManager::whetherOnRight(pivot, target), c.right)
            << c.pivotTurn << " " << c.target.x << "," << c.target.y;
    }
}

TEST_F(BendsTest, ChordAngleTakesTheSignOfTheSideTest) {
    // Bend 1 -> 4 runs from (0, 0) to (300, 100): a chord of atan(1/3) = 18.43°.
    RaceSetup s;
    s.waypoints = {{-100, 0}, {0, 0}, {100, 0}, {200, 50}, {300, 100}, {0, -100}};
    ASSERT_TRUE(runSetUp(s));
    float chord = std::atan(100.0f / 300.0f) * 57.29578f;
    struct Case {
        float dummyTurn;
        float angle;
    } cases[] = {
        // Heading 0 sees (300, 100) from the origin at -18.4°: left, and the
        // chord rising to the right is negated.
        {0, -chord},
        // Heading 45 puts it at 26.6°: right, and the chord keeps its sign.
        {45, chord},
    };
    for (auto c : cases) {
        map->bendStartIndex = 0;
        map->dummyLap = 1;
        map->playerPointDummy->setAnchoredPosition({0, 0});
        map->playerPointDummy->transform().setRotation(engine::eulerToQuat({0, 0, c.dummyTurn}));
        map->loadNextBend();
        EXPECT_NEAR(race->bendAngle, c.angle, 1e-3) << c.dummyTurn;
        EXPECT_EQ(race->bend, c.angle < 0 ? 1 : -1);
        EXPECT_EQ(bend->horizontalAmount, race->bend);
        EXPECT_FLOAT_EQ(bend->verticalAmount, 0.01f);
    }
}

TEST_F(BendsTest, SignsStandAlongTheBendOnTheOuterEdge) {
    ASSERT_TRUE(runSetUp());
    step(8);
    clearSigns();
    float D = player->distance;
    struct Case {
        float angle, start, end;
        size_t signs;
        float x, spacing;
    } cases[] = {
        {-30, 100, 600, 21, 9 + 2, 30},  // 500 long: ten pairs and the middle one
        {30, 100, 600, 21, -9 - 2, 30},
        {-30, 100, 140, 1, 9 + 2, 0},  // under 50: the middle one only
        {0, 100, 600, 21, 0, 30},      // a level chord: no side
    };
    for (auto c : cases) {
        race->bendAngle = c.angle;
        race->bendStartDistance = D + c.start;
        race->bendEndDistance = D + c.end;
        race->setBend();
        auto placed = signs();
        ASSERT_EQ(placed.size(), c.signs) << c.angle;
        std::vector<float> z;
        for (GameObject* g : placed) {
            EXPECT_FLOAT_EQ(g->transform().position().x, c.x);
            engine::Quat facing = engine::eulerToQuat({0, c.x > 0 ? 180.0f : 0.0f, 0});
            EXPECT_NEAR(std::abs(glm::dot(g->transform().rotation(), facing)), 1, 1e-5);
            z.push_back(g->transform().position().z);
        }
        std::sort(z.begin(), z.end());
        float middle = (c.start + 100 + c.end) / 2;
        EXPECT_FLOAT_EQ(z[z.size() / 2], middle);
        for (size_t i = 1; i < z.size(); ++i) EXPECT_NEAR(z[i] - z[i - 1], c.spacing, 1e-3);
        clearSigns();
    }
}

TEST(Bends, EasingPushesTheCarOutwardAndScrollsTheSkyUntilTheNextBend) {
    for (float direction : {1.0f, -1.0f}) {
        RaceScene f;
        ASSERT_TRUE(f.runSetUp());
        f.step(8);
        GamePlay& r = *f.race;
        r.raceStatus = RaceStatus::RACING;
        r.handlingMultiplier = 1.5f;
        float D = f.player->distance;
        r.bendStartDistance = D + 50;
        r.bendEndDistance = D + 450;
        r.bend = direction;
        f.bend->horizontalAmount = direction;
        f.player->speed.z = 2;
        int startIndex = f.map->bendStartIndex;

        f.step(10);  // still ahead: only the offset follows
        // The controller runs before the car moves: it saw 18 units covered.
        EXPECT_NEAR(f.bend->horizontalOffset, 50 - 18, 1e-3);
        EXPECT_EQ(f.bend->horizontalAmount, direction);
        EXPECT_EQ(f.player->transform().position().x, 0);

        f.step(120);  // past the start: 258 covered of a bend from 50 to 450
        EXPECT_EQ(r.bend, 0);
        EXPECT_NEAR(f.bend->horizontalAmount, direction * (450 - 258) / 400.0f, 1e-3);
        float x = f.player->transform().position().x;
        float sky = r.skyMaterial->textureOffset.x;
        EXPECT_GT(x * direction, 0);
        EXPECT_GT(sky * direction, 0);
        f.step(10);
        EXPECT_GT(f.player->transform().position().x * direction, x * direction);
        EXPECT_GT(r.skyMaterial->textureOffset.x * direction, sky * direction);

        // Through the end, landing on it exactly: the next bend is loaded at once.
        f.step(100);
        EXPECT_NE(f.map->bendStartIndex, startIndex);
        EXPECT_EQ(std::abs(f.bend->horizontalAmount), 1);
    }
}

TEST_F(BendsTest, SignsBehindComeBackForTheNextBendAsFreshOnes) {
    ASSERT_TRUE(runSetUp());
    step(8);
    clearSigns();
    // Fresh signs for a bend on the -x side, then the same bend's signs on
    // the +x side, turned round, from the ones that went behind.
    struct Look {
        Vec3 position;
        engine::Quat rotation;
        Vec3 scale;
    };
    auto looks = [&] {
        std::vector<Look> out;
        for (GameObject* g : signs()) {
            EXPECT_TRUE(g->activeInHierarchy());
            for (engine::Transform* part : g->transform().children())
                EXPECT_TRUE(part->gameObject().activeInHierarchy());
            out.push_back({g->transform().position(), g->transform().rotation(),
                           g->transform().lossyScale()});
        }
        std::sort(out.begin(), out.end(),
                  [](const Look& a, const Look& b) { return a.position.z < b.position.z; });
        return out;
    };
    for (float angle : {30.0f, -30.0f}) {
        placeBend(angle, 100, 600);
        std::vector<Look> fresh = looks();
        std::vector<GameObject*> first = signs();
        ASSERT_EQ(first.size(), 21u);
        const int idle = race->trackPool.idleCount();
        // Driven behind the player, each goes back to the pool as its sign script does.
        for (GameObject* g : first) {
            g->transform().setPosition({0, 0, -60});
            race->trackPool.release(*g);
        }
        EXPECT_TRUE(signs().empty());
        EXPECT_EQ(race->trackPool.idleCount(), idle + 21);

        placeBend(-angle, 100, 600);
        std::vector<GameObject*> again = signs();
        std::sort(first.begin(), first.end());
        std::sort(again.begin(), again.end());
        EXPECT_EQ(again, first);
        EXPECT_EQ(race->trackPool.idleCount(), idle);
        std::vector<Look> reused = looks();
        clearSigns();
        placeBend(-angle, 100, 600);  // a fresh set to compare with
        std::vector<Look> expected = looks();
        ASSERT_EQ(reused.size(), expected.size());
        for (size_t i = 0; i < reused.size(); ++i) {
            EXPECT_EQ(reused[i].position, expected[i].position) << i;
            EXPECT_EQ(reused[i].rotation, expected[i].rotation) << i;
            EXPECT_EQ(reused[i].scale, expected[i].scale) << i;
        }
        EXPECT_NE(fresh[0].position.x, expected[0].position.x);
        clearSigns();
    }
}
