/*
 * Models the things that stand on the road and paints the pictures they carry. Each model is put
 * together in a MeshAccumulator whose mesh is then moved into a struct, and parts that take a
 * picture or a material colour stay separate meshes. Models live in function-local statics built
 * on the first call, while images and pick-ups go through ArtCache under integer keys. Callers of
 * both get const references to the shared objects.
 */
#include "game/content/art/TrackFurniture.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/MeshBuilder.h"
#include "engine/content/TexturePainter.h"
#include "game/content/art/ArtCache.h"
#include "game/content/art/ArtKit.h"

namespace bendway::art {

using engine::Axis;
using engine::Image;
using engine::MeshBuilder;
using engine::TexturePainter;

namespace {

const Color32 POST = hex32(0xE9ECEF), POST_DARK = hex32(0x3A3F46), FOOT = hex32(0x5A6068);

// With 8 pixel cells the checker has 64 columns in two rows, at y 0 and 8 and again at 80 and 88.
// Adding the row to the column shifts the second row by one cell.
Image banner(const char* word, Color background) {
    Image img(512, 96);
    TexturePainter p(img);
    p.verticalGradient(shade(background, 1.15f), shade(background, 0.8f));
    const int cell = 8;
    for (int y : {0, 96 - 2 * cell})
        for (int row = 0; row < 2; ++row)
            for (int x = 0; x < 512 / cell; ++x)
                p.rect(float(x * cell), float(y + row * cell), cell, cell,
                       (x + row) % 2 ? Color{1, 1, 1, 1} : Color{0.08f, 0.08f, 0.08f, 1});
    engine::TextStyle style{.size = 54,
                            .color = {0, 0, 0, 0.35f},
                            .align = engine::TextAlign::Centre,
                            .vAlign = engine::TextVAlign::Middle};
    // The dark, mostly clear copy goes first, 2 pixels off in x and y, so that the white word
    // drawn next covers all but its edge.
    p.text(word, 258, 50, style);
    style.color = {1, 1, 1, 1};
    p.text(word, 256, 48, style);
    return img;
}

Image chevrons(bool right) {
    Image img(128, 64);
    TexturePainter p(img);
    p.fill(hexColor(0xD8261E));
    p.roundedRect(3, 3, 122, 58, 6, {1, 1, 1, 0.0f});
    for (int k = 0; k < 3; ++k) {
        // The chevrons start at x 22, 56 and 90 and are 32 wide, so the last tip ends at 122,
        // inside the 128 pixels. They are laid out pointing right; for left, x becomes 128 - x,
        // which turns 22..54 into 106..74.
        float x = 22 + k * 34.0f;
        std::vector<Vec2> c = {{x, 10},      {x + 14, 10}, {x + 32, 32},
                               {x + 14, 54}, {x, 54},      {x + 18, 32}};
        if (!right)
            for (Vec2& v : c) v.x = 128 - v.x;
        p.polygon(c, hexColor(0xFFFFFF));
    }
    p.rect(0, 0, 128, 3, hexColor(0xFFFFFF)).rect(0, 61, 128, 3, hexColor(0xFFFFFF));
    return img;
}

ArchModel buildArch() {
    ArchModel a;
    MeshAccumulator f;
    for (float s : {-1.0f, 1.0f}) {
        // Boxes are given by centre and size: 8 high around y 4 stands on the ground, and at x 12
        // the inner face is at 11.6, clear of the kerb that ends at 11.
        f.box({s * 12, 4, 0}, {0.8f, 8, 0.8f}, POST);
        f.box({s * 12, 0.3f, 0}, {1.4f, 0.6f, 1.4f}, FOOT);
        for (int k = 0; k < 4; ++k)
            f.box({s * 12, 1.2f + k * 1.9f, 0}, {0.84f, 0.4f, 0.84f}, hex32(0xD83A2E));
    }
    f.box({0, 8.2f, 0}, {25, 0.8f, 0.9f}, POST_DARK);
    a.frame = std::move(f.mesh);
    a.bannerPosition = {0, 6.6f, 0};
    // 16 x 3 has the proportions of the 512 x 96 banner picture, so the lettering is not
    // stretched.
    a.banner = MeshBuilder::box({0, 0, 0}, {16, 3, 0.2f});
    return a;
}

CheckpointModel buildCheckpoint() {
    CheckpointModel c;
    MeshAccumulator f;
    const Color32 BLUE = hex32(0x2C6BD8);
    for (float s : {-1.0f, 1.0f}) {
        // Seen from the gate's raised origin, 7 high around y 1 runs from -2.5 to 4.5, and the
        // beam overlaps the post tops by 0.1. The collider, 5 high around the origin, covers road
        // level up to 5 m.
        f.box({s * 11.5f, 1.0f, 0}, {0.6f, 7.0f, 0.6f}, BLUE);
        f.box({s * 11.5f, -2.2f, 0}, {1.2f, 0.6f, 1.2f}, FOOT);
    }
    f.box({0, 4.7f, 0}, {23.6f, 0.6f, 0.6f}, BLUE);
    c.frame = std::move(f.mesh);
    c.boardPosition = {0, 3.4f, 0};
    c.board = MeshBuilder::box({0, 0, 0}, {10, 2, 0.15f});
    c.colliderCentre = {0, 0, 0};
    c.colliderSize = {20, 5, 1};
    return c;
}

// All three kinds stay between y 0 and 2, the height of the shared pick-up collider; the nitro
// bottle is tallest at 1.94. A shape that grows past this sticks out of its trigger.
MeshData buildPickUp(PickUpKind kind) {
    MeshAccumulator m;
    switch (kind) {
        case PickUpKind::Coin:
            m.cylinder({0, 1.0f, 0}, 0.6f, 0.14f, 18, Axis::Z, hex32(0xE0A21A));
            m.cylinder({0, 1.0f, 0}, 0.46f, 0.2f, 18, Axis::Z, hex32(0xFFD54A));
            m.box({0, 1.0f, 0}, {0.14f, 0.5f, 0.24f}, hex32(0xFFF2A8));
            break;
        case PickUpKind::Fuel:
            m.roundedBox({0, 0.95f, 0}, {0.8f, 1.0f, 0.38f}, 0.08f, hex32(0xE8281F));
            m.box({0, 0.95f, 0}, {0.6f, 0.12f, 0.42f}, hex32(0xFFFFFF));
            m.box({0, 0.95f, 0}, {0.12f, 0.75f, 0.42f}, hex32(0xFFFFFF));
            m.limb({-0.25f, 1.45f, 0}, {0.05f, 1.62f, 0}, 0.1f, 0.2f, hex32(0x2B2B2B));
            m.limb({0.22f, 1.45f, 0}, {0.36f, 1.66f, 0}, 0.12f, 0.12f, hex32(0xFFD54A));
            break;
        case PickUpKind::Nitro:
            m.cylinder({0, 0.95f, 0}, 0.3f, 1.1f, 14, Axis::Y, hex32(0x1E7BFF));
            m.cylinder({0, 0.95f, 0}, 0.31f, 0.22f, 14, Axis::Y, hex32(0xFFFFFF));
            m.cone({0, 1.5f, 0}, 0.3f, 0.12f, 0.2f, 14, hex32(0x1E7BFF));
            m.cylinder({0, 1.78f, 0}, 0.13f, 0.18f, 10, Axis::Y, hex32(0xC9D1DA));
            m.box({0, 1.9f, 0}, {0.36f, 0.08f, 0.08f}, hex32(0xFF4A2E));
            break;
    }
    return std::move(m.mesh);
}

StartSignalModel buildSignal() {
    StartSignalModel s;
    MeshAccumulator h;
    h.roundedBox({0, 0, 0}, {2.6f, 1.0f, 0.5f}, 0.12f, hex32(0x1B1D21));
    h.box({0, 0.56f, -0.1f}, {2.6f, 0.08f, 0.7f}, hex32(0x2A2D33));
    s.housing = std::move(h.mesh);
    for (int i = 0; i < 3; ++i) {
        // Lamp centres fall at x -0.8, 0 and 0.8. The housing's front is at z -0.25, so a lamp
        // 0.08 thick around -0.28 sinks 0.01 into it and stands out 0.07.
        s.lampPositions[i] = {(i - 1) * 0.8f, 0, -0.28f};
        s.lamps[i] = MeshBuilder::cylinder({0, 0, 0}, 0.3f, 0.08f, 16, Axis::Z);
    }
    s.lampOn = {hexColor(0xFF2A1E), hexColor(0xFFB21E), hexColor(0x2EE85A)};
    s.lampOff = hexColor(0x3A3C40);
    return s;
}

// Keys: 0 start, 1 finish, 2 and 3 the left and right chevrons, 4 the checkpoint board. A new
// picture needs a number of its own.
ArtCache<int, Image> images;
ArtCache<int, MeshData> pickUps;

}  // namespace

const ArchModel& lapArch() {
    static const ArchModel arch = buildArch();
    return arch;
}

const Image& startBanner() {
    return images.get(0, [] { return banner("START", hexColor(0x1F7A3A)); });
}

const Image& finishBanner() {
    return images.get(1, [] { return banner("FINISH", hexColor(0xC62828)); });
}

const SignModel& bendSign() {
    static const SignModel sign = [] {
        SignModel s;
        MeshAccumulator posts;
        // The posts occupy z 0 to 0.12 and the board's picture side is at -0.04, so they stay
        // behind the picture.
        for (float x : {-1.1f, 1.1f}) posts.box({x, 1.2f, 0.06f}, {0.12f, 2.4f, 0.12f}, POST);
        s.posts = std::move(posts.mesh);
        s.board = MeshBuilder::box({0, 2.6f, 0}, {3, 1.5f, 0.08f});
        return s;
    }();
    return sign;
}

const Image& bendSignTexture(bool right) {
    return images.get(right ? 3 : 2, [&] { return chevrons(right); });
}

const CheckpointModel& checkpointGate() {
    static const CheckpointModel gate = buildCheckpoint();
    return gate;
}

const Image& checkpointBoardTexture() {
    return images.get(4, [] {
        Image img(256, 64);
        TexturePainter p(img);
        p.fill({1, 1, 1, 1});
        p.rect(0, 0, 256, 4, {0.1f, 0.1f, 0.1f, 1}).rect(0, 60, 256, 4, {0.1f, 0.1f, 0.1f, 1});
        p.text("CHECKPOINT", 128, 33,
               {.size = 30,
                .color = {0.1f, 0.1f, 0.1f, 1},
                .align = engine::TextAlign::Centre,
                .vAlign = engine::TextVAlign::Middle});
        return img;
    });
}

const MeshData& pickUp(PickUpKind kind) {
    return pickUps.get(int(kind), [&] { return buildPickUp(kind); });
}

std::array<Vec3, 3> pickUpSetPositions(int pattern) {
    const auto& L = LANE_CENTRES;
    // The remainder of a negative number is negative in C++, hence the added count and the second
    // remainder: -1 gives 3 and 5 gives 1.
    switch (((pattern % PICKUP_PATTERN_COUNT) + PICKUP_PATTERN_COUNT) % PICKUP_PATTERN_COUNT) {
        case 0:
            return {Vec3(L[0], 0, 0), Vec3(L[1], 0, 0), Vec3(L[2], 0, 0)};
        case 1:
            return {Vec3(L[1], 0, 0), Vec3(L[2], 0, 0), Vec3(L[3], 0, 0)};
        case 2:
            return {Vec3(L[0], 0, 0), Vec3(L[1], 0, 8), Vec3(L[2], 0, 16)};
        default:
            return {Vec3(L[3], 0, 0), Vec3(L[2], 0, 8), Vec3(L[1], 0, 16)};
    }
}

const StartSignalModel& startSignal() {
    static const StartSignalModel signal = buildSignal();
    return signal;
}

const std::vector<Color>& celebrationColors() {
    static const std::vector<Color> colors = {hexColor(0xFFD23A), hexColor(0xFF4D4D),
                                              hexColor(0x3DA5FF), hexColor(0x46E07A),
                                              hexColor(0xFF7AD9), hexColor(0xFFFFFF)};
    return colors;
}

}  // namespace bendway::art
