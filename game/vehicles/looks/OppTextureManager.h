// Paints a computer car: a random paint, in smash and crash a draw that
// decides whether the car is a target (its marker turned and shown), in a
// police chase the targets' paints from the last one backwards.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/state/RaceStatics.h"

namespace bendway {

class OppTextureManager : public engine::Behaviour {
  public:
    static constexpr int RANDOM_PAINTS = 5;
    // Chance out of 10 that smash and crash draws the paint a second time
    // rather than take the target colour.
    static constexpr int REDRAW_ABOVE = 2;

    int number = 1;  // paint number, 1-based
    engine::Ref<engine::MeshRenderer> body;
    std::vector<engine::TexturePtr> textures;
    // Police-chase paint counter; zero as a race starts.
    static inline int& textureNumber = raceStatics.textureNumber;

    // The car's own record as the race set it: 1 for a traffic car, and its
    // target marker.
    int type = 0;
    engine::Ref<engine::GameObject> pointer;

    void Start() override;
    void setTexture(int index);
    void SetRandomTexture();

  private:
    int gameType() const;
    // A marker with a shape per target colour shows the one of `colour`,
    // so a target is known by shape as well as by paint.
    void showShape(int colour);
    // Out-of-range indices wrap round the paints rather than read past them.
    void paint(int index);

    engine::MaterialPtr ownMaterial_;
};

}  // namespace bendway
