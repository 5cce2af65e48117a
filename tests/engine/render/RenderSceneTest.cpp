/*
 * Builds frames from small worlds and checks the passes, draw calls and instance matrices that
 * come out. Each test places boxes, calls build() and reads the draws of the first pass; a draw's
 * first and count select its slice of frame.instances. Opaque draws are grouped by mesh and look
 * and go near to far, while transparent ones follow far to near and merge only with neighbours.
 * The rest covers the choice of mesh by size on screen, culling, several cameras, the backdrop and
 * the headless renderer's counts.
 */
#include <gtest/gtest.h>

#include "engine/content/MeshBuilder.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldBend.h"

using namespace engine;

namespace {

// A world with one camera at the origin looking along +z, and meshes and materials for the tests
// to share.
struct SceneFixture : ::testing::Test {
    World world;
    Camera* camera = nullptr;
    std::vector<MeshPtr> meshes;
    std::vector<MaterialPtr> materials;
    RenderFrame frame;

    void SetUp() override {
        camera = &world.createObject("Camera").addComponent<Camera>();
        // Boxes of side 1, 2 and 3.
        for (int i = 0; i < 3; ++i)
            meshes.push_back(std::make_shared<Mesh>(MeshBuilder::box({0, 0, 0}, Vec3(1 + i))));
        materials.push_back(Material::make({1, 0, 0, 1}));
        materials.push_back(Material::make({0, 0, 1, 1}, false));
    }
    // Adds a box and returns its renderer, so that a test can go on to change the renderer or its
    // object.
    MeshRenderer& place(const Vec3& at, const MeshPtr& mesh, const MaterialPtr& material) {
        GameObject& g = world.createObject("Box");
        g.transform().setPosition(at);
        return g.addComponent<MeshRenderer>(mesh, material);
    }
    // Refills the one shared frame, so what an earlier call returned must not be relied on after
    // the next. The passes are in camera depth order, so the first belongs to the camera with the
    // lowest depth.
    const CameraPass& build() {
        world.render().buildFrame(frame, 1280, 720);
        return frame.passes.at(0);
    }
};

TEST_F(SceneFixture, SharedMeshesAndMaterialsBecomeOneInstancedDrawEach) {
    // A grid 20 wide and 15 deep. Mesh and material follow i with a period of 6, so each of the
    // six pairs gets 300 / 6 = 50 boxes.
    for (int i = 0; i < 300; ++i)
        place({float(i % 20) - 10, 0, 20 + float(i / 20)}, meshes[size_t(i % 3)],
              materials[size_t(i / 3 % 2)]);
    const CameraPass& pass = build();
    EXPECT_EQ(pass.draws.size(), 6u);
    uint32_t total = 0;
    for (const DrawCall& d : pass.draws) {
        EXPECT_EQ(d.count, 50u);
        for (uint32_t k = 0; k < d.count; ++k) {
            // Each instance's matrix belongs to a renderer of that draw's mesh.
            Vec3 p = Vec3(frame.instances[d.first + k][3]);
            // Works the number of the box back out of its place. Box 47 stands at x = -3, z = 22,
            // so 2 * 20 + 7 = 47, which means mesh 2 and material 1.
            int index = int(p.z - 20) * 20 + int(p.x + 10);
            EXPECT_EQ(meshes[size_t(index % 3)].get(), d.mesh);
            EXPECT_EQ(materials[size_t(index / 3 % 2)].get(), d.material);
        }
        total += d.count;
    }
    EXPECT_EQ(total, 300u);
    EXPECT_EQ(frame.instances.size(), 300u);
}

// Scripts give objects their own copies of a material; copies that still look
// the same share a draw, while any difference in look keeps them apart, and
// every renderer is drawn exactly once either way.
TEST_F(SceneFixture, CopiesOfAMaterialThatLookTheSameShareADraw) {
    // Gives a new Material object with one change made to it, so sharing a draw can't come from
    // equal pointers.
    auto copy = [&](auto change) {
        auto m = std::make_shared<Material>(*materials[0]);
        change(*m);
        return m;
    };
    auto texture = std::make_shared<Texture>(Image(2, 2));
    // Each entry differs from materials[0] in a single field, so a field left out of the
    // comparison shows up as a missing draw.
    std::vector<MaterialPtr> differing = {
        copy([](Material& m) { m.color.g = 0.5f; }),
        copy([&](Material& m) { m.texture = texture; }),
        copy([](Material& m) { m.textureOffset.y = 0.25f; }),
        copy([](Material& m) { m.textureScale.x = 2; }),
        copy([](Material& m) { m.lit = false; }),
        copy([](Material& m) { m.doubleSided = true; }),
        copy([](Material& m) { m.bend = false; }),
    };
    for (int i = 0; i < 4; ++i)
        place({float(i), 0, 10 + float(i)}, meshes[0], copy([](Material&) {}));
    // One unit apart in depth, so the near to far order puts entry i at draw 1 + i.
    for (size_t i = 0; i < differing.size(); ++i)
        place({0, 1, 20 + float(i)}, meshes[0], differing[i]);
    place({0, 2, 30}, meshes[1], copy([](Material&) {}));  // another mesh
    const CameraPass& pass = build();
    // One draw for the four equal copies, one for each differing material and one for the other
    // mesh.
    ASSERT_EQ(pass.draws.size(), 2 + differing.size());
    EXPECT_EQ(pass.draws[0].count, 4u);
    for (uint32_t k = 0; k < 4; ++k)
        EXPECT_FLOAT_EQ(frame.instances[pass.draws[0].first + k][3].z, 10 + float(k));
    for (size_t i = 0; i < differing.size(); ++i) {
        const DrawCall& d = pass.draws[1 + i];
        EXPECT_EQ(d.material, differing[i].get()) << i;
        ASSERT_EQ(d.count, 1u) << i;
        EXPECT_FLOAT_EQ(frame.instances[d.first][3].z, 20 + float(i)) << i;
    }
    // At z = 30 it is the farthest, so it comes last.
    EXPECT_EQ(pass.draws.back().mesh, meshes[1].get());
    EXPECT_EQ(frame.instances.size(), 4 + differing.size() + 1);
}

// Blended copies merge only as neighbours in back-to-front order, so the
// blending order stays as it was.
TEST_F(SceneFixture, TransparentCopiesMergeOnlyAsNeighbours) {
    // An alpha below 1 makes the material transparent.
    auto glass = Material::make({1, 1, 1, 0.5f});
    auto copyOf = [&] { return std::make_shared<Material>(*glass); };
    place({0, 0, 40}, meshes[0], copyOf());
    place({0, 0, 30}, meshes[0], copyOf());
    place({0, 0, 20}, meshes[1], copyOf());
    // It looks like the first two, but the box at 20 lies between them in depth. Joining their
    // draw would blend this near box before the one behind it.
    place({0, 0, 10}, meshes[0], copyOf());
    const CameraPass& pass = build();
    ASSERT_EQ(pass.draws.size(), 3u);
    EXPECT_EQ(pass.draws[0].count, 2u);
    EXPECT_FLOAT_EQ(frame.instances[pass.draws[0].first][3].z, 40);
    EXPECT_EQ(pass.draws[1].mesh, meshes[1].get());
    EXPECT_EQ(pass.draws[2].count, 1u);
    EXPECT_FLOAT_EQ(frame.instances[pass.draws[2].first][3].z, 10);
}

// Draws go near to far by their nearest instance, whatever their material,
// so a backdrop (one far quad) comes after what stands in front of it.
TEST_F(SceneFixture, OpaqueDrawsGoNearToFarByTheirNearestInstance) {
    place({0, 0, 900}, meshes[2], materials[1]);  // the backdrop
    // Placed before its nearer partner at 10, so the order {10, 50} in the draw has to come from
    // sorting.
    place({0, 0, 50}, meshes[0], materials[0]);
    place({2, 0, 10}, meshes[0], materials[0]);
    place({0, 0, 30}, meshes[1], materials[1]);
    // Shares its draw with the box at 30, and that nearest instance sets the place of the whole
    // draw.
    place({0, 0, 400}, meshes[1], materials[1]);
    place({0, 0, 20}, meshes[1], materials[0]);
    const CameraPass& pass = build();
    struct Expect {
        const Mesh* mesh;
        const Material* material;
        std::vector<float> z;  // its instances, in order
    } expected[] = {
        {meshes[0].get(), materials[0].get(), {10, 50}},
        {meshes[1].get(), materials[0].get(), {20}},
        {meshes[1].get(), materials[1].get(), {30, 400}},
        {meshes[2].get(), materials[1].get(), {900}},
    };
    // The loop below indexes the draws by i, so a wrong count has to stop the test here.
    ASSERT_EQ(pass.draws.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const DrawCall& d = pass.draws[i];
        EXPECT_EQ(d.mesh, expected[i].mesh) << i;
        EXPECT_EQ(d.material, expected[i].material) << i;
        ASSERT_EQ(d.count, expected[i].z.size()) << i;
        for (uint32_t k = 0; k < d.count; ++k)
            EXPECT_FLOAT_EQ(frame.instances[d.first + k][3].z, expected[i].z[k]) << i;
    }
}

// A box of side 2 (bounding radius 1.73) with a stand-in below 50 pixels and
// nothing below 10. The default camera's 60 degrees on 720 rows make its
// size on screen 2160 / depth pixels; an orthographic one's is 1.73 / size * 720.
TEST_F(SceneFixture, SizeOnScreenPicksTheMeshInEachPass) {
    enum Pick { Full, Low, Nothing };
    struct Case {
        const char* name;
        float depth;
        bool orthographic;
        // The orthographic size matters in the orthographic cases alone. The viewport height is a
        // fraction of the 720 rows, so 0.5 halves the size in pixels.
        float orthographicSize, viewportHeight, scale;
        Pick pick;
    } table[] = {
        {"near", 20, false, 0, 1, 1, Full},                // 108 px
        {"past the low size", 50, false, 0, 1, 1, Low},    // 43 px
        {"past the hidden size", 250, false, 0, 1, 1, Nothing},  // 8.6 px
        {"scaled up", 50, false, 0, 1, 2, Full},           // 86 px
        {"half the viewport", 30, false, 0, 0.5f, 1, Low},     // 36 px of 72
        {"orthographic, near or far alike", 900, true, 5, 1, 1, Full},  // 249 px
        {"orthographic, wide", 10, true, 50, 1, 1, Low},   // 25 px
        {"orthographic, wider", 10, true, 200, 1, 1, Nothing},  // 6 px
    };
    auto low = std::make_shared<Mesh>(MeshBuilder::box({0, 0, 0}, Vec3(2)));
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        // The camera outlives each case, so the fields that vary are set again every time.
        camera->orthographic = c.orthographic;
        camera->orthographicSize = c.orthographicSize;
        camera->viewport.height = c.viewportHeight;
        MeshRenderer& r = place({0, 0, c.depth}, meshes[1], materials[0]);
        // The scale enlarges the bounding radius too: at depth 50 a scale of 2 turns 43 pixels
        // into 86, back above the limit of 50.
        r.transform().setLocalScale(Vec3(c.scale));
        r.lowMesh = low;
        r.lowBelowPixels = 50;
        r.hideBelowPixels = 10;
        const CameraPass& pass = build();
        if (c.pick == Nothing) {
            EXPECT_TRUE(pass.draws.empty());
        } else {
            ASSERT_EQ(pass.draws.size(), 1u);
            EXPECT_EQ(pass.draws[0].mesh, c.pick == Low ? low.get() : meshes[1].get());
        }
        // The box has to be gone before the next case, or that case would draw it as well. The
        // reference r is not used after this.
        world.destroy(&r.gameObject());
        world.step();
    }
}

// Stand-ins batch like any mesh: the near copies draw the full mesh and the
// far ones the low one, one instanced draw each, while a map camera of the
// same frame sees them all small.
TEST_F(SceneFixture, StandInsOfOneLookShareAnInstancedDraw) {
    auto low = std::make_shared<Mesh>(MeshBuilder::box({0, 0, 0}, Vec3(2)));
    // Three boxes at depths 10 to 12, about 180 pixels or more, and four at 103 to 106, about 21
    // pixels. Each has its own copy of the material, so they share draws by look.
    for (int i = 0; i < 7; ++i) {
        MeshRenderer& r = place({float(i), 0, i < 3 ? 10.0f + float(i) : 100.0f + float(i)},
                                meshes[1], std::make_shared<Material>(*materials[0]));
        r.lowMesh = low;
        r.lowBelowPixels = 50;
    }
    Camera& map = world.createObject("Map").addComponent<Camera>();
    map.orthographic = true;
    // The map covers 0.2 * 720 = 144 rows, so a box is 1.73 / 100 * 144, about 2.5 pixels: below
    // the limit for the full mesh at any distance.
    map.orthographicSize = 100;
    // Above the main camera's depth, so the map is the second pass.
    map.depth = 1;
    map.viewport = {0.8f, 0.8f, 0.2f, 0.2f};
    map.transform().setPosition({0, 0, -5});
    build();
    ASSERT_EQ(frame.passes.size(), 2u);
    const std::vector<DrawCall>& main = frame.passes[0].draws;
    ASSERT_EQ(main.size(), 2u);
    EXPECT_EQ(main[0].mesh, meshes[1].get());
    EXPECT_EQ(main[0].count, 3u);
    EXPECT_EQ(main[1].mesh, low.get());
    EXPECT_EQ(main[1].count, 4u);
    ASSERT_EQ(frame.passes[1].draws.size(), 1u);
    EXPECT_EQ(frame.passes[1].draws[0].mesh, low.get());
    // Near and far boxes alike, since the mesh is chosen for each pass and not once for the frame.
    EXPECT_EQ(frame.passes[1].draws[0].count, 7u);
}

TEST_F(SceneFixture, HiddenDisabledBehindAndMaskedRenderersAreNotDrawn) {
    // The one box that should be drawn; each of those after it has a reason to be left out.
    place({0, 0, 10}, meshes[0], materials[0]);
    place({0, 0, 11}, meshes[0], materials[0]).gameObject().setActive(false);
    place({0, 0, 12}, meshes[0], materials[0]).setEnabled(false);
    place({0, 0, -10}, meshes[0], materials[0]);   // behind the camera
    place({0, 0, 5000}, meshes[0], materials[0]);  // past the far plane
    place({0, 0, 13}, meshes[0], materials[0]).gameObject().layer = 5;
    // The child added next is active itself, but it must vanish along with its inactive parent.
    GameObject* parent = &place({0, 0, 14}, meshes[0], materials[0]).gameObject();
    place({0, 0, 15}, meshes[0], materials[0]).transform().setParent(&parent->transform());
    parent->setActive(false);
    // Clears bit 5 and leaves the other layers visible, which drops the box on layer 5.
    camera->cullingMask = ~(1u << 5);
    const CameraPass& pass = build();
    ASSERT_EQ(pass.draws.size(), 1u);
    EXPECT_EQ(pass.draws[0].count, 1u);
}

TEST_F(SceneFixture, SideCullingFollowsTheBend) {
    // 100 ahead and 110 to the right: just outside the view unless bent into it.
    place({110, 0, 100}, meshes[0], materials[0]);
    place({5, 0, 100}, meshes[0], materials[0]);
    EXPECT_EQ(build().draws.at(0).count, 1u);
    auto& bend = camera->gameObject().addComponent<WorldBend>();
    // Bending shifts a point sideways by the square of its distance, so the far box moves from x =
    // 110 to 100.
    bend.horizontalAmount = -2;  // 2 * 0.0005 * 100^2 = 10 units to the left
    bend.horizontalOffset = 0;
    // Half the width of the view at depth 100: 57.7 * 16 / 9, about 102.6.
    float edge = 100 * std::tan(30 * DEG2RAD) * 1280 / 720;
    // The margin of 1 is more than the box's bounding radius of about 0.87, so the whole box is
    // outside before the bend and inside after it.
    ASSERT_GT(110 - 1, edge);
    ASSERT_LT(bend.displace({110, 0, 100}).x + 1, edge);
    EXPECT_EQ(build().draws.at(0).count, 2u);
    // 40 * 0.0005 * 100^2 = 200 units, which puts the boxes at x = 205 and 310, well past the
    // edge.
    bend.horizontalAmount = 40;  // both thrown far to the right
    EXPECT_TRUE(build().draws.empty());
}

TEST_F(SceneFixture, DestroyedRenderersLeaveTheScene) {
    MeshRenderer& r = place({0, 0, 10}, meshes[0], materials[0]);
    // The renderer is counted as soon as the component is added, before any step.
    EXPECT_EQ(world.render().rendererCount(), 1u);
    world.destroy(&r.gameObject());
    world.step();
    EXPECT_EQ(world.render().rendererCount(), 0u);
    EXPECT_TRUE(build().draws.empty());
}

TEST_F(SceneFixture, TransparentDrawsComeAfterOpaqueFarthestFirst) {
    auto glass = Material::make({1, 1, 1, 0.5f});
    ASSERT_TRUE(glass->transparent);
    place({0, 0, 10}, meshes[0], glass);
    place({0, 0, 30}, meshes[1], glass);
    place({0, 0, 20}, meshes[2], materials[0]);
    place({0, 0, 40}, meshes[1], glass);  // neighbour in depth order: merges with z=30
    const CameraPass& pass = build();
    ASSERT_EQ(pass.draws.size(), 3u);
    // The opaque box at 20 goes first although a glass one is nearer, as glass has to blend over
    // what is already drawn.
    EXPECT_EQ(pass.draws[0].material, materials[0].get());
    EXPECT_EQ(pass.draws[1].mesh, meshes[1].get());
    EXPECT_EQ(pass.draws[1].count, 2u);
    // Farthest first inside the merged draw too, the reverse of an opaque one.
    EXPECT_FLOAT_EQ(frame.instances[pass.draws[1].first][3].z, 40);
    EXPECT_FLOAT_EQ(frame.instances[pass.draws[1].first + 1][3].z, 30);
    EXPECT_EQ(pass.draws[2].mesh, meshes[0].get());
}

TEST_F(SceneFixture, CamerasDrawByDepthIntoTheirRectangles) {
    camera->depth = 5;
    Camera& map = world.createObject("Map").addComponent<Camera>();
    // Lower than the main camera's 5, so the map is drawn first although it was created later.
    map.depth = -1;
    // On 1280 by 720 this is x = 0.75 * 1280 = 960, width 320 and height 360.
    map.viewport = {0.75f, 0.0f, 0.25f, 0.5f};
    map.clearFlags = CameraClear::Depth;
    Camera& off = world.createObject("Off").addComponent<Camera>();
    // A disabled camera gets no pass, which leaves two for the three cameras.
    off.setEnabled(false);
    world.render().buildFrame(frame, 1280, 720);
    ASSERT_EQ(frame.passes.size(), 2u);
    EXPECT_EQ(frame.passes[0].camera, &map);
    EXPECT_EQ(frame.passes[0].x, 960);
    EXPECT_EQ(frame.passes[0].y, 0);
    EXPECT_EQ(frame.passes[0].width, 320);
    EXPECT_EQ(frame.passes[0].height, 360);
    EXPECT_EQ(frame.passes[1].camera, camera);
    EXPECT_EQ(world.render().mainCamera(), &map) << "lowest depth without a MainCamera tag";
    // The tag outranks depth: this camera has the higher depth and still becomes the main one.
    camera->gameObject().setTag("MainCamera");
    EXPECT_EQ(world.render().mainCamera(), camera);
}

TEST_F(SceneFixture, ABackdropClearsToItsColourAtItsDistance) {
    camera->backgroundColor = {0, 0, 1, 1};
    // With no backdrop the pass clears to the camera's own colour at the far plane, depth 1.
    EXPECT_EQ(build().background, Color(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(build().clearDepth, 1);

    camera->nearClip = 0.5f;
    camera->farClip = 1000;
    // Switched on, at distance 250 and with its own colour, which replaces backgroundColor.
    camera->backdrop = {true, 250, {0.5f, 0.25f, 0, 1}};
    const CameraPass& pass = build();
    EXPECT_EQ(pass.background, Color(0.5f, 0.25f, 0, 1));
    // A perspective depth buffer holds f (d - n) / (d (f - n)) for a point d in front.
    EXPECT_NEAR(pass.clearDepth, 1000 * (250 - 0.5) / (250 * (1000 - 0.5)), 1e-6);

    // The same distance now gives 249.5 / 999.5, about 0.25, where the perspective depth was about
    // 0.9985.
    camera->orthographic = true;  // depth is linear in distance
    EXPECT_NEAR(build().clearDepth, (250 - 0.5) / (1000 - 0.5), 1e-6);
    camera->backdrop.distance = 5000;
    EXPECT_FLOAT_EQ(build().clearDepth, 1) << "beyond the far plane it is the far plane";
}

TEST_F(SceneFixture, HeadlessRendererCountsDrawsAndTrianglesAndCannotScreenshot) {
    // Two meshes with one material, so the ten boxes make two draws.
    for (int i = 0; i < 10; ++i)
        place({0, 0, 10.0f + float(i)}, meshes[size_t(i % 2)], materials[0]);
    Camera& map = world.createObject("Map").addComponent<Camera>();
    map.depth = 1;
    // The pass is still built, so it shows up as a 0 in passTriangles.
    map.cullingMask = 0;  // draws nothing
    // As a window's back end does: the vertices go once uploaded, the count stays.
    for (const MeshPtr& m : meshes) m->uploaded();
    // With no window to draw into, the renderer is headless: it counts the work but has no picture
    // to save.
    auto renderer = Renderer::create(nullptr);
    ASSERT_TRUE(renderer->headless());
    UiDrawList ui;
    // The corners can stay zero, because the quad is only counted.
    UiVertex q[4] = {};
    ui.addQuad(nullptr, q);
    // The request waits until renderFrame(), which uses it up even though nothing can be saved, so
    // it is no longer pending afterwards.
    world.render().saveScreenshot("/nonexistent/shot.png");
    renderer->renderFrame(world, ui);
    EXPECT_EQ(renderer->stats().worldDraws, 2);
    EXPECT_EQ(renderer->stats().uiDraws, 1);
    // Two world draws and one for the interface.
    EXPECT_EQ(world.render().stats().drawCalls, 3);
    EXPECT_EQ(world.render().stats().instances, 10);
    // Ten boxes of 12 triangles, then the interface's quad.
    EXPECT_EQ(world.render().stats().passTriangles, (std::vector<int>{120, 0}));
    EXPECT_EQ(world.render().stats().uiTriangles, 2);
    EXPECT_EQ(world.render().stats().triangles, 122);
    EXPECT_FALSE(renderer->lastScreenshotSaved());
    EXPECT_FALSE(world.render().screenshotPending());
}

}  // namespace
