/*
 * Start claims a material and Update moves its colour towards DIM or BRIGHT, with fadeDirection
 * choosing which and flipping near each end. Without a renderer and material, mat stays empty and
 * Update does nothing.
 */
#include "game/vehicles/looks/Siren.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace bendway {

namespace {

engine::Color lerp(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

void Siren::Start() {
    if (auto* renderer = getComponent<engine::MeshRenderer>(); renderer && renderer->material) {
        // Its own copy, so nothing else sharing the material flashes with it.
        if (renderer->material.use_count() > 1)
            renderer->material = std::make_shared<engine::Material>(*renderer->material);
        mat = renderer->material;
    }
    fadeDirection = -1;
    speed = 25;
}

void Siren::Update() {
    if (!mat) return;
    // At 0.02 s a frame t is 0.5, so red falls from 255 to 177.5, then 138.75.
    float t = std::min(world().time().deltaTime * speed, 1.0f);
    if (fadeDirection == -1) {
        mat->color = lerp(mat->color, DIM, t);
        // Each step covers only part of the gap, so the turn comes one level short of DIM rather
        // than waiting for an exact match.
        if (mat->color.r <= 101 / 255.0f) fadeDirection = 1;
    } else {
        mat->color = lerp(mat->color, BRIGHT, t);
        if (mat->color.r >= 254 / 255.0f) fadeDirection = -1;
    }
}

}  // namespace bendway
