/*
 * Checks the pictures and furniture meshes that the art functions hand out: sizes, opacity,
 * telltale pixels, clearance over the road, and that the members of a set can be told apart. For
 * the last, a test gathers pointers to the returned images and passes them to expectAllDistinct,
 * which measures pairs with meanDifference, so its limits are mean steps on the 0 to 255 channel
 * scale. The pointers need images that outlive the call that returned them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/content/MeshBuilder.h"
#include "game/content/art/Flags.h"
#include "game/content/art/HelpPictures.h"
#include "game/content/art/Icons.h"
#include "game/content/art/Paints.h"
#include "game/content/art/TrackFurniture.h"

using namespace bendway::art;
using engine::Image;
using engine::MeshBuilder;

namespace {

// The result is the mean step per colour channel, alpha left out: a change of 30 in red alone over
// a tenth of the pixels gives 30 / 3 / 10 = 1. The loop runs over a's pixels, so b must have at
// least as many.
float meanDifference(const Image& a, const Image& b) {
    float sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        sum += std::abs(a.pixels[i].r - b.pixels[i].r) + std::abs(a.pixels[i].g - b.pixels[i].g) +
               std::abs(a.pixels[i].b - b.pixels[i].b);
    return sum / (3.0f * a.pixels.size());
}

// Compares each pair once, so seven icons make 21 comparisons; a failure names the two by their
// places in the list and the rest still run.
void expectAllDistinct(const std::vector<const Image*>& images, float minDifference) {
    for (size_t i = 0; i < images.size(); ++i)
        for (size_t j = i + 1; j < images.size(); ++j)
            EXPECT_GT(meanDifference(*images[i], *images[j]), minDifference) << i << " vs " << j;
}

TEST(FlagArt, SixteenDistinctOpaqueFlags) {
    std::vector<const Image*> flags;
    for (int i = 0; i < FLAG_COUNT; ++i) {
        const Image& f = flag(i);
        EXPECT_EQ(f.width, FLAG_WIDTH);
        EXPECT_EQ(f.height, FLAG_HEIGHT);
        for (engine::Color32 p : f.pixels) ASSERT_EQ(p.a, 255) << flagCountry(i);
        flags.push_back(&f);
    }
    // Italy and Mexico share their bands; the emblem still sets them apart.
    expectAllDistinct(flags, 2.0f);
    // The addresses are compared, not the pixels: an index past the end wraps round to the very
    // same picture.
    EXPECT_EQ(&flag(FLAG_COUNT + 3), &flag(3));
}

TEST(FlagArt, BandsWhereTheyBelong) {
    // Rows count downwards, so Poland's white is read at row 5 and its red at row 35. Green tells
    // white from red, since both are high in the red channel.
    auto px = [](int f, int x, int y) { return flag(f).at(x, y); };
    EXPECT_GT(px(0, 5, 20).b, 150);    // France: blue hoist
    EXPECT_GT(px(0, 60, 20).r, 200);   // red fly
    EXPECT_LT(px(1, 32, 3).r, 40);     // Germany: black top
    EXPECT_GT(px(3, 32, 20).r, 150);   // Japan: red disc in the middle
    EXPECT_GT(px(3, 2, 2).g, 240);     // on white
    EXPECT_GT(px(10, 32, 35).r, 200);  // Poland: red bottom
    EXPECT_GT(px(10, 32, 5).g, 240);   // white top
}

TEST(PaintArt, PaintSetsLineUpAndDiffer) {
    auto paints = playerPaintSet();
    auto handles = handlePaintSet();
    // The police paint takes the one extra place, at the end.
    ASSERT_EQ(paints.size(), size_t(PLAYER_PAINT_COUNT + 1));
    ASSERT_EQ(handles.size(), paints.size());
    EXPECT_EQ(paints.back(), &policePaint());
    expectAllDistinct(paints, 8.0f);
    std::vector<const Image*> rivals, targets;
    for (int i = 0; i < RIVAL_PAINT_COUNT; ++i) rivals.push_back(&rivalPaint(i));
    expectAllDistinct(rivals, 3.0f);
    for (int n = 1; n <= TARGET_COLOR_COUNT; ++n) targets.push_back(&targetPaint(n));
    expectAllDistinct(targets, 30.0f);
    expectAllDistinct({&handleDetails(0), &handleDetails(1)}, 0.5f);
}

TEST(PaintArt, SwatchesCarryTheBaseAndAccentColours) {
    for (int n = 1; n <= TARGET_COLOR_COUNT; ++n) {
        const Image& p = targetPaint(n);
        engine::Color c = targetColor(n);
        engine::Color32 base =
            p.at(int(BASE_SWATCH_UV.x * p.width), int(BASE_SWATCH_UV.y * p.height));
        // Two levels of slack for rounding: 0.5 * 255 is 127.5, which a byte can't hold.
        EXPECT_NEAR(base.r, c.r * 255, 2);
        EXPECT_NEAR(base.g, c.g * 255, 2);
        EXPECT_NEAR(base.b, c.b * 255, 2);
    }
}

TEST(FurnitureArt, ArchAndGateClearTheRoad) {
    const ArchModel& arch = lapArch();
    // Only the span over the road is held to the height; parts at 10 or further out may reach the
    // ground.
    for (const engine::Vec3& p : arch.frame.positions)
        if (std::abs(p.x) < 10) {
            EXPECT_GT(p.y, 7.5f);
        }
    engine::MeshBounds banner = MeshBuilder::bounds(arch.banner);
    // The banner's mesh is relative to bannerPosition: a lower edge at -1 on a banner placed at 6
    // would hang at 5.
    EXPECT_GT(arch.bannerPosition.y + banner.min.y, 4.5f);  // a rider passes under it
    const CheckpointModel& gate = checkpointGate();
    engine::MeshBounds frame = MeshBuilder::bounds(gate.frame);
    EXPECT_NEAR(frame.min.y, -2.5f, 1e-3f);  // placed at y = 2.5, so it stands on the road
    for (const engine::Vec3& p : gate.frame.positions)
        if (std::abs(p.x) < 10) {
            EXPECT_GT(p.y + 2.5f, 6.5f);
        }
    // A width of 18 spans x from -9 to 9, the range the pick-ups keep to below.
    EXPECT_GE(gate.colliderSize.x, 18.0f);
}

TEST(FurnitureArt, BannersCarryTheirWords) {
    const Image& start = startBanner();
    const Image& finish = finishBanner();
    EXPECT_GT(meanDifference(start, finish), 10.0f);
    // Checkered border: alternating cells along the top row.
    EXPECT_NE(start.at(2, 2), start.at(10, 2));
    int ink = 0;
    // Each bright pixel adds 1: more than 10 of the 210 read along row 48 must be lettering.
    for (int x = 150; x < 360; ++x) ink += start.at(x, 48).r > 230 && start.at(x, 48).g > 230;
    EXPECT_GT(ink, 10);
    expectAllDistinct({&bendSignTexture(true), &bendSignTexture(false)}, 10.0f);
}

TEST(FurnitureArt, PickUpsAreSmallAndSetsSpanLanes) {
    for (PickUpKind k : {PickUpKind::Coin, PickUpKind::Fuel, PickUpKind::Nitro}) {
        engine::MeshBounds b = MeshBuilder::bounds(pickUp(k));
        EXPECT_LE(std::max({b.size().x, b.size().y, b.size().z}), 2.0f);
        EXPECT_GT(b.min.y, 0.0f);  // floats above the road
        EXPECT_LE(b.size().x, PICKUP_COLLIDER_SIZE.x);
    }
    for (int pattern = 0; pattern < PICKUP_PATTERN_COUNT; ++pattern) {
        std::set<float> lanes;
        for (const engine::Vec3& p : pickUpSetPositions(pattern)) {
            EXPECT_LE(std::abs(p.x), 9.0f);
            // The set compares floats exactly, so pick-ups of one lane must share the same x to
            // the last bit; 4.5 and 4.5001 would count as two lanes.
            lanes.insert(p.x);
        }
        EXPECT_EQ(lanes.size(), 3u) << pattern;
    }
}

TEST(IconArt, IconsHaveShapesOnClearBackgrounds) {
    std::vector<const Image*> icons = {&starIcon(true), &starIcon(false), &coinIcon(), &fuelIcon(),
                                       &nitroIcon(),    &lockIcon(),      &pauseIcon()};
    for (const Image* i : icons) {
        EXPECT_EQ(i->width, ICON_SIZE);
        EXPECT_EQ(i->at(0, 0).a, 0);
        size_t solid = 0;
        // Adds 1 for each pixel more than half opaque; a 64 by 64 icon would need over 512 of
        // them.
        for (engine::Color32 px : i->pixels) solid += px.a > 128;
        EXPECT_GT(solid, i->pixels.size() / 8);
    }
    expectAllDistinct(icons, 2.0f);
    expectAllDistinct({&rankBadge(1), &rankBadge(2), &rankBadge(3)}, 5.0f);
    EXPECT_EQ(roundButton().at(BADGE_SIZE / 2, BADGE_SIZE / 2).a, 255);
    EXPECT_EQ(roundButton().at(0, 0).a, 0);
}

// Opaque road pictures, each its own: the chase shows the police lights.
TEST(HelpPictureArt, TwoOpaqueRoadPictures) {
    const Image* pictures[] = {&smashHelpPicture(), &chaseHelpPicture()};
    for (const Image* p : pictures) {
        EXPECT_EQ(p->width, HELP_PICTURE_WIDTH);
        EXPECT_EQ(p->height, HELP_PICTURE_HEIGHT);
        for (engine::Color32 c : p->pixels) ASSERT_EQ(c.a, 255);
        EXPECT_LT(p->at(HELP_PICTURE_WIDTH / 2, 4).g, 100) << "the road runs up the middle";
    }
    expectAllDistinct({pictures[0], pictures[1]}, 2.0f);
    auto blue = [](const Image& p) {
        int n = 0;
        // The limits on red and green keep white and pale blue out of the count.
        for (engine::Color32 c : p.pixels) n += c.b > 200 && c.r < 100 && c.g < 160;
        return n;
    };
    EXPECT_GT(blue(chaseHelpPicture()), 0);
    EXPECT_EQ(blue(smashHelpPicture()), 0);
}

}  // namespace
