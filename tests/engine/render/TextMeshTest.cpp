/*
 * Checks that text becomes quads of the right number, size and place, and that labels sharing a
 * glyph atlas reach the renderer as one draw. The fixture gives each test a fresh world holding
 * one label. The first three tests set properties on that label and read geometry(), which has to
 * reflect the latest settings at each call. The last one builds a whole frame through a camera and
 * reads the merged vertices and indices.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderScene.h"
#include "engine/render/TextMesh.h"

using namespace engine;

namespace {

struct Labels : ::testing::Test {
    World world;
    // Initialised from world, so it must stay declared after it.
    TextMesh& label = world.createObject("Label").addComponent<TextMesh>();
};

TEST_F(Labels, FourVerticesPerInkedGlyph) {
    // Spaces and line breaks give no quad: "AB C" expects 3 quads, so 12 vertices and 18 indices.
    struct Case {
        const char* text;
        size_t quads;
    } cases[] = {{"A", 1}, {"AB C", 3}, {"12\n34", 4}, {"   ", 0}, {"", 0}};
    for (auto c : cases) {
        label.setText(c.text);
        const auto& g = label.geometry();
        EXPECT_EQ(g.vertices.size(), 4 * c.quads) << c.text;
        EXPECT_EQ(g.indices.size(), 6 * c.quads) << c.text;
    }
}

TEST_F(Labels, AnchorPlacesTheBlockAroundTheOrigin) {
    label.setText("Rank 3");
    label.setFontSize(20);
    label.setCharacterSize(0.5f);
    GlyphAtlas& atlas = GlyphAtlas::get(FontStyle::Bold, 20);
    // Atlas measures become world units at 0.1 times the character size, so the 0.5 set above
    // gives the factor 0.05.
    float w = atlas.lineWidth(U"Rank 3") * 0.05f, h = float(atlas.font().lineHeight()) * 0.05f;
    // The anchor names the point of the block that lies on the origin. Upper puts the top edge at
    // y = 0, so min.y is -h; Right puts the right edge at x = 0, so min.x is -w.
    struct Case {
        TextAnchor anchor;
        Vec2 min;
    } cases[] = {{TextAnchor::UpperLeft, {0, -h}},
                 {TextAnchor::UpperCenter, {-w / 2, -h}},
                 {TextAnchor::UpperRight, {-w, -h}},
                 {TextAnchor::MiddleLeft, {0, -h / 2}},
                 {TextAnchor::MiddleCenter, {-w / 2, -h / 2}},
                 {TextAnchor::MiddleRight, {-w, -h / 2}},
                 {TextAnchor::LowerLeft, {0, 0}},
                 {TextAnchor::LowerCenter, {-w / 2, 0}},
                 {TextAnchor::LowerRight, {-w, 0}}};
    for (auto c : cases) {
        label.setAnchor(c.anchor);
        const auto& g = label.geometry();
        EXPECT_NEAR(g.min.x, c.min.x, 1e-4f) << int(c.anchor);
        EXPECT_NEAR(g.min.y, c.min.y, 1e-4f) << int(c.anchor);
        EXPECT_NEAR(g.max.x - g.min.x, w, 1e-4f);
        EXPECT_NEAR(g.max.y - g.min.y, h, 1e-4f);
        // The ink sits inside the block (a glyph may overhang its advance a little).
        for (const DynamicVertex& v : g.vertices) {
            EXPECT_GE(v.position.x, g.min.x - 0.2f);
            EXPECT_LE(v.position.x, g.max.x + 0.2f);
            EXPECT_GE(v.position.y, g.min.y - 1e-4f);
            EXPECT_LE(v.position.y, g.max.y + 1e-4f);
            EXPECT_EQ(v.position.z, 0);
        }
    }
}

TEST_F(Labels, SizeScalesWithCharacterSizeAndLinesStackDown) {
    label.setText("Go");
    label.setAnchor(TextAnchor::UpperLeft);
    float w1 = label.geometry().max.x;
    label.setCharacterSize(2);
    EXPECT_NEAR(label.geometry().max.x, 2 * w1, 1e-4f);
    label.setText("Go\nGo");
    // Two lines, times character size 2, times the 0.1 unit scale. The top stays at 0 under
    // UpperLeft, so the added line only pushes min.y down.
    EXPECT_NEAR(label.geometry().min.y, -2 * 2 * 0.1f * float(label.atlas().font().lineHeight()),
                1e-4f);
}

TEST_F(Labels, LabelsSharingAnAtlasDrawTogetherInTheirColours) {
    label.setText("One");
    label.color = {1, 0, 0, 1};
    label.transform().setPosition({0, 0, 10});
    auto& second = world.createObject("Second").addComponent<TextMesh>();
    second.setText("Two");
    second.color = {0, 1, 0, 1};
    second.transform().setPosition({2, 0, 20});
    auto& hidden = world.createObject("Hidden").addComponent<TextMesh>();
    hidden.setText("Three");
    hidden.gameObject().setActive(false);
    world.createObject("Camera").addComponent<Camera>();
    RenderFrame frame;
    world.render().buildFrame(frame, 640, 480);
    const CameraPass& pass = frame.passes.at(0);
    ASSERT_EQ(pass.draws.size(), 1u);
    // "One" and "Two" have 3 inked glyphs each, at 6 indices a glyph; the inactive label adds
    // nothing.
    EXPECT_EQ(pass.draws[0].count, 6u * 6u);
    // Farthest first, placed by its transform.
    const DynamicVertex& first = frame.vertices[frame.indices[0]];
    EXPECT_EQ(first.color, (Color32{0, 255, 0, 255}));
    EXPECT_FLOAT_EQ(first.position.z, 20);
    EXPECT_EQ(pass.draws[0].material->texture, label.atlas().texture());
}

}  // namespace
