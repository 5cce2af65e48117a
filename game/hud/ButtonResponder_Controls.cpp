/*
 * Translates the button events of its base class into race inputs, with buttonNumber choosing
 * which. Down and hold both go through press(), click and exit both through release(), so an input
 * stays set until one of the latter two arrives. Nitro and paint act on the click instead. Placing
 * and hiding the button is a separate path, run at start and again on request.
 */
#include "game/hud/ButtonResponder_Controls.h"

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/RaceActions.h"
#include "game/race/GamePlay.h"
#include "game/services/SoundBase.h"
#include "game/state/Monitor.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/Player.h"

namespace bendway {

namespace {

// Where the nitro button goes when tilt steers, below the middle of the screen.
constexpr float TILT_NITRO_Y = -180;
const engine::Vec3 NITRO_KICK{1, 2.5f, 1};  // degrees
constexpr float NITRO_KICK_SECONDS = 0.5f;

}  // namespace

void ButtonResponder_Controls::OnStart() {
    applyControlType();
}

// With touch buttons every button shows where the scene put it; tilt steers
// instead of the arrows, and the mode decides the rest.
void ButtonResponder_Controls::applyControlType() {
    GamePlay* race = GamePlay::agent.get();
    if (!race) return;
    auto* rt = getComponent<engine::RectTransform>();
    // The scene's position is taken once, before the nitro button is first moved; taken again
    // later, it could record the tilt position and lose the way back.
    if (rt && !placed_) touchPosition_ = rt->anchoredPosition();
    placed_ = rt != nullptr;
    bool tilt = race->control_type == CONTROLS_TYPE::Tilt;
    int type = race->gameType;
    // A number without a case below, such as PAINT, stays shown in both control types.
    bool shown = true;
    switch (buttonNumber) {
        case STEER_RIGHT:
        case STEER_LEFT:
            shown = !tilt;
            break;
        case FIRE:
            // Under tilt the shooting race swaps the pair: fire is shown there and the throttle
            // hidden, while other modes show the throttle and hide fire.
            shown = !tilt || type == GameType::SHOOTING;
            break;
        case NITRO:
            if (rt) rt->setAnchoredPosition(tilt ? engine::Vec2{touchPosition_.x, TILT_NITRO_Y}
                                                 : touchPosition_);
            shown = !tilt || !isSmashMode(type);
            break;
        case THROTTLE:
            shown = !tilt || type != GameType::SHOOTING;
            break;
    }
    gameObject().setActive(shown);
}

void ButtonResponder_Controls::OnButtonDown() {
    if (GamePlay* race = GamePlay::agent.get()) race->isRemote = true;
    press();
}

void ButtonResponder_Controls::OnButtonHold() {
    press();
    // press() has no branch for fire, so the flag goes up here, on the hold, and comes down in
    // release().
    if (buttonNumber == FIRE) Monitor::shouldFire = true;
}

void ButtonResponder_Controls::OnButtonClicked() {
    release();
    // Spent on the click and not in press(), which the hold also calls and which could use up
    // several nitros in one touch.
    if (buttonNumber == NITRO) assignNitro();
    if (buttonNumber == PAINT)
        if (Player* car = GamePlay::player.get()) car->changeTexture();
}

void ButtonResponder_Controls::OnButtonExit() {
    release();
}

void ButtonResponder_Controls::press() {
    GamePlay* race = GamePlay::agent.get();
    if (!race) return;
    if (buttonNumber == THROTTLE) {
        race->inputVertical = 1;
        race->inputFlag = 1;
    }
    if (buttonNumber == STEER_RIGHT) race->inputRLButtons = 1;
    if (buttonNumber == STEER_LEFT) race->inputRLButtons = -1;
}

// A steering button lets go only of its own direction, so the other one,
// still held, keeps steering.
void ButtonResponder_Controls::release() {
    GamePlay* race = GamePlay::agent.get();
    if (!race) return;
    if (buttonNumber == THROTTLE) race->inputVertical = 0;
    if (buttonNumber == STEER_RIGHT && race->inputRLButtons == 1) race->inputRLButtons = 0;
    if (buttonNumber == STEER_LEFT && race->inputRLButtons == -1) race->inputRLButtons = 0;
    if (buttonNumber == FIRE) Monitor::shouldFire = false;
}

void ButtonResponder_Controls::assignNitro() {
    GamePlay* race = GamePlay::agent.get();
    // Also guards the calls that come from the keyboard, so the count cannot fall below zero here.
    if (!race || race->nitroCount <= 0) return;
    --race->nitroCount;
    if (engine::GameObject* cam = mainCamera())
        engine::Tween::shakeRotation(*cam, NITRO_KICK,
                                     {.duration = NITRO_KICK_SECONDS,
                                      .ease = engine::EaseType::Linear,
                                      .local = true,
                                      .onComplete = [self = engine::Ref(this)] {
                                          // The kick runs on the camera and may outlast this
                                          // button, so the reference is tested before use.
                                          if (self) self->Reset();
                                      }});
    // The tank is set, not added to: with 40 left and a count of 2, a lap race ends up with 100
    // and a count of 1, while a police chase gets 25.
    if (isLapRace(race->gameType)) race->nitro = 100;
    if (race->gameType == GameType::POLICE_CHASE) race->nitro = 25;
    SoundBase::play(&SoundBase::nitroLaunch);
}

void ButtonResponder_Controls::Reset() {
    world().log().line("Reserttttttt");
}

}  // namespace bendway
