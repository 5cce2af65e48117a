/*
 * Turns a trigger contact on the blades into damage to the rival touched. Contacts are dropped
 * once the race is over or won, or when the other object has no Opponent. Outside smash and crash,
 * or with the player knocked out, only the hit sound remains.
 */
#include "game/vehicles/Blades.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/race/GamePlay.h"
#include "game/services/SoundBase.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/Opponent.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/looks/OppTextureManager.h"

namespace bendway {

void Blades::OnTriggerEnter(engine::Collider& other) {
    GamePlay* race = GamePlay::agent.get();
    if (!race || race->raceStatus == RaceStatus::OVER || race->winFlag == 1) return;
    world().log().line("***************blast enm", other.gameObject().name());
    Opponent* car = other.gameObject().getComponent<Opponent>();
    if (!car) return;

    Player* me = GamePlay::player.get();
    if (race->gameType == GameType::SMASH_AND_CRASH && me && me->isKnockedOut == 0) {
        car->health -= CUT;
        me->placeFlash(Player::Flash::Side, car);
        // In this mode Opponent starts, and comes back, with 100 health, so one CUT takes it to
        // exactly 0. damageCar then switches the collider off.
        if (car->health <= 0) {
            car->health = 0;
            car->damageCar();
            const auto* paint = car->getComponent<OppTextureManager>();
            if (paint && paint->number == race->targetColor) {
                race->totalDestroyed += 1;
                race->startSequence(race->showSmashedPopUp());
            } else {
                race->startSequence(race->showWrongSmashedPopUp());
            }
            me->rollAway(*car);
            race->targetOpponent = &car->gameObject();
            race->startSequence(race->focusDamagedOpponent());
        }
    }
    SoundBase::play(&SoundBase::playerHitsOpponent);
}

}  // namespace bendway
