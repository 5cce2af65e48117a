/*
 * Start picks a paint by game mode, while setTexture lets other code ask for one. Both end in
 * paint, which wraps the index and writes the texture into a material owned by this car.
 * Police-chase cars share the textureNumber counter, so their paints depend on the order in which
 * they start.
 */
#include "game/vehicles/looks/OppTextureManager.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/race/GamePlay.h"
#include "game/race/MapManager.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"

namespace bendway {


int OppTextureManager::gameType() const {
    // The running race decides; the saved preference serves only while there is no GamePlay.
    if (GamePlay::agent) return GamePlay::agent->gameType;
    return keys::readInt(world().prefs(), keys::GAME_TYPE, 0);
}

void OppTextureManager::paint(int index) {
    if (!body || textures.empty()) return;
    int n = int(textures.size());
    // In C++ the remainder keeps the sign of the dividend, hence the added n: with 5 paints, -1
    // becomes 4 and 7 becomes 2.
    index = ((index % n) + n) % n;
    // The car's own copy, so cars sharing a material keep their paints; made
    // once and refilled from whatever the car wears (a recycled car is back
    // in the material it was built with).
    if (body->material != ownMaterial_) {
        engine::Material worn = body->material ? *body->material : engine::Material{};
        if (ownMaterial_)
            *ownMaterial_ = worn;
        else
            ownMaterial_ = std::make_shared<engine::Material>(worn);
        body->material = ownMaterial_;
    }
    body->material->texture = textures[size_t(index)];
}

void OppTextureManager::Start() {
    int t = gameType();
    if (isLapRace(t) || isSmashMode(t) || (t == GameType::POLICE_CHASE && type == 1)) {
        SetRandomTexture();
    } else if (t == GameType::POLICE_CHASE) {
        int total = MapManager::agent ? MapManager::agent->policeModeTotalOpponents : 0;
        // With a total of 5, the first car gets index 4 and the next 3. Once the counter passes
        // the total the index is negative and paint wraps it.
        int index = total - textureNumber - 1;
        world().log().line("Texrue....", index);
        textureNumber += 1;
        paint(index);
    }
}

// Smash and crash ignores the index, because paint and marker have to come from the same draw.
void OppTextureManager::setTexture(int index) {
    if (gameType() == GameType::SMASH_AND_CRASH)
        SetRandomTexture();
    else
        paint(index);
}

void OppTextureManager::SetRandomTexture() {
    engine::Random& random = world().random();
    number = random.range(1, RANDOM_PAINTS);
    bool smash = gameType() == GameType::SMASH_AND_CRASH;
    int targetColor = GamePlay::agent ? GamePlay::agent->targetColor : 0;
    if (smash) {
        int r = random.range(0, 9);
        // A draw of 0 to 2 takes the target colour. A redraw can land on that colour too, so the
        // marker test below compares number, not r.
        number = r > REDRAW_ABOVE ? random.range(1, RANDOM_PAINTS) : targetColor;
    }
    paint(number - 1);

    if (smash && number == targetColor) {
        int smashColor = MapManager::agent ? MapManager::agent->smashColor : 0;
        world().log().line("smashColor ", smashColor, "...number ", number);
        if (pointer) {
            pointer->setActive(true);
            pointer->transform().setLocalEulerAngles({0, -90, 0});
            showShape(number);
        }
    } else if (pointer) {
        pointer->setActive(false);
        pointer->transform().setLocalEulerAngles({0, 0, 0});
    }
}

// Callers check pointer first. Colour 3 leaves only the child at index 2 active; a colour beyond
// the children hides them all.
void OppTextureManager::showShape(int colour) {
    const auto& shapes = pointer->transform().children();
    for (size_t i = 0; i < shapes.size(); ++i)
        shapes[i]->gameObject().setActive(int(i) == colour - 1);
}

}  // namespace bendway
