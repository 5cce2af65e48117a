// The top-down camera of the track map: follows the player's car.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/race/GamePlay.h"
#include "game/vehicles/Player.h"

namespace bendway {

class MipmapCamera : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> player;

    void LateUpdate() override {
        // The car is made when the race starts, after the scene is built.
        if (!player && GamePlay::player) player = &GamePlay::player->gameObject();
        if (!player) return;
        engine::Vec3 p = player->transform().position();
        transform().setPosition({p.x, transform().position().y, p.z});
    }
};

}  // namespace bendway
