#include "game/vehicles/Checkpoint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/race/GamePlay.h"
#include "game/vehicles/Opponent.h"
#include "game/vehicles/RoadItem.h"

namespace bendway {

namespace {

void paintBoard(engine::MeshRenderer* board, engine::Color c) {
    if (board && board->material) board->material->color = c;
}

}  // namespace

void Checkpoint::pass(engine::GameObject& gate) {
    if (auto* box = gate.getComponent<engine::BoxCollider>()) box->setEnabled(false);
    const auto& children = gate.transform().children();
    if (!children.empty())
        paintBoard(children.front()->gameObject().getComponent<engine::MeshRenderer>(),
                   {0, 1, 0, 1});
    if (GamePlay::agent) GamePlay::agent->knockOutLastOne();
}

void Checkpoint::OnStart() {
    // Its lap distance is where the race laid it; the base step works it out
    // only after the first placement, which would otherwise pull the gate
    // into the grid for a step.
    currDistance = distance;
}

void Checkpoint::OnTriggerEnter(engine::Collider& other) {
    // A rival takes the gate only ahead of the player; one already knocked
    // out has left the race and takes nothing.
    const Opponent* rival = other.gameObject().getComponent<Opponent>();
    if (!rival || rival->isKnockedOut == 1 || transform().position().z <= 0) return;
    pass(gameObject());
}

void Checkpoint::OnUpdate() {
    if (!placeAndRearm(*this)) return;
    if (auto* box = getComponent<engine::BoxCollider>()) box->setEnabled(true);
    paintBoard(checkpointBoard.get(), {1, 0, 0, 1});
}

}  // namespace bendway
