// The five level themes: sky picture and colours, road texture, and three
// road segment variants each. Themes are numbered 0..4 in the order
// meadow, desert, snow, coast, city, and also found by name.
#pragma once

#include <string_view>
#include <vector>

#include "engine/content/Image.h"
#include "engine/content/MeshData.h"
#include "engine/core/Math.h"

namespace bendway::art {

inline constexpr int THEME_COUNT = 5;
inline constexpr int SEGMENT_VARIANTS = 3;
inline constexpr float SEGMENT_LENGTH = 400;  // z from -200 to +200 around the origin
inline constexpr float SEGMENT_OVERLAP = 0.3f;
inline constexpr float ROAD_HALF_WIDTH = 9;        // drivable part, edge lines on it
inline constexpr float ROAD_MESH_HALF_WIDTH = 10;  // textured strip incl. gutter
inline constexpr float KERB_OUTER = 11;
inline constexpr float SHOULDER_OUTER = 14;
inline constexpr float GROUND_OUTER = 150;
inline constexpr float PROP_MIN_X = 12;           // nothing roadside stands nearer
inline constexpr float ROAD_TEXTURE_REPEAT = 20;  // metres of road per texture repeat
// Pieces of ground and props: shorter ones cull more but cost more draws.
inline constexpr float CHUNK_LENGTH = 50;
inline constexpr float NEAR_BAND = 30;  // |x| where the near pieces end and the far ones begin
inline constexpr int SKY_WIDTH = 1024;
inline constexpr int SKY_HEIGHT = 256;

// -1 when the name is none of "meadow", "desert", "snow", "coast", "city".
int themeIndex(std::string_view name);
const char* themeName(int theme);

engine::Color skyColor(int theme);     // camera background behind the sky
engine::Color groundColor(int theme);  // main ground tone of the segments

// Wide sky, horizontally tileable (its offset scrolls sideways in bends):
// gradient, clouds or stars, and a distant silhouette along the bottom.
const engine::Image& skyTexture(int theme);
// Asphalt with lane markings: u spans x -10..10, v repeats every
// ROAD_TEXTURE_REPEAT metres; dashed lane lines at x = -4.5, 0, 4.5, solid
// edge lines at x = +-9.
const engine::Image& roadTexture(int theme);

// One road segment, three materials:
//   road   - textured with roadTexture(theme); |x| <= 10, flat at y = 0
//   ground - vertex colours: kerbs, shoulders and ground out to +-150
//   props  - vertex colours: the theme's roadside scenery, |x| > 12
// Vertices every 10 m along z so the world bend stays smooth. Every variant
// shares the same cross-section at z = +-200, so any two tile end to end.
// Ground and props come in pieces CHUNK_LENGTH long, per side and near or far
// of NEAR_BAND, so that a camera culls what it cannot see; the ground is the
// same for every variant of a theme.
struct RoadSegment {
    engine::MeshData road;
    const std::vector<engine::MeshData>& ground;
    std::vector<engine::MeshData> props;
};
const RoadSegment& roadSegment(int theme, int variant);
// Cuts a segment's mesh into those pieces, leaving out empty ones. A part (a
// prop) goes whole, its triangles in their order, to the piece of the centre
// of its bounds, so the world bend moves them and the depth test sees them as
// before; `ends` lists where each part's triangles end, and those past the
// last end are parts of one triangle each.
std::vector<engine::MeshData> roadPieces(const engine::MeshData& whole,
                                         const std::vector<uint32_t>& ends = {});

// Small scenic picture of a theme for level cards, 160 x 100.
const engine::Image& levelPicture(int theme);

}  // namespace bendway::art
