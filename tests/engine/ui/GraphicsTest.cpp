/*
 * Checks the vertices that UI graphics hand to the renderer: gradient colours, partial image
 * fills, text lines, outline copies, and the draw commands built from them. The tests put
 * components on objects in the fixture's world, run the layout where rectangles matter, and then
 * read mesh() or buildDrawList(). Rows feeds a gradient known heights, while measure() turns a
 * triangle list into bounds and area, so shapes can be compared without fixing the order of their
 * vertices. Several tests change a property after the mesh was read and expect the next mesh() to
 * show it.
 */
#include <algorithm>
#include <cmath>

#include "engine/render/UiDrawList.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

// Three rows of vertices at the given heights, for gradient checks.
class Rows : public Graphic {
  public:
    // A plain field, so writing it notifies nothing; the test fills it before the first mesh()
    // call.
    std::vector<float> heights;

  protected:
    // Ignores the rectangle. The colour 9,9,9,9 appears in no expected row, so a vertex the
    // gradient missed would fail the comparison.
    void populateMesh(std::vector<UiVertex>& out, const Rect&) override {
        for (float y : heights)
            for (int i = 0; i < 3; ++i) out.push_back({{float(i), y}, {0, 0}, {9, 9, 9, 9}});
    }
};

struct Box {
    // The bounds start inverted, so the first vertex replaces both; an empty list leaves them
    // inverted, with area 0.
    Vec2 min{1e9f}, max{-1e9f};
    float area = 0;
};

// Expects a plain triangle list, three vertices per triangle with no index buffer.
Box measure(const std::vector<UiVertex>& tris) {
    Box b;
    // Writing i + 2 < size rather than i < size - 2 keeps the unsigned arithmetic from wrapping on
    // an empty list.
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vec2 a = tris[i].position, c = tris[i + 1].position, d = tris[i + 2].position;
        // Half the absolute cross product of two edges, so winding does not matter. Overlapping
        // triangles count twice: a 200 x 100 quad cut in two gives 10000 + 10000, and any overlap
        // would push the sum above 20000.
        b.area += std::abs((c.x - a.x) * (d.y - a.y) - (d.x - a.x) * (c.y - a.y)) * 0.5f;
    }
    for (auto& v : tris) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

struct GraphicsTest : UiFixture {};

}  // namespace

TEST_F(GraphicsTest, GradientBlendsByHeightAndTruncates) {
    struct Case {
        Color32 top, bottom;
        std::vector<float> heights;
        std::vector<Color32> expected;  // one per row
    };
    // The blend runs from the lowest to the highest vertex, not over the rectangle. In the third
    // case the middle row lies at 25 of 100, so red is 255 * 0.25 = 63.75, cut to 63, and alpha is
    // 255 * 0.75 = 191.25, cut to 191.
    const Case cases[] = {
        {{192, 0, 0, 255},
         {64, 0, 0, 255},
         {0, 50, 100},
         {{64, 0, 0, 255}, {128, 0, 0, 255}, {192, 0, 0, 255}}},
        // Defaults white over black; 127.5 truncates to 127.
        {{255, 255, 255, 255},
         {0, 0, 0, 255},
         {0, 50, 100},
         {{0, 0, 0, 255}, {127, 127, 127, 255}, {255, 255, 255, 255}}},
        {{255, 255, 255, 0},
         {0, 0, 0, 255},
         {0, 25, 100},
         {{0, 0, 0, 255}, {63, 63, 63, 191}, {255, 255, 255, 0}}},
        // No height: the top colour everywhere.
        {{10, 20, 30, 40},
         {200, 200, 200, 200},
         {7, 7, 7},
         {{10, 20, 30, 40}, {10, 20, 30, 40}, {10, 20, 30, 40}}},
    };
    for (const Case& c : cases) {
        auto& g = world.createObject("Rows").addComponent<Rows>();
        g.heights = c.heights;
        auto& grad = g.gameObject().addComponent<Gradient>();
        // Setters are skipped for white and black, so the second case passes only if a new
        // Gradient already holds those colours.
        if (c.top != Color32{255, 255, 255, 255}) grad.setTopColor(c.top);
        if (c.bottom != Color32{0, 0, 0, 255}) grad.setBottomColor(c.bottom);
        const auto& mesh = g.mesh();
        // Stops the test here on a wrong count, because the loop below indexes expected by i / 3.
        ASSERT_EQ(mesh.size(), c.heights.size() * 3);
        for (size_t i = 0; i < mesh.size(); ++i) {
            Color32 e = c.expected[i / 3], a = mesh[i].color;
            EXPECT_EQ(a, e) << "row " << i / 3 << ": " << int(a.r) << "," << int(a.g) << ","
                            << int(a.b) << "," << int(a.a);
        }
    }
}

TEST_F(GraphicsTest, GradientOnALabelFollowsItsSwitch) {
    auto& label = element("Label", {0, 0}, {300, 60}).gameObject().addComponent<Text>();
    label.setText("Ready");
    label.setFontSize(40);
    // Green without red, so any red found in the mesh must come from the gradient.
    label.setColor({0, 1, 0, 1});
    auto& grad = label.gameObject().addComponent<Gradient>();
    grad.setTopColor({192, 0, 0, 255});
    grad.setBottomColor({64, 0, 0, 255});
    world.ui().layout();
    const auto& mesh = label.mesh();
    ASSERT_FALSE(mesh.empty());
    float top = -1e9f;
    // The highest vertex is taken from the mesh itself, which makes the exact float comparison
    // below sound: at least one vertex equals it.
    for (auto& v : mesh) top = std::max(top, v.position.y);
    for (auto& v : mesh) {
        EXPECT_GE(v.color.r, 64);
        EXPECT_LE(v.color.r, 192);
        if (v.position.y == top) {
            EXPECT_EQ(v.color, (Color32{192, 0, 0, 255}));
        }
    }
    // The mesh was already read with the gradient on, so this also checks that the switch reaches
    // a mesh built earlier. The label's own colour must return.
    grad.setEnabled(false);
    for (auto& v : label.mesh()) EXPECT_EQ(v.color, (Color32{0, 255, 0, 255}));
}

TEST_F(GraphicsTest, ImageFillCoversTheExpectedPart) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Vec2 min, max;
        float area;
    };
    // The image is 200 x 100 with its bottom-left at the origin.
    const Case cases[] = {
        {FillMethod::None, 0, 0.3f, {0, 0}, {200, 100}, 20000},
        {FillMethod::Horizontal, 0, 0.5f, {0, 0}, {100, 100}, 10000},
        {FillMethod::Horizontal, 1, 0.25f, {150, 0}, {200, 100}, 5000},
        {FillMethod::Vertical, 0, 0.3f, {0, 0}, {200, 30}, 6000},
        {FillMethod::Vertical, 1, 0.5f, {0, 50}, {200, 100}, 10000},
        {FillMethod::Radial360, 2, 0.25f, {100, 50}, {200, 100}, 5000},
        {FillMethod::Radial360, 2, 0.125f, {100, 50}, {200, 100}, 2500},
        {FillMethod::Radial360, 0, 0.5f, {0, 0}, {100, 100}, 10000},
        {FillMethod::Radial360, 1, 1.0f, {0, 0}, {200, 100}, 20000},
    };
    // One image serves all the cases after a single layout, so each set of fill values must
    // replace the mesh of the case before.
    auto& image = element("Bar", {0, 0}, {200, 100}).gameObject().addComponent<UiImage>();
    world.ui().layout();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.method) << " origin " << c.origin << " " << c.amount);
        image.setFillMethod(c.method);
        image.setFillOrigin(c.origin);
        image.setFillAmount(c.amount);
        Box b = measure(image.mesh());
        EXPECT_NEAR(b.min.x, c.min.x, 1e-3f);
        EXPECT_NEAR(b.min.y, c.min.y, 1e-3f);
        EXPECT_NEAR(b.max.x, c.max.x, 1e-3f);
        EXPECT_NEAR(b.max.y, c.max.y, 1e-3f);
        EXPECT_NEAR(b.area, c.area, 0.5f);
    }
    // A half fill must cut the texture at u = 0.5 rather than squeeze the whole picture into the
    // filled part.
    image.setFillMethod(FillMethod::Horizontal);
    image.setFillOrigin(0);
    image.setFillAmount(0.5f);
    float maxU = 0;
    for (auto& v : image.mesh()) maxU = std::max(maxU, v.uv.x);
    EXPECT_FLOAT_EQ(maxU, 0.5f);
    // Nothing filled means no vertices at all, not triangles of zero area.
    image.setFillAmount(0);
    EXPECT_TRUE(image.mesh().empty());
}

TEST_F(GraphicsTest, TextBreaksLinesAndAligns) {
    auto& rt = element("Label", {0, 0}, {200, 200});
    auto& text = rt.gameObject().addComponent<Text>();
    text.setFontSize(20);
    text.setText("Lap\nTime");
    world.ui().layout();
    Box two = measure(text.mesh());
    EXPECT_EQ(text.lineCount(), 2);
    // Two lines span more than one line height, so the newline really moved the second line down.
    EXPECT_GT(two.max.y - two.min.y, text.lineHeight());
    EXPECT_NEAR(two.max.y, 200, text.lineHeight());  // upper left: at the top

    text.setText("one two three four five six");
    // The comma operator asks for the mesh first, so the count is read after the new text has been
    // built into lines.
    EXPECT_EQ((text.mesh(), text.lineCount()), 1);
    text.setWordWrap(true);
    // The new width takes effect through the layout below; the rectangle stays 90 x 200 for the
    // rest of the test.
    rt.setSizeDelta({90, 200});
    world.ui().layout();
    Box wrapped = measure(text.mesh());
    EXPECT_GE(text.lineCount(), 3);
    EXPECT_LE(wrapped.max.x, 90);

    text.setWordWrap(false);
    text.setText("Go");
    text.setAlignment(TextAnchor::LowerRight);
    Box right = measure(text.mesh());
    // The right edge of the glyphs must fall between 80 and 90, close to the side but not past it.
    EXPECT_LE(right.max.x, 90);
    EXPECT_GT(right.max.x, 80);
    EXPECT_LT(right.min.y, 10);
    text.setAlignment(TextAnchor::MiddleCenter);
    Box mid = measure(text.mesh());
    // The centre of the 90 x 200 rectangle is (45, 100). The vertical tolerance is half a line
    // because glyphs need not fill their line evenly.
    EXPECT_NEAR((mid.min.x + mid.max.x) * 0.5f, 45, 2);
    EXPECT_NEAR((mid.min.y + mid.max.y) * 0.5f, 100, text.lineHeight() * 0.5f);
}

TEST_F(GraphicsTest, OutlineDrawsFourShiftedCopiesBehind) {
    auto& image = element("Box", {0, 0}, {10, 10}).gameObject().addComponent<UiImage>();
    image.setColor({1, 1, 1, 0.5f});
    auto& outline = image.gameObject().addComponent<Outline>();
    outline.setEffectColor({0, 0, 0, 1});
    outline.setEffectDistance({2, -2});
    world.ui().layout();
    const auto& mesh = image.mesh();
    // Four copies and the image itself, six vertices apiece: 5 * 6 = 30.
    ASSERT_EQ(mesh.size(), 30u);
    const Vec2 shifts[] = {{2, -2}, {2, 2}, {-2, -2}, {-2, 2}};
    for (int copy = 0; copy < 4; ++copy) {
        Box b = measure({mesh.begin() + copy * 6, mesh.begin() + copy * 6 + 6});
        // The image's own lower left corner is (0, 0), so the minimum of a copy is its shift.
        EXPECT_EQ(b.min, shifts[copy]);
        // The copy takes the image's alpha too: 1 * 0.5 * 255 = 127.5, stored as 128. Unlike the
        // gradient, this conversion rounds.
        EXPECT_EQ(mesh[size_t(copy) * 6].color, (Color32{0, 0, 0, 128}));
    }
    EXPECT_EQ(mesh.back().color, (Color32{255, 255, 255, 128}));  // the graphic, last
}

TEST_F(GraphicsTest, DrawListBatchesByTextureInHierarchyOrder) {
    auto a = std::make_shared<Texture>(Image(4, 4)), b = std::make_shared<Texture>(Image(4, 4));
    // The two neighbours sharing a texture merge; the last one must not join them across b, or it
    // would be drawn in the wrong order.
    const TexturePtr order[] = {a, a, b, a};
    std::vector<RawImage*> images;
    for (auto& t : order) {
        auto& img = element("Img", {0, 0}, {10, 10}).gameObject().addComponent<RawImage>();
        img.setTexture(t);
        images.push_back(&img);
    }
    // Last in the hierarchy and with a different texture from its neighbour, so it would add a
    // fifth command if it were drawn.
    auto& hidden = element("Hidden", {0, 0}, {10, 10}).gameObject().addComponent<RawImage>();
    hidden.setTexture(b);
    hidden.setEnabled(false);
    // A canvas with a lower order draws first, whenever it was made.
    auto& under = world.createObject("Under").addComponent<Canvas>();
    under.setSortOrder(-5);
    // Keeps the default anchors, pivot and size. The expected first vertex, (462, 334), is the
    // screen centre (512, 384) less half of 100 x 100.
    auto& uRt = world.createObject("Plain", &under.transform()).addComponent<RectTransform>();
    uRt.gameObject().addComponent<UiImage>();

    UiDrawList list;
    world.ui().buildDrawList(list);
    ASSERT_EQ(list.commands.size(), 4u);
    EXPECT_EQ(list.commands[0].texture, nullptr);
    const Texture* expected[] = {a.get(), b.get(), a.get()};
    // Six indices per quad, so the merged pair has 12.
    const uint32_t counts[] = {12, 6, 6};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.commands[size_t(i) + 1].texture, expected[i]);
        EXPECT_EQ(list.commands[size_t(i) + 1].indexCount, counts[i]);
    }
    // Vertices land in screen pixels: the plain image is centred on the 1024 x 768 screen.
    EXPECT_EQ(list.vertices[0].position, Vec2(462, 334));
}
