// Roadside props of the themes, each appended to a shared vertex-coloured
// mesh at a ground position (y = 0). Sizes are in metres; `rng` varies
// shape and tone so no two props look identical.
#pragma once

#include "game/content/art/ArtKit.h"

namespace bendway::art::props {

void tree(MeshAccumulator& m, Vec3 at, ArtRandom& rng);
void bush(MeshAccumulator& m, Vec3 at, ArtRandom& rng);
void fence(MeshAccumulator& m, Vec3 at, float length, ArtRandom& rng);  // along z
void flowers(MeshAccumulator& m, Vec3 at, ArtRandom& rng);
void cactus(MeshAccumulator& m, Vec3 at, ArtRandom& rng);
void rock(MeshAccumulator& m, Vec3 at, float size, ArtRandom& rng);
void mesa(MeshAccumulator& m, Vec3 at, ArtRandom& rng);
void pine(MeshAccumulator& m, Vec3 at, ArtRandom& rng);  // snow-capped
void snowman(MeshAccumulator& m, Vec3 at, ArtRandom& rng);
void palm(MeshAccumulator& m, Vec3 at, ArtRandom& rng);
void beachHut(MeshAccumulator& m, Vec3 at, bool facesLeft, ArtRandom& rng);
void umbrella(MeshAccumulator& m, Vec3 at, ArtRandom& rng);
void building(MeshAccumulator& m, Vec3 at, Vec3 size, ArtRandom& rng);
// Lamp post whose arm reaches toward the road side given by `towardX` (+-1).
void streetLamp(MeshAccumulator& m, Vec3 at, float towardX);

}  // namespace bendway::art::props
