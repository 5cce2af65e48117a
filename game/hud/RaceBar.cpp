/*
 * Each step, copies the derived bar's fillOf value into its image, provided both race and image
 * exist.
 */
#include "game/hud/RaceBar.h"

#include "game/race/GamePlay.h"

namespace bendway {

void RaceBar::Update() {
    GamePlay* race = GamePlay::agent.get();
    if (race && img) img->setFillAmount(fillOf(*race));
}

}  // namespace bendway
