// Ends the running race the way the cars end it: the player's end code and
// time, and in the lap races the field spread so that the player runs in
// `place`. The race controller sees it in its next steps.
#pragma once

#include "game/race/GamePlay.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/Vehicle.h"

namespace bendway::test {

inline void endRaceAs(int reached, int place, float time) {
    Vehicle& me = *GamePlay::playerCar();
    if (isLapRace(GamePlay::agent->gameType)) {
        int i = 0;
        for (Vehicle* car : GamePlay::agent->gridCars()) car->distance = 9000.0f - 500 * i++;
        me.distance = 9000.0f - 500 * float(place - 1) + 250;
    }
    me.reached = reached;
    me.timeTaken = time;
}

}  // namespace bendway::test
