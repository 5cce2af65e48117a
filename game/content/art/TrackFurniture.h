// Things that stand on or over the road: the lap arch with its START and
// FINISH banners, bend warning signs, checkpoint gates, pick-ups and their
// set layouts, the start signal and the celebration colours.
// Local space as everywhere: x across the road, y up, z along it; meshes
// face -z (toward the chasing camera) where they carry a picture.
#pragma once

#include <array>
#include <vector>

#include "engine/content/Image.h"
#include "engine/content/MeshData.h"
#include "engine/core/Math.h"

namespace bendway::art {

// Arch spanning the road: posts beyond the kerbs and a beam 8 m up. The
// banner is its own mesh (a thin box, each face UV 0..1) at bannerPosition,
// so START and FINISH can be separate objects shown one at a time.
struct ArchModel {
    engine::MeshData frame;   // vertex colours
    engine::MeshData banner;  // takes startBanner() or finishBanner()
    engine::Vec3 bannerPosition;
};
const ArchModel& lapArch();
const engine::Image& startBanner();  // 512 x 96, checkered borders
const engine::Image& finishBanner();

// Bend warning sign: posts and a board 3 x 1.5 at 2.6 m, board UVs 0..1.
struct SignModel {
    engine::MeshData posts;  // vertex colours
    engine::MeshData board;  // takes bendSignTexture()
};
const SignModel& bendSign();
// Chevrons pointing toward the bend: right when `right`, else left.
const engine::Image& bendSignTexture(bool right);

// Checkpoint gate. Its origin sits 2.5 m above the road (the race places it
// at y = 2.5), so the posts reach down to y = -2.5. The board is white with
// dark lettering so a red or green material colour shows through.
struct CheckpointModel {
    engine::MeshData frame;  // vertex colours
    engine::MeshData board;  // takes checkpointBoardTexture()
    engine::Vec3 boardPosition;
    engine::Vec3 colliderCentre, colliderSize;  // trigger across the road
};
const CheckpointModel& checkpointGate();
const engine::Image& checkpointBoardTexture();

enum class PickUpKind { Coin, Fuel, Nitro };
// Bright, chunky and about 1 m, standing on the ground at the origin; the
// coin faces -z. Vertex colours.
const engine::MeshData& pickUp(PickUpKind kind);
inline constexpr engine::Vec3 PICKUP_COLLIDER_SIZE{1.6f, 2.0f, 1.6f};
inline constexpr float PICKUP_COLLIDER_Y = 1.0f;

// Lane centres of the four lanes, left to right.
inline constexpr std::array<float, 4> LANE_CENTRES{-6.75f, -2.25f, 2.25f, 6.75f};
inline constexpr int PICKUP_PATTERN_COUNT = 4;
// Positions of the three pick-ups of a set relative to the set's origin:
// 0 a row over the left three lanes, 1 a row over the right three, 2 and 3
// diagonals 8 m apart. Pattern wraps.
std::array<engine::Vec3, 3> pickUpSetPositions(int pattern);

// Start signal: a housing with three lamps in a row facing -z. Lamps are
// white meshes so their material colour lights them; `lampOn` lists the
// lit colours left to right (red, amber, green), `lampOff` the dark tone.
struct StartSignalModel {
    engine::MeshData housing;
    std::array<engine::MeshData, 3> lamps;
    std::array<engine::Vec3, 3> lampPositions;
    std::array<engine::Color, 3> lampOn;
    engine::Color lampOff;
};
const StartSignalModel& startSignal();

// Colours for the celebration burst particles.
const std::vector<engine::Color>& celebrationColors();

}  // namespace bendway::art
