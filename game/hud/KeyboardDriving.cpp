#include "game/hud/KeyboardDriving.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/controls/RaceControls.h"
#include "game/menus/PanelKeys.h"
#include "game/race/GamePlay.h"
#include "game/state/Monitor.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/Player.h"

namespace bendway {

using engine::Key;

void KeyboardDriving::Update() {
    engine::World& w = world();
    GamePlay* race = GamePlay::agent.get();
    if (!race) return;
    // A panel that is up takes the keys itself.
    if (PanelKeys::topmost(w)) return;

    const engine::Input& in = w.input();
    // Unattended runs have nobody to come back and resume.
    bool attended = !w.options().autopilot;
    bool racing = pauseButton && race->raceStatus == RaceStatus::RACING;
    if (!w.focused()) {
        if (!pausedForFocus_ && attended && racing) {
            pauseButton->requestPause();
            pausedForFocus_ = race->isPaused == 1;
        }
    } else {
        pausedForFocus_ = false;
    }
    if (in.gamepadLost() && attended && racing) pauseButton->requestPause();
    bool pauseKey = in.getKeyDown(Key::Escape) || in.getButtonDown(controls::PAUSE);
    if (pauseKey && pauseButton) pauseButton->requestPause();

    if (race->isPaused == 0) drive();
}

void KeyboardDriving::drive() {
    const engine::Input& in = world().input();
    if (in.getButtonDown(controls::NITRO) && nitroButton) nitroButton->assignNitro();
    if (in.getButtonDown(controls::PAINT))
        if (Player* car = GamePlay::player.get()) car->changeTexture();
    // Fire held sets the flag each step, as the fire button does; only the
    // release clears it, so a held touch button is not overridden.
    bool firing = in.getButton(controls::FIRE);
    if (firing) Monitor::shouldFire = true;
    if (wasFiring_ && !firing) Monitor::shouldFire = false;
    wasFiring_ = firing;
}

}  // namespace bendway
