// Paint textures for every paintable body: the player's paints and police
// paint with their handle-border textures, rival paints (one per driver
// flag), the five smash-mode target colours, and the dashboard details.
//
// All body paints share one layout so any vehicle body takes any paint: the
// livery fills v 0..LIVERY_V (a central stripe runs down the image, which
// shows along +z on top faces), and below it two flat swatches, the base
// colour (u < 0.5) and the accent (u >= 0.5), for small parts that take the
// paint (gloves, mudguards).
#pragma once

#include <vector>

#include "engine/content/Image.h"
#include "engine/core/Math.h"

namespace bendway::art {

inline constexpr int PAINT_SIZE = 128;
inline constexpr float LIVERY_V = 0.75f;
inline constexpr engine::Vec2 BASE_SWATCH_UV{0.25f, 0.875f};
inline constexpr engine::Vec2 ACCENT_SWATCH_UV{0.75f, 0.875f};

inline constexpr int PLAYER_PAINT_COUNT = 5;
inline constexpr int RIVAL_PAINT_COUNT = 16;
inline constexpr int TARGET_COLOR_COUNT = 5;

// Player paints 0..PLAYER_PAINT_COUNT-1 (stored paint index minus one).
const engine::Image& playerPaint(int index);
const engine::Image& policePaint();
// Handle-border texture matching playerPaint(index); index PLAYER_PAINT_COUNT
// is the police one, so the list lines up with playerPaintSet().
const engine::Image& handlePaint(int index);
// The player car's paint list in order: the player paints, then police last.
std::vector<const engine::Image*> playerPaintSet();
std::vector<const engine::Image*> handlePaintSet();

// Rival paint for driver flag 0..15 (the flag's colours), wrapped into range.
const engine::Image& rivalPaint(int flag);

// Smash-mode target colours, numbered 1..5 like the level's colour.
engine::Color targetColor(int number);
const engine::Image& targetPaint(int number);

// Dashboard panel behind the car's labels: 0 for the lap race (position and
// lap), 1 for the timed target modes (time and count).
const engine::Image& handleDetails(int index);

}  // namespace bendway::art
