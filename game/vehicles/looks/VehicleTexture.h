// Dresses a player car for the game mode: the police paint and light bar in
// a chase, the blades in smash and crash, the normal paint otherwise.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace bendway {

class VehicleTexture : public engine::Behaviour {
  public:
    engine::MaterialPtr mat;
    engine::Ref<engine::GameObject> siren, blades;
    engine::TexturePtr normaTexture, copTexture;

    void Start() override;
};

}  // namespace bendway
