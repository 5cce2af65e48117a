/*
 * Checks the models of player vehicles, rivals and traffic: size, place on the ground, triangle
 * budget, paint areas, attach points and the simpler versions used at Detail::Far. The suites run
 * over the index of each model, and the helpers at the top hold the rules both kinds of vehicle
 * share. Measures of a whole vehicle are taken from assembled, those of a part from its own mesh,
 * whose coordinates are relative to the part's position.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <set>

#include "engine/content/MeshBuilder.h"
#include "game/content/art/Paints.h"
#include "game/content/art/Vehicles.h"

using namespace bendway::art;
using engine::MeshBounds;
using engine::MeshBuilder;
using engine::MeshData;
using engine::Vec3;

namespace {

// Exclusive, and for the whole assembled vehicle, not for each part.
constexpr size_t TRIANGLE_BUDGET = 3000;

// The caller's v range confines a part to its strip of the paint, while u may use the full width.
// A tiny overshoot is allowed for rounding; a mesh without uvs passes.
bool uvsWithin(const MeshData& m, float v0, float v1) {
    for (const engine::Vec2& uv : m.uvs)
        if (uv.x < -1e-4f || uv.x > 1 + 1e-4f || uv.y < v0 - 1e-4f || uv.y > v1 + 1e-4f)
            return false;
    return true;
}

// Mesh and position are checked apart: a wheel of radius 0.3 must reach from -0.3 to 0.3 in its
// own space and be placed at y = 0.3. Were the mesh off centre, it would wobble when turned.
void expectWheelsOnAxles(const std::vector<WheelMesh>& wheels, const std::string& name) {
    ASSERT_GE(wheels.size(), 2u) << name;
    for (const WheelMesh& w : wheels) {
        MeshBounds b = MeshBuilder::bounds(w.mesh);
        // Centred on the axle so it spins in place about its own x axis.
        EXPECT_NEAR(b.centre().y, 0, 1e-3f) << name;
        EXPECT_NEAR(b.centre().z, 0, 1e-3f) << name;
        EXPECT_NEAR(b.centre().x, 0, 1e-3f) << name;
        EXPECT_NEAR(b.size().y * 0.5f, w.radius, 1e-3f) << name;
        // Standing on the ground.
        EXPECT_NEAR(w.position.y - w.radius, 0, 1e-3f) << name;
    }
}

// A far stand-in keeps its part's place and size with fewer triangles.
void expectStandIn(const MeshData& full, const MeshData& far, const char* part) {
    SCOPED_TRACE(part);
    ASSERT_GT(far.triangleCount(), 0u);
    // A simple part may keep all its triangles; the real saving is asked of the assembled vehicle.
    EXPECT_LE(far.triangleCount(), full.triangleCount());
    MeshBounds a = MeshBuilder::bounds(full), b = MeshBuilder::bounds(far);
    // Comparing both corners of the box on each axis catches a shift as well as a change of size,
    // either of which would make the vehicle jump when the models are swapped.
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(b.min[k], a.min[k], 0.05f) << k;
        EXPECT_NEAR(b.max[k], a.max[k], 0.05f) << k;
    }
    EXPECT_EQ(far.uvs.size(), far.vertexCount());
}

void expectWheelStandIns(const std::vector<WheelMesh>& full, const std::vector<WheelMesh>& far) {
    // The loop pairs wheels by index, so the counts must agree before it starts.
    ASSERT_EQ(far.size(), full.size());
    for (size_t i = 0; i < full.size(); ++i) {
        EXPECT_EQ(far[i].position, full[i].position);
        expectStandIn(full[i].mesh, far[i].mesh, "wheel");
    }
}

class PlayerVehicleArt : public testing::TestWithParam<int> {};

TEST_P(PlayerVehicleArt, FarStandInMatchesEveryPartWithAtMostThreeFifthsOfTheTriangles) {
    const PlayerVehicleModel& v = playerVehicle(GetParam());
    const PlayerVehicleModel& far = playerVehicle(GetParam(), Detail::Far);
    SCOPED_TRACE(v.name);
    // Asking twice must give the same object, not a fresh copy.
    EXPECT_EQ(&far, &playerVehicle(GetParam(), Detail::Far));
    struct Part {
        const char* name;
        // A pointer to member, so one table reads the same part from both the full and the far
        // model.
        PartMesh PlayerVehicleModel::*part;
    } parts[] = {{"innerCar", &PlayerVehicleModel::innerCar},
                 {"body", &PlayerVehicleModel::body},
                 {"tyres", &PlayerVehicleModel::tyres},
                 {"handleBorder", &PlayerVehicleModel::handleBorder},
                 {"handleDetails", &PlayerVehicleModel::handleDetails},
                 {"gloves", &PlayerVehicleModel::gloves},
                 {"riderBody", &PlayerVehicleModel::riderBody},
                 {"helmet", &PlayerVehicleModel::helmet}};
    // Left out of the table above, because expectStandIn demands at least one triangle.
    EXPECT_EQ(far.speedPointer.mesh.triangleCount(), 0u);  // under a pixel from afar
    for (const Part& p : parts) {
        EXPECT_EQ((far.*p.part).position, (v.*p.part).position) << p.name;
        expectStandIn((v.*p.part).mesh, (far.*p.part).mesh, p.name);
    }
    expectWheelStandIns(v.wheels, far.wheels);
    // The paint still lands on its areas of the paint.
    EXPECT_TRUE(uvsWithin(far.body.mesh, 0, LIVERY_V));
    // All vertices share one point of the paint, so the tyres take a single flat colour.
    for (const engine::Vec2& uv : far.tyres.mesh.uvs) EXPECT_EQ(uv, BASE_SWATCH_UV);
    // Three fifths without division: a full model of 2000 triangles allows 1199 in the far one, as
    // 5995 < 6000 while 1200 gives 6000 and fails.
    EXPECT_LT(assembled(far).triangleCount() * 5, assembled(v).triangleCount() * 3);
}

TEST_P(PlayerVehicleArt, HasEveryPartWithinSizeAndBudget) {
    const PlayerVehicleModel& v = playerVehicle(GetParam());
    SCOPED_TRACE(v.name);
    for (const PartMesh* p :
         {&v.innerCar, &v.body, &v.tyres, &v.handleBorder, &v.handleDetails, &v.gloves,
          &v.riderBody, &v.helmet, &v.speedPointer, &v.lightBar, &v.blades}) {
        // Unlike in the far model, the speed pointer must have a shape here.
        EXPECT_GT(p->mesh.triangleCount(), 0u);
        EXPECT_EQ(p->mesh.uvs.size(), p->mesh.vertexCount());
        EXPECT_EQ(p->mesh.colors.size(), p->mesh.vertexCount());
    }
    MeshBounds b = MeshBuilder::bounds(assembled(v));
    Vec3 size = b.size();
    EXPECT_GE(size.x, 1.0f);
    EXPECT_LE(size.x, 2.4f);
    EXPECT_GE(size.y, 1.5f);
    EXPECT_LE(size.y, 2.5f);
    EXPECT_GE(size.z, 3.4f);
    EXPECT_LE(size.z, 4.6f);
    EXPECT_NEAR(b.min.y, 0, 0.02f);  // on the ground
    EXPECT_NEAR(b.centre().x, 0, 0.05f);
    // Looser than across, where a shift would show as a vehicle off the middle of its lane.
    EXPECT_NEAR(b.centre().z, 0, 0.5f);
    EXPECT_LT(assembled(v, true).triangleCount(), TRIANGLE_BUDGET);
    expectWheelsOnAxles(v.wheels, v.name);
}

TEST_P(PlayerVehicleArt, PaintedPartsSampleTheirAreaOfThePaint) {
    const PlayerVehicleModel& v = playerVehicle(GetParam());
    EXPECT_TRUE(uvsWithin(v.body.mesh, 0, LIVERY_V));
    // Exact equality: the whole part samples the one accent point, so changing the paint recolours
    // it evenly.
    for (const engine::Vec2& uv : v.gloves.mesh.uvs) EXPECT_EQ(uv, ACCENT_SWATCH_UV);
    for (const engine::Vec2& uv : v.tyres.mesh.uvs) EXPECT_EQ(uv, BASE_SWATCH_UV);
}

TEST_P(PlayerVehicleArt, RiderHoldsTheGripsAndAttachPointsSitAroundIt) {
    const PlayerVehicleModel& v = playerVehicle(GetParam());
    MeshBounds gloves = MeshBuilder::bounds(v.gloves.mesh);
    MeshBounds bar = MeshBuilder::bounds(v.handleBorder.mesh);
    // Gloves sit on the ends of the handlebar, one each side.
    EXPECT_LT(gloves.min.x, 0);
    EXPECT_GT(gloves.max.x, 0);
    EXPECT_NEAR(gloves.max.x, bar.max.x, 0.1f);
    MeshBounds all = MeshBuilder::bounds(assembled(v));
    // Measured against the whole vehicle, rider included, so a label clears the highest point.
    EXPECT_GT(v.attach.labels.y, all.max.y);
    EXPECT_LT(v.attach.nitro.z, 0);
    EXPECT_LT(v.attach.dustLeft.x, 0);
    EXPECT_GT(v.attach.dustRight.x, 0);
    // Further out than the widest part on each side, whereas the dust points need only be on the
    // correct side of the middle.
    EXPECT_LT(v.attach.leavesLeft.x, all.min.x);
    EXPECT_GT(v.attach.leavesRight.x, all.max.x);
    // The needle's pivot lies on the dash panel, just in front of it.
    Vec3 pivot = v.speedPointer.position - v.handleDetails.position;
    EXPECT_LT(std::abs(pivot.x), 0.23f);
    EXPECT_LT(std::abs(pivot.y), 0.115f);
    EXPECT_LT(pivot.z, 0);
}

TEST_P(PlayerVehicleArt, LightBarHasRedAndBlueHalves) {
    const MeshData& bar = playerVehicle(GetParam()).lightBar.mesh;
    bool red = false, blue = false;
    for (size_t i = 0; i < bar.vertexCount(); ++i) {
        engine::Color32 c = bar.colors[i];
        // Colour counts only on its own side: red at negative x, blue at positive. A bar with the
        // halves swapped leaves both flags false.
        if (c.r > 200 && c.b < 120) red = red || bar.positions[i].x < 0;
        if (c.b > 200 && c.r < 120) blue = blue || bar.positions[i].x > 0;
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(blue);
}

// Range leaves out its end, so the indices run from 0 to PLAYER_VEHICLE_COUNT - 1.
INSTANTIATE_TEST_SUITE_P(AllModels, PlayerVehicleArt, testing::Range(0, PLAYER_VEHICLE_COUNT));

TEST(PlayerVehicleArt, ModelsAreDistinctAndCached) {
    // A model's key joins wheels and triangles with its length in hundredths: 4 wheels, 1500
    // triangles and a length of 3.5 give {5500, 350}. Two models with equal keys shrink the set
    // and fail the count.
    std::set<std::pair<size_t, int>> shapes;
    for (int i = 0; i < PLAYER_VEHICLE_COUNT; ++i) {
        const PlayerVehicleModel& v = playerVehicle(i);
        EXPECT_EQ(&v, &playerVehicle(i));
        MeshBounds b = MeshBuilder::bounds(assembled(v));
        shapes.insert(
            {v.wheels.size() * 1000 + assembled(v).triangleCount(), int(b.size().z * 100)});
    }
    EXPECT_EQ(shapes.size(), size_t(PLAYER_VEHICLE_COUNT));
}

// The index counts within its own list, so the flag must be read first: rival 0 and traffic 0 are
// different vehicles.
struct OpponentCase {
    bool traffic;
    int index;
};

class OpponentArt : public testing::TestWithParam<OpponentCase> {};

TEST_P(OpponentArt, PaintableBodyWheelsAndSize) {
    const OpponentModel& o =
        GetParam().traffic ? trafficVehicle(GetParam().index) : rivalVehicle(GetParam().index);
    SCOPED_TRACE(o.name);
    EXPECT_GT(o.body.triangleCount(), 0u);
    EXPECT_GT(o.details.triangleCount(), 0u);
    EXPECT_TRUE(uvsWithin(o.body, 0, 1));
    expectWheelsOnAxles(o.wheels, o.name);
    MeshBounds b = MeshBuilder::bounds(assembled(o));
    // The stored width must agree with the mesh, so code that goes by size sees what is drawn.
    EXPECT_NEAR(o.size.x, b.size().x, 1e-4f);
    EXPECT_LE(b.size().x, 2.6f);  // fits a 4.5 m lane
    // The marker's point lies above the highest part of the vehicle.
    EXPECT_GT(o.pointer.y, b.max.y);
    EXPECT_LT(assembled(o).triangleCount(), TRIANGLE_BUDGET);
}

TEST_P(OpponentArt, FarStandInMatchesWithAtMostThreeFifthsOfTheTriangles) {
    const OpponentModel& o =
        GetParam().traffic ? trafficVehicle(GetParam().index) : rivalVehicle(GetParam().index);
    const OpponentModel& far = GetParam().traffic
                                   ? trafficVehicle(GetParam().index, Detail::Far)
                                   : rivalVehicle(GetParam().index, Detail::Far);
    SCOPED_TRACE(o.name);
    expectStandIn(o.body, far.body, "body");
    expectStandIn(o.details, far.details, "details");
    expectWheelStandIns(o.wheels, far.wheels);
    EXPECT_TRUE(uvsWithin(far.body, 0, 1));
    // The same three fifths as for the player's vehicles, again strictly below.
    EXPECT_LT(assembled(far).triangleCount() * 5, assembled(o).triangleCount() * 3);
}

// Rivals come first, then traffic. The suite has no name generator, so a failing test is known by
// its place here: number RIVAL_VEHICLE_COUNT is traffic vehicle 0.
std::vector<OpponentCase> opponentCases() {
    std::vector<OpponentCase> cases;
    for (int i = 0; i < RIVAL_VEHICLE_COUNT; ++i) cases.push_back({false, i});
    for (int i = 0; i < TRAFFIC_VEHICLE_COUNT; ++i) cases.push_back({true, i});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AllLooks, OpponentArt, testing::ValuesIn(opponentCases()));

TEST(OpponentArt, TrafficGrowsFromCarToBus) {
    // Starts at 0, so the first vehicle needs only some length; after that each must be longer
    // than the one before, which makes the order of the traffic list a rule.
    float last = 0;
    for (int i = 0; i < TRAFFIC_VEHICLE_COUNT; ++i) {
        EXPECT_GT(trafficVehicle(i).size.z, last) << trafficVehicle(i).name;
        last = trafficVehicle(i).size.z;
    }
}

}  // namespace
