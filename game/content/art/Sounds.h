// The sound bank's clips, made by code and kept once made: effects, the
// motor and siren loops, and the music loops. Mono, 44.1 kHz, peaks at
// SOUND_PEAK. Loops repeat seamlessly; the motor loop is meant to be
// pitched at run time to follow speed.
//
// Names: click, countdown, goNow, playerHitsObtacles, playerHitsOpponent,
// horn, tickSound, whooshSound, levelComplete, animateBadge, nitroLaunch,
// fuelNitroCollected, fuelLow, coinCollected, badgeHit, bestStar,
// unlockLevel, checkpoint, menuMusic, gameplayMusic1..3, motor, siren.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ClipData.h"

namespace bendway::art {

inline constexpr float SOUND_PEAK = 0.8f;
inline constexpr int GAMEPLAY_MUSIC_COUNT = 3;

const std::vector<std::string>& soundNames();
bool hasSound(std::string_view name);
// Whether the clip is made to repeat (music, motor, siren).
bool isLoopSound(std::string_view name);
// Builds the clip on first use. Throws std::out_of_range for an unknown name.
const engine::ClipData& sound(std::string_view name);
// gameplayMusic1..3 in order, the race's music list.
std::vector<const engine::ClipData*> gameplayMusics();

}  // namespace bendway::art
