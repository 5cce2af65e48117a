// A checkpoint gate of the knock-out race. It keeps its place on the lap;
// the first car to reach it in a lap (the player, or a rival ahead of him)
// knocks out the last car, and the gate arms again once the player is well
// past it.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicles/Vehicle.h"

namespace bendway {

class Checkpoint : public Vehicle {
  public:
    engine::Ref<engine::MeshRenderer> checkpointBoard;  // red armed, green passed

    // The gate is taken: its collider off, its first child's board green,
    // and the last car knocked out. Player and rivals take gates alike.
    static void pass(engine::GameObject& gate);

    void OnTriggerEnter(engine::Collider& other) override;

  protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace bendway
