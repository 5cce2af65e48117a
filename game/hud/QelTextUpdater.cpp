/*
 * Drives one HUD label from the race, with number saying which value it carries. Start hides or
 * moves the labels a mode has no use for; Update then builds the string in text_ and hands it to
 * show(), which touches the component only on a change. Speed and clock are held back further by
 * due(), and a changed nitro count sets off a short pulse. A score gain runs as a sequence of its
 * own, which shares text_ with Update.
 */
#include "game/hud/QelTextUpdater.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "game/race/GamePlay.h"
#include "game/state/Monitor.h"
#include "game/state/RaceCodes.h"
#include "game/state/TimeText.h"
#include "game/vehicles/Player.h"

namespace bendway {

namespace {

constexpr float SPEED_PERIOD = 0.05f;
constexpr float CLOCK_PERIOD = 0.1f;
// The clock takes the place of the lap row the police chase has no use for.
constexpr float CHASE_CLOCK_RISE = 40;  // reference units

// With c left out, -1 stands in as a number that no label is expected to carry.
bool isOneOf(int n, int a, int b, int c = -1) {
    return n == a || n == b || n == c;
}

}  // namespace

void QelTextUpdater::Start() {
    textComponent = getComponent<engine::Text>();
    // The resting scale, noted before a pulse can change it; both halves of the pulse are measured
    // from it.
    ActualScale = transform().localScale();
    GamePlay* race = GamePlay::agent.get();
    if (world().log().enabled && race)
        world().log().line("text gameplay " + race->gameObject().name() + " (GamePlay)");
    const int type = race ? race->gameType : 0;

    if (type == GameType::POLICE_CHASE) {
        if (isOneOf(number, 2, 3)) gameObject().setActive(false);
        if (number == 6)
            if (auto* r = getComponent<engine::RectTransform>())
                r->setAnchoredPosition(r->anchoredPosition() + engine::Vec2(0, CHASE_CLOCK_RISE));
    } else if (type == GameType::SMASH_AND_CRASH) {
        if (number == 2) gameObject().setActive(false);
        // Here label 3 carries the count of destroyed cars, drawn in the colour of the target.
        if (number == 3) startSequence(setRespectiveColor());
    } else if (type == GameType::SHOOTING) {
        if (isOneOf(number, 2, 3, 6)) gameObject().setActive(false);
    }
    // The score and the gun power belong to the shooting race alone.
    if (type != GameType::SHOOTING && isOneOf(number, 11, 12))
        if (engine::Transform* parent = transform().parent()) parent->gameObject().setActive(false);
}

void QelTextUpdater::Update() {
    GamePlay* race = GamePlay::agent.get();
    Vehicle* me = GamePlay::playerCar();
    // Until both the race and the player's car exist, the label keeps the text it has.
    if (!race || !me || !textComponent) return;
    const int type = race->gameType;
    const bool lapRace = isLapRace(type);
    // One string is kept and refilled, so its storage is reused from step to step.
    text_.clear();

    switch (number) {
        case 1:
            // Behind the start line the distance reads 0, not "00-45".
            stringIn00xFormat(std::max(0, int(me->distance)), text_);
            text_ += " Units";
            show();
            break;
        case 2:  // hidden outside the lap races
            appendDecimal(text_, me->rank);
            show();
            break;
        case 3:
            if (lapRace) {
                text_ += "LAP: ";
                appendDecimal(text_, me->lap);
                text_ += '/';
                appendDecimal(text_, race->totalLaps);
                show();
            } else if (type == GameType::SMASH_AND_CRASH) {
                appendDecimal(text_, race->totalDestroyed);
                text_ += '/';
                appendDecimal(text_, race->toBeDestroyed);
                show();
            }
            break;
        case 4:
            text_ += ordinalSuffix(me->rank);
            show();
            break;
        case 5:
            // The reading is speed.z times 90, cut to a whole number: 1.5 shows as 135.
            updateInterval = SPEED_PERIOD;
            if (!due(SPEED_PERIOD)) break;
            // A chase gives the car its speed before the start, while it
            // stands on the grid: a standing car reads 0.
            appendDecimal(text_, race->raceStatus == RaceStatus::NOT_STARTED
                                     ? 0
                                     : int(me->speed.z * 0.5f * 180));
            show();
            break;
        case 6:  // hidden in the shooting race
            updateInterval = CLOCK_PERIOD;
            if (!due(CLOCK_PERIOD)) break;
            showRaceTime(race->gameTime);
            break;
        case 7:
            appendDecimal(text_, race->nitroCount);
            // show() is true only in the step where the count changes, so the pulse starts once
            // per change and not on each update.
            if (show()) scaleEffect(1.5f);
            break;
        case 8:
            text_ += '/';
            // The player is added to the opponents: 5 of them give "/6".
            appendDecimal(text_, race->totalOpponents + 1);
            show();
            break;
        case 9:
            if (lapRace) text_ += "position";
            if (type == GameType::POLICE_CHASE) text_ += "takedowns";
            if (type == GameType::SMASH_AND_CRASH) text_ += "smashes";
            // A mode that supplies no word leaves the label's present text alone instead of
            // blanking it.
            if (!text_.empty()) show();
            break;
        case 10:
            if (lapRace) text_ += "saved fuel";
            if (type == GameType::POLICE_CHASE || type == GameType::SMASH_AND_CRASH)
                text_ += "saved time";
            if (!text_.empty()) show();
            break;
        case 11:
            if (type != GameType::SHOOTING || race->prevShootingScore >= race->shootingScore) break;
            // An older gain still waiting would wake up and replace the new "+" text with the
            // plain score too early.
            stopAllSequences();
            startSequence(addScore(race->shootingScore - race->prevShootingScore));
            // Caught up at once, so the same gain is not announced again on the next update.
            race->prevShootingScore = race->shootingScore;
            break;
        case 12:
            if (type != GameType::SHOOTING) break;
            text_ += "x ";
            // Power counts from 0 and the label from 1, so power 0 reads "x 1".
            appendDecimal(text_, Monitor::currentPower + 1);
            show();
            break;
        case 13:
        case 14:
            if (type != GameType::SHOOTING) break;
            appendDecimal(text_, number == 13 ? race->shootingBestScore : race->shootingScore);
            show();
            break;
        default:
            break;
    }
}

// Tells the caller whether the text really changed, and skips the component when it did not.
bool QelTextUpdater::show() {
    if (textComponent->text() == text_) return false;
    textComponent->setText(text_);
    return true;
}

bool QelTextUpdater::due(float period) {
    const double now = world().time().realtimeSinceStartup;
    if (!(lastInterval + period < now)) return false;
    // Counted from now and not from the missed deadline, so a long step is followed by one
    // refresh, not a burst of them.
    lastInterval = now;
    return true;
}

// Minutes, seconds and tenths, the tenths followed by a "0": 65.4 s gives 01.05.40.
void QelTextUpdater::showRaceTime(float t) {
    const int s = int(t);
    // Minutes are not carried into hours: 3725 s gives 62.05.00.
    appendTwoDigits(text_, s / 60);
    text_ += '.';
    appendTwoDigits(text_, s % 60);
    text_ += '.';
    appendDecimal(text_, (int(t * 100) % 100) / 10);
    text_ += '0';
    show();
}

// Pads to four digits, so 7 gives 0007 and 123 gives 0123, while 12345 stays whole. It clears out
// first, so a caller must add its own text afterwards, and n must not be negative.
void QelTextUpdater::stringIn00xFormat(int n, std::string& out) {
    out.clear();
    if (n / 10 == 0)
        out += "000";
    else if (n / 100 == 0)
        out += "00";
    else if (n / 1000 == 0)
        out += "0";
    appendDecimal(out, n);
}

// Grows the label to scl times its resting scale, then lets scaleActual bring it back. Since the
// target comes from ActualScale and not from the present scale, pulses that overlap do not add up.
void QelTextUpdater::scaleEffect(float scl) {
    // The tween ends with its object; the updater is looked up again in case
    // it went alone. One pointer keeps the call off the heap.
    engine::Tween::scaleTo(gameObject(), ActualScale * scl,
                           {.duration = 0.1f,
                            .ease = engine::EaseType::InSine,
                            .onComplete = [object = &gameObject()] {
                                if (auto* self = object->getComponent<QelTextUpdater>())
                                    self->scaleActual();
                            }});
}

void QelTextUpdater::scaleActual() {
    // Stops what is left on the object first, so that no other tween pulls at the scale during the
    // way back.
    engine::Tween::stop(gameObject());
    engine::Tween::scaleTo(gameObject(), ActualScale,
                           {.duration = 0.1f, .ease = engine::EaseType::OutBack});
}

// Shows the gain behind the present text for half a second, then the plain total: from 100 to 150
// it reads "100+50", then "150". A further 25 within that time makes it "100+50+25", then "175".
engine::Seq QelTextUpdater::addScore(int scr) {
    if (textComponent) {
        text_.assign(textComponent->text());
        text_ += '+';
        appendDecimal(text_, scr);
        show();
    }
    co_await engine::wait(0.5f);
    // Looked up again after the wait, during which the race or the label may have gone.
    GamePlay* race = GamePlay::agent.get();
    if (!race || !textComponent) co_return;
    // Update has cleared and reused text_ during the wait, so the string is built anew.
    text_.clear();
    appendDecimal(text_, race->shootingScore);
    show();
}

engine::Seq QelTextUpdater::setRespectiveColor() {
    // The rest runs after Start has returned, and so uses the target colour as it stands then.
    co_await engine::wait(0.01f);
    if (auto* gradient = getComponent<engine::Gradient>()) gradient->setEnabled(false);
    if (auto* outline = getComponent<engine::Outline>()) outline->setEffectColor({0, 0, 0, 1});
    GamePlay* race = GamePlay::agent.get();
    if (!race || !textComponent) co_return;
    // targetColor counts from 1: 1 picks colors[0], while 0 or a number past the end leaves the
    // label's colour unchanged.
    const int i = race->targetColor - 1;
    if (i >= 0 && i < int(race->colors.size())) textComponent->setColor(race->colors[i]);
}

}  // namespace bendway
