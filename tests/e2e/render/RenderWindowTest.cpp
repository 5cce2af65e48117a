// Real window, real OpenGL (llvmpipe under Xvfb): what reaches the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/MeshBuilder.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/WorldBend.h"
#include "tests/support/Png.h"

using namespace engine;

using testsupport::Png;
using testsupport::readPng;
using testsupport::rowCentre;

namespace {

// Draws small scenes through the engine's own window and renderer, saves each frame as a PNG and
// checks its pixels. A test fills the fixture's world, starting with buildRoadScene(), then calls
// shoot(), which requests a screenshot, renders one frame and reads the picture back. World and
// materials persist between shots, so a test can change one thing and compare two pictures,
// exactly or at pixels worked out from the camera's perspective. Each test gets a fresh window,
// renderer and world, and is skipped without a DISPLAY.
constexpr int W = 640, H = 360;
const Color SKY{0.3f, 0.6f, 0.9f, 1};
const Color ROAD{0.25f, 0.25f, 0.3f, 1};

// Compares red, green and blue as bytes and ignores alpha. The float is rounded first: 0.25 gives
// 63.75 + 0.5, cut to 64, so a tolerance of 3 accepts 61 to 67.
bool near(Color32 a, Color b, int tolerance = 3) {
    auto d = [&](unsigned char v, float f) { return std::abs(int(v) - int(f * 255 + 0.5f)); };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}

// Mean x of the road's pixels in one row, or -1 when there are none.
float roadCentre(const Png& p, int row) {
    return float(rowCentre(p, row, [](Color32 c) { return near(c, ROAD, 6); }));
}

class RenderWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
        WindowOptions o;
        o.title = "render test";
        o.settings = {W, H, false};
        o.vsync = false;
        std::string error;
        window = Window::create(o, &error);
        ASSERT_TRUE(window) << error;
        renderer = Renderer::create(window.get());
        dir = std::filesystem::temp_directory_path() /
              ("bendway-render-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The renderer was created on the window, so it goes first, while the window still exists.
        renderer.reset();
        window.reset();
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    // Sky behind a long grey road seen from 3 units above it.
    void buildRoadScene() {
        GameObject& camObj = world.createObject("Camera");
        camObj.transform().setPosition({0, 3, 0});
        camera = &camObj.addComponent<Camera>();
        camera->backgroundColor = SKY;
        camera->fieldOfView = 60;
        // Cut every 2 units along z: the bend moves vertices, not pixels.
        auto mesh = std::make_shared<Mesh>(MeshBuilder::plane({0, 0, 200}, {8, 420}, 1, 210));
        // Centred at z 200 and 420 long, the plane runs from z -10, behind the camera, to 410; 420
        // / 210 gives the cuts of 2 units.
        GameObject& road = world.createObject("Road");
        road.addComponent<MeshRenderer>(mesh, Material::make(ROAD, false));
    }

    Png shoot(const std::string& name, const UiDrawList& ui = {}) {
        std::string path = (dir / name).string();
        // The request must come before renderFrame(), which takes the picture.
        world.render().saveScreenshot(path);
        window->pumpEvents();
        renderer->renderFrame(world, ui);
        EXPECT_TRUE(renderer->lastScreenshotSaved());
        return readPng(path);
    }

    World world;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::filesystem::path dir;
    Camera* camera = nullptr;
};

TEST_F(RenderWindowTest, SkyAboveRoadBelow) {
    buildRoadScene();
    Png p = shoot("plain.png");
    ASSERT_EQ(p.width, W);
    ASSERT_EQ(p.height, H);
    EXPECT_TRUE(near(p.at(W / 2, 0), SKY));
    EXPECT_TRUE(near(p.at(W / 2, H - 1), ROAD));
    // The bottom edge of the view meets the ground 3 / tan 30 = 5.2 units ahead, where the view
    // reaches 5.33 units to each side. The road's 4 units end 240 pixels from the middle, at x 80
    // and 560, so the corner shows background.
    EXPECT_TRUE(near(p.at(0, H - 1), SKY)) << "the road is 8 units wide, not the whole view";
    EXPECT_EQ(renderer->stats().worldDraws, 1);
}

// Once uploaded, meshes and textures let go of their CPU copies (a texture
// marked to keep them keeps them), and later frames draw the same picture.
TEST_F(RenderWindowTest, UploadedMeshesAndTexturesLetGoOfTheirCopies) {
    buildRoadScene();
    auto mesh = std::make_shared<Mesh>(MeshBuilder::box({0, 0, 0}, Vec3(1)));
    auto painted = std::make_shared<Texture>(Image(2, 2, {200, 40, 40, 255}));
    auto kept = std::make_shared<Texture>(Image(4, 2, {40, 200, 40, 255}),
                                          TextureOptions{.keepPixels = true});
    GameObject& a = world.createObject("A");
    a.transform().setPosition({-1.5f, 2.5f, 8});
    a.addComponent<MeshRenderer>(mesh, Material::make({1, 1, 1, 1}, false, painted));
    GameObject& b = world.createObject("B");
    b.transform().setPosition({1.5f, 2.5f, 8});
    b.addComponent<MeshRenderer>(mesh, Material::make({1, 1, 1, 1}, false, kept));
    // Taken before the first frame, since the upload empties the positions.
    Vec3 lo = mesh->boundsMin(), hi = mesh->boundsMax();

    Png first = shoot("first.png");
    EXPECT_TRUE(mesh->data().positions.empty());
    EXPECT_EQ(mesh->boundsMin(), lo);
    EXPECT_EQ(mesh->boundsMax(), hi);
    EXPECT_TRUE(painted->image().pixels.empty());
    EXPECT_EQ(painted->width(), 2);
    EXPECT_EQ(painted->height(), 2);
    EXPECT_EQ(kept->image().pixels.size(), 8u);
    // The mesh and the painted texture have no CPU copy left, so this frame depends on what the
    // first one uploaded.
    Png second = shoot("second.png");
    ASSERT_EQ(first.width, W);
    EXPECT_TRUE(first.px == second.px);
    // The red box's front face: 1.5 left and 0.5 down at 7.5 ahead.
    Color32 box = first.at(W / 2 - 62, H / 2 + 20);
    EXPECT_TRUE(box.r > box.g + 60 && box.r > box.b + 60)
        << int(box.r) << " " << int(box.g) << " " << int(box.b);
}

// A coverage texture (one byte a texel, as the glyph atlases keep) draws as
// the RGBA picture of white ink with that alpha; a texture over shared pixels
// draws as their copy and lets go of them once uploaded.
TEST_F(RenderWindowTest, CoverageAndSharedTexturesDrawAsTheirRgbaPicture) {
    buildRoadScene();
    CoverageImage ink(5, 3);
    Image white(5, 3, {255, 255, 255, 0});
    // Both images get the same alpha from one assignment; the largest, 4 * 60 + 2 * 7 = 254, still
    // fits a byte. Rows of 5 one-byte texels are no multiple of 4, so an upload at OpenGL's
    // default row alignment would slant the picture.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) ink.at(x, y) = white.at(x, y).a = uint8_t(x * 60 + y * 7);
    Image paint(3, 2, {30, 160, 90, 255});
    paint.at(1, 0) = {220, 20, 20, 255};
    auto mesh = std::make_shared<Mesh>(MeshBuilder::box({0, 0, 0}, Vec3(1)));
    auto blended = Material::make({0.9f, 0.4f, 0.2f, 0.999f}, false);
    auto opaque = Material::make({1, 1, 1, 1});
    for (int i = 0; i < 2; ++i) {
        GameObject& g = world.createObject("Box");
        g.transform().setPosition({float(i) * 2 - 1, 2.5f, 7});
        g.transform().setEulerAngles({25, 35, 0});
        g.addComponent<MeshRenderer>(mesh, i ? blended : opaque);
    }
    blended->texture = std::make_shared<Texture>(white);
    opaque->texture = std::make_shared<Texture>(paint);
    Png rgba = shoot("rgba.png");

    auto shared = std::make_shared<const Image>(paint);
    blended->texture = std::make_shared<Texture>(ink);
    opaque->texture = std::make_shared<Texture>(shared);
    EXPECT_EQ(opaque->texture->width(), 3);
    Png other = shoot("other.png");
    ASSERT_EQ(rgba.width, W);
    EXPECT_TRUE(rgba.px == other.px);
    // The second box, 1 right and 0.5 down at 7 ahead, has its centre about 45 pixels right of and
    // 22 below the middle. On this row the road ends 32 pixels out, so without the box SKY would
    // show here.
    EXPECT_FALSE(near(rgba.at(W / 2 + 48, H / 2 + 24), SKY)) << "the blended box is in view";
    EXPECT_EQ(shared.use_count(), 1) << "the uploaded texture let go of the shared pixels";
    EXPECT_TRUE(blended->texture->coverage().values.empty());
}

// Untextured materials draw without sampling: the picture is the one a white
// texture gives, lit, unlit and blended, with textured draws between them.
TEST_F(RenderWindowTest, UntexturedMaterialsDrawAsOverAWhiteTexture) {
    buildRoadScene();
    auto mesh = std::make_shared<Mesh>(MeshBuilder::box({0, 0, 0}, Vec3(1)));
    std::vector<MaterialPtr> plain = {Material::make({0.8f, 0.5f, 0.3f, 1}),
                                      Material::make({0.3f, 0.6f, 0.9f, 1}, false),
                                      Material::make({0.9f, 0.9f, 0.2f, 0.5f})};
    auto painted = Material::make(
        {1, 1, 1, 1}, true, std::make_shared<Texture>(Image(2, 2, {200, 40, 40, 255})));
    // Even boxes take plain materials 0, 1 and 2, odd ones the painted one, so textured and
    // untextured alternate in creation order. They stand in two rows of three, each box 1 unit
    // deeper than the one before.
    for (int i = 0; i < 6; ++i) {
        GameObject& g = world.createObject("Box");
        g.transform().setPosition({float(i % 3) * 1.5f - 1.5f, 2.5f - float(i / 3), 8 + float(i)});
        g.transform().setEulerAngles({20, 30, 0});
        g.addComponent<MeshRenderer>(mesh, i % 2 ? painted : plain[size_t(i / 2)]);
    }
    Png without = shoot("without.png");
    auto white = std::make_shared<Texture>(Image(1, 1, {255, 255, 255, 255}));
    for (const MaterialPtr& m : plain) m->texture = white;
    Png with = shoot("with.png");
    ASSERT_EQ(without.width, W);
    EXPECT_TRUE(without.px == with.px);
    // This pixel falls on box 0, centred about 58 pixels left of and 19 below the middle. Box 2
    // would not do: its unlit colour equals SKY.
    EXPECT_FALSE(near(without.at(W / 2 - 62, H / 2 + 20), SKY)) << "the boxes are in view";
}

TEST_F(RenderWindowTest, BendShiftsTheRoadBeyondItsOffsetOnly) {
    buildRoadScene();
    // Rows of the road 150 units ahead (past the offset) and 6 units ahead (before it).
    int farRow = int(H / 2 + 3.0f / 150 / std::tan(30 * DEG2RAD) * H / 2);
    // Ground 3 below the camera at depth d appears 3 / (d * tan 30) * 180 rows under the middle:
    // row 186 for 150 units, row 335 for 6.
    int nearRow = int(H / 2 + 3.0f / 6 / std::tan(30 * DEG2RAD) * H / 2);
    Png straight = shoot("straight.png");
    auto& bend = camera->gameObject().addComponent<WorldBend>();
    bend.horizontalAmount = 1;
    bend.horizontalOffset = 10;
    Png right = shoot("right.png");
    bend.horizontalAmount = -1;
    Png left = shoot("left.png");

    float c0 = roadCentre(straight, farRow), cr = roadCentre(right, farRow),
          cl = roadCentre(left, farRow);
    // roadCentre() gives -1 for a row without road, which would make the differences below
    // meaningless.
    ASSERT_GT(c0, 0);
    ASSERT_GT(cr, 0);
    ASSERT_GT(cl, 0);
    EXPECT_NEAR(c0, W / 2.0f, 2);
    // 140 units past the offset: 0.0005 * 140^2 = 9.8 units sideways at depth 150.
    float expected = 9.8f / (150 * std::tan(30 * DEG2RAD) * float(W) / H) * W / 2;
    EXPECT_NEAR(cr - c0, expected, 3);
    EXPECT_NEAR(c0 - cl, expected, 3);
    // 6 units ahead lies before the offset of 10, so the bend must leave this row alone.
    EXPECT_NEAR(roadCentre(right, nearRow), roadCentre(straight, nearRow), 1);
}

TEST_F(RenderWindowTest, InterfaceDrawsOverTheWorldAndClips) {
    buildRoadScene();
    UiDrawList ui;
    auto quad = [&](float x0, float y0, float x1, float y1, Color32 c, ClipRect clip = {}) {
        // Corners run anticlockwise from the bottom left with y up; the picture's rows count down,
        // hence H minus y in the checks below.
        UiVertex v[4] = {{{x0, y0}, {0, 0}, c},
                         {{x1, y0}, {0, 0}, c},
                         {{x1, y1}, {0, 0}, c},
                         {{x0, y1}, {0, 0}, c}};
        ui.addQuad(nullptr, v, clip);
    };
    quad(0, 0, 100, 50, {255, 0, 0, 255});  // bottom left, y up
    // Half transparent over the sky.
    quad(W - 100, H - 50, W, H, {0, 0, 0, 128});
    // Clipped to its left half.
    quad(200, 100, 300, 150, {0, 255, 0, 255}, {200, 100, 50, 50});
    Png p = shoot("ui.png", ui);
    EXPECT_EQ(p.at(10, H - 10), (Color32{255, 0, 0, 255}));
    Color32 dimmed = p.at(W - 10, 10);
    // Black at alpha 128 leaves 127/255 of the sky's blue: 229.5 * 127 / 255 = 114.3.
    EXPECT_NEAR(dimmed.b, 0.9 * 255 * (127 / 255.0), 3);
    EXPECT_EQ(p.at(210, H - 110), (Color32{0, 255, 0, 255}));
    // x 290 lies inside the quad but past the clip, which ends at 200 + 50 = 250.
    EXPECT_FALSE(p.at(290, H - 110) == (Color32{0, 255, 0, 255}));
    // The first two quads have the same clip and make one draw; the third, with its own clip,
    // makes the other.
    EXPECT_EQ(renderer->stats().uiDraws, 2) << "same texture and clip share a draw";
}

TEST_F(RenderWindowTest, TextLabelPutsInkWhereItStands) {
    buildRoadScene();
    GameObject& label = world.createObject("Label");
    // At the camera's own height the label sits on the horizon, so its ink is looked for around
    // the middle row.
    label.transform().setPosition({0, 3, 10});
    auto& text = label.addComponent<TextMesh>();
    text.setText("WWW");
    text.setFontSize(32);
    text.setCharacterSize(1);
    text.color = {1, 1, 0, 1};
    Png p = shoot("label.png");
    int yellow = 0;
    for (int y = H / 2 - 40; y < H / 2 + 40; ++y)
        for (int x = W / 2 - 120; x < W / 2 + 120; ++x)
            if (near(p.at(x, y), {1, 1, 0, 1}, 10)) ++yellow;
    EXPECT_GT(yellow, 200);
    // The tolerance is 60 here, not 10, so that paler yellow would be caught too.
    EXPECT_FALSE(near(p.at(W / 2, 20), {1, 1, 0, 1}, 60)) << "nothing above the label";
}

}  // namespace
