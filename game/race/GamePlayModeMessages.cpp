// What the timed modes tell the player: the goal and smash messages on the
// lap label, the win celebration, and the shooting gun's icon, bars and
// messages as its power changes.
#include <charconv>
#include <cstdio>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Vibration.h"
#include "engine/tween/Tween.h"
#include "game/race/GamePlay.h"
#include "game/state/Monitor.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/Vehicle.h"

namespace bendway {

using engine::EaseType;
using engine::Vec3;

namespace {

// Shows the timed modes' messages and carries a win through to its end. Label messages share one
// path: the text is set, popIn grows the label from nothing, and a wait or a delayed shrink takes
// it away again. The sequences run across many steps, so they test their labels and the car again
// after waiting. The gun display reads Monitor::currentPower, which has to be up to date before
// SetMultipierBar or changeGunDisplay is started.
constexpr double MESSAGE_TIME = 3;
constexpr float POP_TIME = 0.7f;

// Whole seconds without a decimal point, others as short as they read exactly.
std::string secondsText(float seconds) {
    char digits[32];
    // to_chars writes no terminating zero, so the string is built from the two ends. 60 gives "60"
    // and 22.5 gives "22.5".
    auto end = std::to_chars(digits, digits + sizeof digits, seconds).ptr;
    return std::string(digits, end);
}

}  // namespace

void GamePlay::popIn(engine::Text& label, Vec3 to, EaseType ease) {
    engine::GameObject& o = label.gameObject();
    // Scaled to nothing before it is shown, so the label never flashes at its old size. Stopping
    // the running tweens keeps an earlier shrink from working against the new growth.
    o.transform().setLocalScale({0, 0, 0});
    o.setActive(true);
    engine::Tween::stop(o);
    engine::Tween::scaleTo(o, to, {.duration = POP_TIME, .ease = ease});
}

engine::Seq GamePlay::showSmashedPopUp() {
    engine::Ref<engine::Text> label = lapPopUpLabel;
    if (!label) co_return;
    // A targetColor of 0 wraps to a huge index, fails the bounds test and leaves the label's
    // colour alone.
    const size_t colour = size_t(targetColor - 1);
    if (colour < colors.size()) label->setColor(colors[colour]);
    // Cleared for crash and smash messages so that setInputs does not hide them on throttle; the
    // goal message below sets it to 1.
    lapPopUpFlag = 0;

    Vehicle* me = playerCar();
    // A crash is tested first, so it is announced even when cars have already been smashed.
    if (me && me->isKnockedOut == 1) {
        label->setFontSize(int(float(label->fontSize()) * 1.5f));
        label->setText("Crashed");
        engine::Vibration::vibrate();
    } else if (totalDestroyed != 0) {
        if (totalDestroyed == toBeDestroyed) {
            label->setText("Target\nAchieved");
        } else {
            char words[POP_UP_CHARACTERS];
            // With 4 of 10 smashed this reads "Smashed: 4" and "6 remaining". snprintf cuts off
            // anything beyond the buffer.
            std::snprintf(words, sizeof words, "Smashed: %d\n%d remaining", totalDestroyed,
                          toBeDestroyed - totalDestroyed);
            label->setText(words);
        }
    } else {
        if (gameType == GameType::SMASH_AND_CRASH)
            label->setText("Smash " + std::to_string(toBeDestroyed) + " cars\n in " +
                           secondsText(gameTime) + " seconds.");
        else if (gameType == GameType::SHOOTING)
            label->setText("Shoot all the cars \non the way.");
        // The first throttle dismisses the goal.
        lapPopUpFlag = 1;
    }
    popIn(*label, lapPopUpLabelScale, EaseType::OutBack);
    co_await engine::wait(MESSAGE_TIME);
    if (label) label->gameObject().setActive(false);
}

engine::Seq GamePlay::showWrongSmashedPopUp() {
    engine::Ref<engine::Text> label = lapPopUpLabel;
    if (!label) co_return;
    label->setColor({1, 0, 0, 1});
    // A wrong car does not change the count here; the message repeats what is still to do.
    label->setText("Wrong Smash!\n" + std::to_string(toBeDestroyed - totalDestroyed) +
                   " remaining");
    popIn(*label, lapPopUpLabelScale, EaseType::OutElastic);
    co_await engine::wait(MESSAGE_TIME);
    if (label) label->gameObject().setActive(false);
}

engine::Seq GamePlay::celebrateWin(double lastPause) {
    // Set before the first wait, because goalMet needs it at 0 and would otherwise ask for another
    // celebration on later steps. It also stops the countdown and lets driveOn take over.
    winFlag = 1;
    for (double pause : {0.5, 0.5, 0.5, lastPause}) {
        animateWinEffect();
        animateWinEffect();
        co_await engine::wait(pause);
    }
    // The win is recorded only after the bursts, 2.5 s in when the last pause is 1. The car is
    // looked up here rather than held across the waits.
    if (Vehicle* me = playerCar()) me->reached = Reached::GOAL_MET;
}

engine::Seq GamePlay::displaySmashCrashStats() {
    return celebrateWin(1);
}

engine::Seq GamePlay::SetMultipierBar() {
    // A full third of a level: the bar flashes full (a new level, or the
    // series broke), then starts again.
    const int part = seriesDestroyedCount % 3;
    if (part == 0) {
        if (multiplierBar) multiplierBar->setFillAmount(1);
        co_await engine::wait(POP_TIME);
        if (multiplierBar) multiplierBar->setFillAmount(0);
    } else if (multiplierBar) {
        // A series of 7 leaves a remainder of 1 and fills a third of the bar.
        multiplierBar->setFillAmount(float(part) / 3);
    }
    // Power 0 fills a tenth and power 9 the whole bar. After a flash this uses the power as it is
    // by then, not as it was when the sequence began.
    if (weaponBar) weaponBar->setFillAmount(float(Monitor::currentPower + 1) / 10);
}

void GamePlay::ResetWeaponScale() {
    if (currentWeapon) currentWeapon->transform().setLocalScale({1, 1, 1});
}

// The caller must have checked that currentWeapon is set and that the power is a valid index into
// weapons; neither is tested here.
void GamePlay::changeGunDisplay() {
    const int power = Monitor::currentPower;
    currentWeapon->setSprite(weapons[size_t(power)]);
    engine::GameObject& gun = currentWeapon->gameObject();
    gun.transform().setLocalScale({0, 0, 0});
    engine::Tween::stop(gun);
    engine::Tween::scaleTo(gun, {1, 1, 1}, {.duration = POP_TIME, .ease = EaseType::OutBack});
    // Runs just after the 0.7 s growth has ended, so it settles the icon at full size without
    // cutting the tween short.
    invoke([this] { ResetWeaponScale(); }, 0.75f);

    const float shown = 100.0f / 255;
    const char* note;
    engine::Color colour;
    // Only the new power decides the message: 0 is told as a downgrade, anything higher as an
    // upgrade.
    if (power < 1) {
        colour = {1, shown, shown, 1};
        note = "Car Missed!\nGun downgraded to 1.";
    } else {
        if (weaponPopUpLabel) {
            auto& words = rewardWords;
            weaponPopUpLabel->setText(words[size_t(world().random().range(0, int(words.size()) - 1))]);
            popIn(*weaponPopUpLabel, {1, 1, 1}, EaseType::OutBack);
            // Has to come after popIn, which stops the label's tweens. The word is full size from
            // 0.7 s to 1.5 s and gone at 1.9 s.
            engine::Tween::scaleTo(weaponPopUpLabel->gameObject(), {0, 0, 0},
                                   {.duration = 0.4f, .delay = 1.5f, .ease = EaseType::InBack});
        }
        colour = {shown, 1, shown, 1};
        note = "Gun Upgraded";
    }
    if (!weaponNotifyLabel) return;
    weaponNotifyLabel->setColor(colour);
    weaponNotifyLabel->setText(note);
    popIn(*weaponNotifyLabel, {1, 1, 1}, EaseType::OutBack);
    engine::Tween::scaleTo(weaponNotifyLabel->gameObject(), {0, 0, 0},
                           {.duration = 0.4f, .delay = 2.5f, .ease = EaseType::InBack});
}

}  // namespace bendway
