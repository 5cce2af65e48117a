/*
 * Runs the results screen through the states in animationFlag: FADING, BADGE, COUNTING and
 * FINISHED. Start fills the labels, hides the buttons and stores the record. Update fades the
 * background in and, once it is opaque, shows the badge and its stars for ranks 1 to 3 or goes
 * straight to counting for lower places. respondToNextButton slides the badge away to start the
 * count from BADGE, and opens the next scene from FINISHED. These steps share rank and
 * nextButtonPosition, which must be set before the step that reads them.
 */
#include "game/results/RaceCompletedStats.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/hud/RaceActions.h"
#include "game/race/GamePlay.h"
#include "game/results/RaceResultBoards.h"
#include "game/services/SoundBase.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"
#include "game/vehicles/Vehicle.h"

namespace bendway {

engine::Ref<RaceCompletedStats> RaceCompletedStats::agent;

namespace {

constexpr int PODIUM = 3;
constexpr int STARS = 100;
// How far below its resting place a button starts before it slides up.
constexpr float BUTTON_DROP = 300;

void setText(engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->setText(s);
}

void setShown(engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

// The clamp lets a fade stop at exactly 0 or 1, and Update relies on reaching 1 to end the FADING
// state.
void setAlpha(engine::Graphic& g, float a) {
    engine::Color c = g.color();
    c.a = std::clamp(a, 0.0f, 1.0f);
    g.setColor(c);
}

void stopMusic() {
    if (SoundBase* bank = SoundBase::Instance.get())
        if (bank->audioSource && bank->audioSource->isPlaying()) {
            // Mute stays with the source, so it is cleared here to keep a later sound on it from
            // being silent.
            bank->audioSource->mute = false;
            bank->audioSource->stop();
        }
}

engine::TweenOptions eased(float duration, engine::EaseType ease, float delay = 0) {
    engine::TweenOptions o;
    o.duration = duration;
    o.ease = ease;
    o.delay = delay;
    return o;
}

}  // namespace

void RaceCompletedStats::Awake() {
    agent = this;
}

// The running race decides the type; the stored preference stands in when there is no race.
int RaceCompletedStats::gameType() const {
    GamePlay* race = GamePlay::agent.get();
    return race ? race->gameType : keys::readInt(world().prefs(), keys::GAME_TYPE, 0);
}

// The level the race ran: below 1 it ran level 1, so its records go there.
int RaceCompletedStats::level() const {
    return std::max(1, keys::readInt(world().prefs(), keys::SELECTED_LEVEL, 1));
}

void RaceCompletedStats::Start() {
    auto& prefs = world().prefs();
    // These defaults must be in place before applyEndCode, which replaces the first entry for some
    // endings.
    positionScores = {30, 20, 10};
    setText(totalCoinsLabel, std::to_string(keys::readInt(prefs, keys::TOTAL_COINS, 0)));
    applyEndCode();
    for (auto& b : buttons) setShown(b, false);
    for (auto& b : statsBoxes) setShown(b, false);
    setShown(bestStarIcon, false);
    setText(positionLabel, "");
    if (badge) {
        // Saved before the scale is zeroed, because animateBadge grows both the badge and the
        // position label back to this size.
        badgeActualScale = badge->transform().localScale();
        badge->transform().setLocalScale({0, 0, 0});
    }
    if (positionLabel) positionLabel->transform().setLocalScale({0, 0, 0});
    if (background) setAlpha(*background, 0);

    animationFlag = FADING;
    Vehicle* me = GamePlay::playerCar();
    rank = me ? me->rank : 1;
    setPositionLabel();
    // Cleared before keepRankRecord, which may set it to the level just opened. In the other order
    // that news would be wiped.
    prefs.setInt(keys::FRESH_LEVEL_UNLOCKED, 0);
    // keepRankRecord would otherwise store a place below 1, and rank - 1 as a size_t would wrap to
    // a huge index in the badge and star code.
    rank = std::max(rank, 1);
    keepRankRecord();
    submitRaceResult(gameType(), level());
    stopMusic();
    SoundBase::play(&SoundBase::levelComplete);
}

// Codes without a case keep the heading and scores as they are; an empty tank or a knock-out
// changes the heading alone. For WRECKED the first score follows the target count: a toBeDestroyed
// of 12 gives 60.
void RaceCompletedStats::applyEndCode() {
    Vehicle* me = GamePlay::playerCar();
    GamePlay* race = GamePlay::agent.get();
    const char* heading = nullptr;
    switch (me ? me->reached : Reached::RACING) {
        case Reached::OUT_OF_FUEL: heading = "FUEL LOW"; break;
        case Reached::KNOCKED_OUT: heading = "Knocked-Out"; break;
        case Reached::GOAL_MET:
            heading = "Results";
            positionScores[0] = 50;
            break;
        case Reached::TIME_UP:
            heading = "Time up";
            positionScores[0] = 50;
            break;
        case Reached::WRECKED:
            heading = "Busted";
            positionScores[0] = race ? race->toBeDestroyed * 5 : 0;
            break;
        default: break;
    }
    if (heading) setText(headingLabel, heading);
}

void RaceCompletedStats::setPositionLabel() {
    GamePlay* race = GamePlay::agent.get();
    int type = gameType();
    if (isLapRace(type)) {
        setText(positionLabel, std::to_string(rank));
        static const char* const SUFFIXES[] = {"st", "nd", "rd"};
        // Rank 2 takes entry 1, "nd". From fourth place on, the suffix label is left untouched.
        if (rank >= 1 && rank <= PODIUM) setText(suffixLabel, SUFFIXES[rank - 1]);
    } else if (race && (type == GameType::POLICE_CHASE || type == GameType::SMASH_AND_CRASH)) {
        setText(positionLabel, type == GameType::POLICE_CHASE
                                   ? "Takedowns: " + std::to_string(race->opponentsTakenDown)
                                   : "Smash Count: " + std::to_string(race->totalDestroyed));
        // The count is a whole phrase instead of a bare number, so it gets a fixed font size and
        // is centred sideways at its old height.
        if (positionLabel) {
            positionLabel->setFontSize(30);
            if (auto* r = positionLabel->gameObject().getComponent<engine::RectTransform>())
                r->setAnchoredPosition({0, r->anchoredPosition().y});
        }
        setText(suffixLabel, "");
    }
}

// Places below third, and types outside the range from LAP_RACE to SMASH_AND_CRASH, store nothing
// and open nothing. The keys use cardRankPrefix with its own locked and open values, while
// RaceComplete::rankRecords uses levelRankPrefix.
void RaceCompletedStats::keepRankRecord() {
    int type = gameType();
    if (rank > PODIUM || type < GameType::LAP_RACE || type > GameType::SMASH_AND_CRASH) return;
    auto& prefs = world().prefs();
    const char* prefix = keys::cardRankPrefix(type);
    int L = level();
    std::string here = keys::numbered(prefix, L), next = keys::numbered(prefix, L + 1);
    int value = keys::readInt(prefs, here, 0);
    // A stored 3 gives way to a 2, but a 2 is not replaced by a 3.
    if (value == keys::CARD_OPEN || value > rank) prefs.setInt(here, rank);
    if (keys::readInt(prefs, next, 0) == keys::CARD_LOCKED) {
        prefs.setInt(next, keys::CARD_OPEN);
        prefs.setInt(keys::FRESH_LEVEL_UNLOCKED, L + 1);
    }
    world().log().line(std::string(prefix) + std::to_string(L) + ": " + std::to_string(rank));
}

void RaceCompletedStats::Update() {
    Vehicle* me = GamePlay::playerCar();
    int type = gameType();
    bool slow = (type == GameType::POLICE_CHASE || type == GameType::SMASH_AND_CRASH) && me &&
                me->reached == Reached::GOAL_MET;
    // Alpha change for this frame: at 2 per second the fade from 0 to 1 takes half a second, and
    // at 0.5 it takes two seconds.
    float step = (slow ? 0.5f : 2.0f) * world().time().deltaTime;
    if (background) setAlpha(*background, background->color().a + step);
    if (background222) setAlpha(*background222, background222->color().a - step);
    // The state test lets the code below run once, although the background stays opaque in later
    // frames.
    if (!background || background->color().a < 1 || animationFlag != FADING) return;
    animationFlag = BADGE;
    if (GamePlay* race = GamePlay::agent.get()) race->inputVertical = 0;
    if (rank < 4) {
        animateBadge();
        return;
    }
    // Set before launchStats, which moves a shooting race on to FINISHED; the other order would
    // undo that.
    animationFlag = COUNTING;
    // This path skips launchButton, so the resting place that launchButtons needs is saved here.
    if (!buttons.empty() && buttons[0]) nextButtonPosition = buttons[0]->transform().position();
    launchStats();
}

void RaceCompletedStats::animateBadge() {
    size_t r = size_t(rank - 1);
    if (r < positionIcons.size()) {
        if (badge) badge->setTexture(positionIcons[r]);
        if (smallBadge) smallBadge->setTexture(positionIcons[r]);
    }
    if (r < positionNames.size()) setText(smallPositionLabel, positionNames[r]);
    if (GamePlay* race = GamePlay::agent.get()) {
        // In these two modes the count replaces the place name just written, so the order matters.
        if (gameType() == GameType::POLICE_CHASE)
            setText(smallPositionLabel, "Takedowns: " + std::to_string(race->opponentsTakenDown));
        if (gameType() == GameType::SMASH_AND_CRASH)
            setText(smallPositionLabel, "Smash count: " + std::to_string(race->totalDestroyed));
    }
    startSequence(animate2DStars());
    auto grow = eased(2, engine::EaseType::OutElastic);
    if (badge) engine::Tween::scaleTo(badge->gameObject(), badgeActualScale, grow);
    if (positionLabel) engine::Tween::scaleTo(positionLabel->gameObject(), badgeActualScale, grow);
    SoundBase::play(&SoundBase::animateBadge);
}

// Waits 0.1 seconds, throws the stars, waits another second and brings in the next button, so the
// button starts about 1.1 seconds after the badge. Without a badge or template the waits and the
// button still happen.
engine::Seq RaceCompletedStats::animate2DStars() {
    co_await engine::wait(0.1);
    if (badge && starTemplate) {
        engine::Vec2 screen = world().ui().screenSize();
        // The stars go under the badge's parent, not the badge, whose scale is still growing from
        // zero and would shrink them too.
        engine::Transform* parent = badge->transform().parent();
        engine::Color colour = size_t(rank - 1) < starColors.size()
                                   ? starColors[size_t(rank - 1)]
                                   : engine::Color{1, 1, 1, 1};
        engine::Random& random = world().random();
        for (int i = 0; i < STARS; ++i) {
            engine::GameObject& star = world().instantiate(starTemplate, parent);
            engine::Vec3 p = badge->transform().position();
            star.transform().setPosition(p);
            if (auto* image = star.getComponent<engine::RawImage>()) image->setColor(colour);
            // Each star lands within 0.3 of the screen size from the badge: on a 1000 wide screen,
            // up to 300 to either side.
            float dx = random.range(-0.3f * screen.x, 0.3f * screen.x);
            float dy = random.range(-0.3f * screen.y, 0.3f * screen.y);
            engine::Tween::moveTo(star, {p.x + dx, p.y + dy, 0},
                                  eased(1, engine::EaseType::OutSine));
        }
    }
    co_await engine::wait(1);
    launchButton();
}

void RaceCompletedStats::launchButton() {
    if (buttons.empty() || !buttons[0]) return;
    engine::GameObject& next = *buttons[0];
    // The resting place is saved before the button is moved down, both as the target of this slide
    // and for launchButtons later.
    nextButtonPosition = next.transform().position();
    next.transform().setPosition(nextButtonPosition - engine::Vec3{0, BUTTON_DROP, 0});
    next.setActive(true);
    engine::Tween::moveTo(next, nextButtonPosition, eased(0.5f, engine::EaseType::OutSine));
}

void RaceCompletedStats::respondToNextButton() {
    if (animationFlag == BADGE) {
        float x = -0.5f * world().ui().screenSize().x;
        auto away = eased(1, engine::EaseType::InBack);
        auto leave = [&](engine::GameObject& o, engine::TweenOptions options) {
            engine::Vec3 p = o.transform().position();
            engine::Tween::moveTo(o, {x, p.y, p.z}, std::move(options));
        };
        if (positionLabel) leave(positionLabel->gameObject(), away);
        if (!buttons.empty() && buttons[0]) leave(*buttons[0], away);
        if (badge) {
            engine::Ref<RaceCompletedStats> self = this;
            // Set after the label and button have taken their options, so only the badge's slide
            // carries the callback and launchStats runs once. The reference is tested because the
            // screen may be gone when the slide ends.
            away.onComplete = [self] {
                if (self) self->launchStats();
            };
            leave(badge->gameObject(), away);
        } else {
            launchStats();
        }
        // Changes at once, not when the slide ends, so a second press meanwhile matches neither
        // branch and does nothing.
        animationFlag = COUNTING;
    } else if (animationFlag == FINISHED) {
        stopMusic();
        openLevelMap(world(), gameType() == GameType::SHOOTING ? MAIN_MENU_SCENE : LEVELS_SCENE);
    }
}

void RaceCompletedStats::Restart() {
    restartRace(world());
}

void RaceCompletedStats::launchStats() {
    int type = gameType();
    if (type >= GameType::LAP_RACE && type <= GameType::SMASH_AND_CRASH) {
        startSequence(countScores(scoreCard(tally())));
        return;
    }
    // A shooting race has no score to count (its result is kept at the race
    // end): its buttons come in at once so the screen can be left.
    launchButtons();
    animationFlag = FINISHED;
}

void RaceCompletedStats::launchButtons() {
    // The next button may have been slid off to the left, so it is put back before the loop reads
    // its position as the place to rest.
    if (!buttons.empty() && buttons[0]) buttons[0]->transform().setPosition(nextButtonPosition);
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        engine::GameObject& b = *buttons[i];
        engine::Vec3 rest = b.transform().position();
        b.transform().setPosition(rest - engine::Vec3{0, BUTTON_DROP, 0});
        b.setActive(true);
        // Buttons rise one after another, 0.25 seconds apart: the third starts at 0.5 and arrives
        // at 1 second.
        engine::Tween::moveTo(b, rest,
                              eased(0.5f, engine::EaseType::OutSine, float(i) * 0.25f));
    }
}

void RaceCompletedStats::OnDestroy() {
    // Leaves the reference alone if another instance has claimed it since.
    if (agent == this) agent = nullptr;
}

}  // namespace bendway
