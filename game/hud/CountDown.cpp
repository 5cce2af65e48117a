/*
 * Runs the start of a race as one sequence on a text label. Start picks the modes that count down,
 * notes the label's scale and shrinks it to nothing; the sequence then pops each number up from
 * zero, sets the race status to RACING after "GO!" and finally shrinks the label and destroys the
 * signal. The signal's colour follows along, red from Awake and green once the race is on.
 */
#include "game/hud/CountDown.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Text.h"
#include "game/race/GamePlay.h"
#include "game/services/SoundBase.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"

namespace bendway {

namespace {

const engine::Color SIGNAL_RED{1, 0, 0, 0.5f};
const engine::Color SIGNAL_GREEN{0, 1, 0, 0.5f};

}  // namespace

void CountDown::Awake() {
    setSignalColor(SIGNAL_RED);
}

void CountDown::setSignalColor(const engine::Color& c) {
    if (!signal) return;
    auto* renderer = signal->getComponentInChildren<engine::MeshRenderer>(true);
    if (!renderer || !renderer->material) return;
    // The signal's material may be shared; it gets a copy of its own to colour.
    if (renderer->material.use_count() > 1)
        renderer->material = std::make_shared<engine::Material>(*renderer->material);
    renderer->material->color = c;
}

void CountDown::Start() {
    // Zero means unset; a zero interval would also give the scale tweens no duration.
    if (interval == 0) interval = 0.5f;
    // Without a race controller the mode comes from the saved preferences.
    int type = GamePlay::agent ? GamePlay::agent->gameType
                               : keys::readInt(world().prefs(), keys::GAME_TYPE, 0);
    if (type != GameType::POLICE_CHASE && type != GameType::SMASH_AND_CRASH)
        startSequence(startCountDown());
    // Noted after the sequence is started but still in time, since the sequence waits at least
    // once before it reads actualScale.
    actualScale = transform().localScale();
    transform().setLocalScale({0, 0, 0});
}

engine::Seq CountDown::startCountDown() {
    if (GamePlay::agent && GamePlay::agent->animateCamera)
        co_await engine::wait(2);
    else
        interval = 0.15f;

    int value = maxValue;
    while (true) {
        // With an interval of 0.5 and maxValue 3, the camera's 2 s are followed by 3 at 2.5 s, 2
        // at 3 s, 1 at 3.5 s and "GO!" at 4 s. The value is then -1 and no wait lies between, so
        // the race starts in the same step as "GO!" shows.
        if (value < 0) {
            if (GamePlay::agent) GamePlay::agent->raceStatus = RaceStatus::RACING;
            setSignalColor(SIGNAL_GREEN);
            co_await engine::wait(interval);
            break;
        }
        co_await engine::wait(interval);
        bool go = value == 0;
        if (auto* g = getComponent<engine::Gradient>()) {
            g->setTopColor(go ? engine::Color32{0, 192, 0, 255} : engine::Color32{192, 0, 0, 255});
            g->setBottomColor(go ? engine::Color32{0, 64, 0, 255} : engine::Color32{64, 0, 0, 255});
        }
        if (auto* text = getComponent<engine::Text>())
            text->setText(go ? std::string("GO!") : std::to_string(value));
        SoundBase::play(go ? &SoundBase::goNow : &SoundBase::countdown);
        transform().setLocalScale({0, 0, 0});
        engine::Tween::scaleTo(gameObject(), actualScale,
                               {.duration = interval / 5, .ease = engine::EaseType::OutBack});
        --value;
    }

    engine::Tween::scaleTo(gameObject(), {0, 0, 0},
                           {.duration = interval / 5, .ease = engine::EaseType::InSine});
    // The shrink takes a fifth of an interval; the green signal stays for three before it is
    // destroyed.
    co_await engine::wait(3 * interval);
    if (signal) world().destroy(signal.get());
}

}  // namespace bendway
