// The shooting mode's ten guns, weakest first: each gun's model, its round,
// its shot sound and its icon for the gun panel. Models point their barrel
// along +z with the muzzle at the origin and their top along +y.
#pragma once

#include <string>

#include "engine/content/ClipData.h"
#include "engine/content/Image.h"
#include "engine/content/MeshData.h"
#include "engine/core/Math.h"

namespace bendway::art {

inline constexpr int GUN_COUNT = 10;

struct GunModel {
    std::string name;
    engine::MeshData mesh;
    engine::MeshData round;  // the projectile, along +z, vertex coloured to be drawn unlit
    engine::Color flash;     // muzzle flash tint
    bool casings = true;     // energy guns throw no brass
    // Energy guns: a strip along the barrel's top for energyStripes() to run along (v).
    engine::MeshData charge;
};

// level 0..9, clamped.
const GunModel& gunModel(int level);
const engine::Image& gunIcon(int level);
const engine::ClipData& gunShot(int level);
const engine::MeshData& shellCasing();
// Crossed quads round +z, white, one-sided: tinted by its material, drawn from both sides.
const engine::MeshData& muzzleFlash();
// Bands of light on clear, repeating along v: the charge strip's texture.
const engine::Image& energyStripes();

}  // namespace bendway::art
