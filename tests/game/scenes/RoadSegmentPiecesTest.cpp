// A road segment in pieces: a camera that sees it all draws every triangle of
// it, the small map camera only those near the car, the bent race view every
// piece that reaches its screen, and a segment back from the pool the same.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/WorldBend.h"
#include "game/content/art/Themes.h"
#include "game/scenes/ThemeHolderScene.h"

using namespace engine;
using namespace bendway;

namespace {

// Builds render frames without a window and compares the draw calls with the segment's own mesh
// data, to show that culling drops pieces without losing visible ones. The first test counts
// triangles for a view from above, wide and then narrow; the second works out which vertices reach
// the bent race view and looks for their pieces among the draws. Both go through pass(), which
// refills the one shared frame, so a returned pass describes only the latest build.
struct RoadSegmentPieces : ::testing::Test {
    World world;
    RenderFrame frame;

    Camera& camera(Vec3 at, Vec3 euler) {
        GameObject& g = world.createObject("Camera");
        g.transform().setPosition(at);
        g.transform().setEulerAngles(euler);
        return g.addComponent<Camera>();
    }
    const CameraPass& pass() {
        world.render().buildFrame(frame, 1280, 720);
        return frame.passes.at(0);
    }
    // A draw call can stand for several instances, so its triangles count once for each: a mesh of
    // 12 triangles with a count of 3 adds 36.
    static size_t triangles(const CameraPass& p) {
        size_t n = 0;
        for (const DrawCall& d : p.draws) n += d.mesh->data().triangleCount() * d.count;
        return n;
    }
    // The expected total comes from the art data, not from the scene, so a piece lost while the
    // template is built shows up as a difference.
    static size_t segmentTriangles(int theme, int variant) {
        const art::RoadSegment& s = art::roadSegment(theme, variant);
        size_t n = s.road.triangleCount();
        for (const auto* pieces : {&s.ground, &s.props})
            for (const MeshData& m : *pieces) n += m.triangleCount();
        return n;
    }
};

TEST_F(RoadSegmentPieces, AWholeViewDrawsAllAndTheMapOnlyWhatIsNearTheCar) {
    Camera& above = camera({0, 300, 0}, {90, 0, 0});
    above.orthographic = true;
    above.orthographicSize = 220;
    above.farClip = 400;
    // With the bend on, the road would curve away from this flat view and the exact count below
    // would no longer hold.
    above.applyBend = false;
    for (int theme = 0; theme < art::THEME_COUNT; ++theme)
        for (int variant = 0; variant < art::SEGMENT_VARIANTS; ++variant) {
            const Template t = scenes::roadTemplates(theme).at(size_t(variant));
            // A segment back from the pool must draw as a fresh one.
            GameObject& first = world.pool().take(world, t, {0, 0, 0}, Quat(1, 0, 0, 0));
            world.pool().release(first);
            GameObject& segment = world.pool().take(world, t, {0, 0, 0}, Quat(1, 0, 0, 0));
            // The pool must hand back the same object, or the counts below would say nothing about
            // a reused segment.
            ASSERT_EQ(&segment, &first) << t.name;
            size_t all = segmentTriangles(theme, variant);
            // The map view at the end of the previous round left its small size and viewport on
            // this camera, so both are put back first.
            above.orthographicSize = 220;
            above.viewport = {};
            EXPECT_EQ(triangles(pass()), all) << t.name;
            // The map camera's view: a few tens of metres around the car.
            above.orthographicSize = 28;
            above.viewport = {0.84f, 0.20f, 0.145f, 0.30f};
            // Less than a third may be drawn: of 9000 triangles, at most 2999.
            EXPECT_LT(triangles(pass()) * 3, all) << t.name;
            world.destroy(&segment);
            // The step lets the destroyed segment go before the next one is counted.
            world.step();
        }
}

TEST_F(RoadSegmentPieces, TheBentRaceViewDrawsEveryPieceThatReachesTheScreen) {
    // The race camera stands still while the road runs under it.
    Camera& race = camera({0, 3.4f, -7.4f}, {11, 0, 0});
    race.fieldOfView = 65;
    race.farClip = 1000;
    auto& bend = race.gameObject().addComponent<WorldBend>();
    std::vector<GameObject*> segments;
    for (size_t v : {1, 2, 0})
        segments.push_back(&world.instantiate(scenes::roadTemplates(3).at(v)));
    struct Case {
        float along, horizontal, offset, vertical;
    } cases[] = {{-190, 0, 0, 0},        {-190, 1, 20, 0.01f},  {0, -1, 0, 0.01f},
                 {150, 0.5f, -60, 0.05f}, {-60, -0.3f, 120, 0}, {195, 1, 300, 0.01f}};
    for (Case c : cases) {
        // The segments stand 400 apart and slide back by the case's distance: -190 puts them at
        // 190, 590 and 990, while 195 puts them at -195, 205 and 605.
        for (size_t i = 0; i < segments.size(); ++i)
            segments[i]->transform().setPosition({0, 0, 400.0f * float(i) - c.along});
        bend.horizontalAmount = c.horizontal;
        bend.horizontalOffset = c.offset;
        bend.verticalAmount = c.vertical;
        const CameraPass& p = pass();
        // A drawn piece as its mesh and where it stands along the road.
        std::set<std::pair<const Mesh*, int>> drawn;
        for (const DrawCall& d : p.draws)
            for (uint32_t i = d.first; i < d.first + d.count; ++i)
                drawn.insert({d.mesh, int(frame.instances[i][3].z)});
        BendSettings b = world.render().bend();
        size_t pieces = 0, shown = 0;
        for (GameObject* segment : segments)
            for (Transform* t : segment->transform().children()) {
                auto* r = t->gameObject().getComponent<MeshRenderer>();
                if (!r) continue;
                ++pieces;
                const Mat4& model = r->transform().localToWorld();
                const Mat4 toView = p.view * model;
                bool onScreen = false;
                // Follows the order of drawing: into view space, then the bend, then the
                // projection. One vertex inside the clip volume is enough, and w above 0 rules out
                // points behind the camera.
                for (const Vec3& v : r->mesh->data().positions) {
                    Vec4 clip = p.projection * Vec4(b.displace(Vec3(toView * Vec4(v, 1))), 1);
                    onScreen |= clip.w > 0 && std::abs(clip.x) <= clip.w &&
                                std::abs(clip.y) <= clip.w && std::abs(clip.z) <= clip.w;
                }
                // The check runs one way only: a piece drawn without a vertex on screen is no
                // error, as its triangles may still cross the view.
                if (!onScreen) continue;
                ++shown;
                EXPECT_TRUE(drawn.count({r->mesh.get(), int(model[3].z)}))
                    << t->gameObject().name() << " at " << model[3].z << ", case " << c.along;
            }
        // Without this, a renderer that drew every piece would pass all the checks above.
        EXPECT_LT(drawn.size(), pieces) << "the case culls something, case " << c.along;
        EXPECT_GT(shown, 0u);
    }
}

}  // namespace
