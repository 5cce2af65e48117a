/*
 * Checks how rectangles are placed on the screen and found again by the pointer. The tests change
 * anchors, pivots, sizes, parents or switches, call layout(), and compare the results: transform
 * positions are screen pixels, while rect() sizes are canvas units, so the two differ by the
 * canvas scale. Other tests cover moves made through the transform, hit tests without a layout
 * call beforehand, and version counters that tell which elements a layout really touched.
 */
#include <algorithm>
#include <array>
#include <functional>

#include "engine/ui/UiImage.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

// The tolerance absorbs rounding from the canvas scale, as in 1365.333 for 1280 / 0.9375.
void expectVec(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

struct LayoutTest : UiFixture {};

}  // namespace

TEST_F(LayoutTest, AnchorsPivotAndScaleAtTwoScreenSizes) {
    auto& full = element("Full", {0, 0}, {0, 0});
    full.stretch();
    auto& corner = element("TopRight", {0, 0}, {100, 50});
    corner.setAnchors({1, 1}, {1, 1});
    corner.setPivot({1, 1});
    corner.setAnchoredPosition({-10, -20});
    auto& centred = element("Centred", {60, 40}, {80, 40});
    centred.setPivot({0.5f, 0.5f});
    // Stretched over its parent, so its size is the parent's plus the delta: 100 - 10 by 50 - 10
    // gives 90 x 40 at either screen size.
    auto& inset = element("Inset", {0, 0}, {-10, -10}, &corner);
    inset.setAnchors({0, 0}, {1, 1});
    inset.setPivot({0.5f, 0.5f});

    struct Case {
        int width, height;
        float scale;
        Vec2 fullSize, cornerPos, centredPos, insetPos;
    };
    // Positions are pivots in screen pixels; sizes are canvas units.
    const Case cases[] = {
        {1024, 768, 1.0f, {1024, 768}, {1014, 748}, {60, 40}, {964, 723}},
        {1280,
         720,
         0.9375f,
         {1365.333f, 768},
         {1270.625f, 701.25f},
         {56.25f, 37.5f},
         {1223.75f, 677.8125f}},
    };
    // The same elements go through both sizes, so the second round also shows that a new screen
    // size reaches elements already laid out.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        world.ui().setScreenSize(c.width, c.height);
        world.ui().layout();
        EXPECT_FLOAT_EQ(world.ui().scaleFactor(), c.scale);
        expectVec(full.rect().size(), c.fullSize);
        // Corner 0 is the bottom left and corner 2 the top right, in pixels; together they show
        // that the stretched element covers the screen exactly.
        auto fc = full.worldCorners();
        expectVec(Vec2(fc[0]), {0, 0});
        expectVec(Vec2(fc[2]), {float(c.width), float(c.height)});
        expectVec(Vec2(corner.transform().position()), c.cornerPos);
        // The size stays in canvas units at both scales; the scale shows up in the transform
        // instead.
        expectVec(corner.rect().size(), {100, 50});
        EXPECT_FLOAT_EQ(corner.transform().lossyScale().x, c.scale);
        expectVec(Vec2(centred.transform().position()), c.centredPos);
        expectVec(Vec2(inset.transform().position()), c.insetPos);
        expectVec(inset.rect().size(), {90, 40});
    }
}

TEST_F(LayoutTest, MovesThroughTheTransformBecomeTheAnchoredPosition) {
    auto& rt = element("Label", {100, 100}, {50, 20});
    world.ui().layout();
    // The anchored position is read back before any layout runs, and the layout after it must keep
    // the move rather than restore the old place.
    rt.transform().translate({0, 5, 0});
    expectVec(rt.anchoredPosition(), {100, 105});
    world.ui().layout();
    expectVec(Vec2(rt.transform().position()), {100, 105});
    // And the other way: a new anchored position moves the object at once.
    rt.setAnchoredPosition({200, 10});
    expectVec(Vec2(rt.transform().position()), {200, 10});
}

TEST_F(LayoutTest, ContainsScreenPointIncludesLeftAndBottomEdgesOnly) {
    auto& rt = element("Box", {100, 100}, {50, 20});
    world.ui().setScreenSize(2048, 1536);  // scale 2: the box covers 200..300 x 200..240
    world.ui().layout();
    // The ranges are half open, so two boxes that meet at x = 300 do not both claim a pointer on
    // that line. Scaled by 2, the right edge is 100 * 2 + 50 * 2 = 300 and the top is 100 * 2 + 20
    // * 2 = 240.
    const std::pair<Vec2, bool> cases[] = {{{200, 200}, true},
                                           {{299.9f, 239.9f}, true},
                                           {{300, 220}, false},
                                           {{250, 240}, false},
                                           {{199.9f, 220}, false}};
    for (auto [p, inside] : cases)
        EXPECT_EQ(rt.containsScreenPoint(p), inside) << p.x << "," << p.y;
}

// There is no layout() call here, so raycast must itself work from current rectangles, orders and
// switches.
TEST_F(LayoutTest, RaycastFindsTheTopmostTarget) {
    auto& back = element("Back", {0, 0}, {200, 200}).gameObject().addComponent<UiImage>();
    auto& front = element("Front", {50, 50}, {100, 100}).gameObject().addComponent<UiImage>();
    auto& other = world.createObject("Over").addComponent<Canvas>();
    auto& overRt =
        world.createObject("OverImage", &other.transform()).addComponent<RectTransform>();
    overRt.setAnchors({0, 0}, {0, 0});
    overRt.setPivot({0, 0});
    overRt.setSizeDelta({60, 60});
    auto& over = overRt.gameObject().addComponent<UiImage>();
    // Below the fixture's canvas at first, so its image at (55, 55) loses to Front although it was
    // created later.
    other.setSortOrder(-1);

    EXPECT_EQ(world.ui().raycast({55, 55}), &front);
    EXPECT_EQ(world.ui().raycast({10, 10}), &back);
    EXPECT_EQ(world.ui().raycast({300, 300}), nullptr);
    // Raising the order puts the same image on top. From here the hits at one point are peeled off
    // one by one.
    other.setSortOrder(1);
    EXPECT_EQ(world.ui().raycast({55, 55}), &over);
    // An image that is no raycast target lets the pointer through to what lies beneath, although
    // it is still enabled.
    over.raycastTarget = false;
    EXPECT_EQ(world.ui().raycast({55, 55}), &front);
    front.setEnabled(false);
    EXPECT_EQ(world.ui().raycast({55, 55}), &back);
    // Turning off the object, not just the component, takes its image out as well. Over is still
    // there but is no target, so nothing is left to hit.
    back.gameObject().setActive(false);
    EXPECT_EQ(world.ui().raycast({55, 55}), nullptr);
}

TEST_F(LayoutTest, AChangedElementIsLaidOutAgainAndTheOthersAreLeftAsTheyWere) {
    auto& panel = element("Panel", {10, 10}, {100, 100});
    // Full anchors and a zero delta make this exactly as large as the panel, so it needs a new
    // layout whenever the panel changes.
    auto& fill = element("Fill", {0, 0}, {0, 0}, &panel);
    fill.setAnchors({0, 0}, {1, 1});
    auto& other = element("Other", {300, 300}, {40, 40});
    world.ui().layout();

    struct Case {
        const char* change;
        std::function<void()> apply;
        Vec2 panelPosition, panelSize, otherPosition;
        bool panelResized, panelMoved, otherMoved;
    };
    // The rows build on one another: each starts from the state the row before left. Anchoring on
    // the centre adds half the screen, 300 + 512 = 812 and 300 + 384 = 684, and the bottom middle
    // adds 512 to the panel's 10. The panel grows from its bottom-left pivot, so its position
    // stays.
    const Case cases[] = {
        {"panel grows", [&] { panel.setSizeDelta({200, 50}); }, {10, 10}, {200, 50}, {300, 300},
         true, false, false},
        {"other anchors on the centre", [&] { other.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f}); },
         {10, 10}, {200, 50}, {812, 684}, false, false, true},
        {"panel anchors on the bottom middle", [&] { panel.setAnchors({0.5f, 0}, {0.5f, 0}); },
         {522, 10}, {200, 50}, {812, 684}, false, true, false},
        {"nothing", [] {}, {522, 10}, {200, 50}, {812, 684}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Versions are taken before the change, because a setter may already move the object ahead
        // of the layout.
        unsigned panelMoves = panel.transform().version(), otherMoves = other.transform().version();
        unsigned panelSize = panel.sizeVersion(), otherSize = other.sizeVersion();
        c.apply();
        world.ui().layout();
        expectVec(Vec2(panel.transform().position()), c.panelPosition);
        expectVec(panel.rect().size(), c.panelSize);
        expectVec(Vec2(other.transform().position()), c.otherPosition);
        // Compares for difference only, since one change may raise a version more than once.
        EXPECT_EQ(panel.sizeVersion() != panelSize, c.panelResized);
        EXPECT_EQ(panel.transform().version() != panelMoves, c.panelMoved);
        EXPECT_EQ(other.transform().version() != otherMoves, c.otherMoved);
        // With point anchors the size depends on the delta alone, so moving the anchors must not
        // count as a resize.
        EXPECT_EQ(other.sizeVersion(), otherSize);
        // The fill follows the panel wherever it went.
        auto corners = fill.worldCorners(), panelCorners = panel.worldCorners();
        for (size_t i = 0; i < 4; ++i) expectVec(Vec2(corners[i]), Vec2(panelCorners[i]));
    }
}

TEST_F(LayoutTest, ElementsThatComeGoOrMoveBetweenParentsAreLaidOutAtTheNextLayout) {
    auto& left = element("Left", {0, 0}, {100, 100});
    auto& right = element("Right", {500, 0}, {300, 200});
    auto& image = element("Image", {0, 0}, {0, 0}, &left);
    image.setAnchors({0, 0}, {1, 1});
    auto& graphic = image.gameObject().addComponent<UiImage>();
    world.ui().layout();
    // Asks for the list anew on each call, so it reflects the latest layout.
    auto drawn = [&] {
        auto g = world.ui().drawnGraphics();
        return std::find(g.begin(), g.end(), &graphic) != g.end();
    };
    EXPECT_TRUE(drawn());
    expectVec(image.rect().size(), {100, 100});

    // Stretched over the new parent, the image must take its 300 x 200 size and its corner at
    // (500, 0), with nothing kept from the old one.
    image.transform().setParent(&right.transform(), false);
    world.ui().layout();
    expectVec(image.rect().size(), {300, 200});
    expectVec(Vec2(image.transform().position()), {500, 0});

    graphic.setEnabled(false);
    world.ui().layout();
    EXPECT_FALSE(drawn());
    // The graphic is switched back on before its parent goes inactive, so the parent alone is what
    // hides it.
    graphic.setEnabled(true);
    right.gameObject().setActive(false);
    world.ui().layout();
    EXPECT_FALSE(drawn());
    // Resized while hidden: laid out when shown again.
    right.setSizeDelta({50, 60});
    // This layout runs while the branch is inactive and must not lose the pending resize.
    world.ui().layout();
    right.gameObject().setActive(true);
    world.ui().layout();
    EXPECT_TRUE(drawn());
    expectVec(image.rect().size(), {50, 60});

    // Added under a parent that has already been laid out: 500 + 20 = 520.
    auto& late = element("Late", {20, 30}, {10, 10}, &right);
    world.ui().layout();
    expectVec(Vec2(late.transform().position()), {520, 30});
}
