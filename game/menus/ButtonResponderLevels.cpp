/*
 * Draws one carousel card from its level's stored rank, best score and maximum, and opens the
 * vehicle choice when an unlocked card is tapped. After a win the card before the fresh level
 * counts up its badges and score, then tells the carousel to scroll on, and unlockLevel later
 * reveals the fresh card. The carousel's animationFlag is shared by the cards: the count-up sets
 * it to 1, which disables them, and unlockLevel sets it back to 0.
 */
#include "game/menus/ButtonResponderLevels.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/LevelsManager.h"
#include "game/services/SoundBase.h"
#include "game/state/PrefKeys.h"

namespace bendway {

using engine::Vec3;

namespace {

constexpr float LABEL_HEIGHT = 0.05f;  // of the screen's height

// Badges a best place earns: three for first, two for second, one for third.
int badgesFor(int rank) {
    return rank >= 1 && rank <= 3 ? 4 - rank : 0;
}

}  // namespace

int ButtonResponderLevels::storedRank() const {
    return LevelsManager::rankOf(world(), buttonNumber);
}

int ButtonResponderLevels::bestScore() const {
    int m = LevelsManager::mode(world());
    return keys::readInt(world().prefs(), keys::numbered(keys::bestScorePrefix(m), buttonNumber));
}

int ButtonResponderLevels::maximumScore() const {
    return keys::readInt(world().prefs(), keys::numbered(keys::MAXIMUM_SCORE, buttonNumber));
}

void ButtonResponderLevels::OnStart() {
    engine::World& w = world();
    int m = LevelsManager::mode(w);
    if (!LevelsManager::carouselMode(m)) return;
    LevelsManager* carousel = LevelsManager::agent.get();
    // The colours are indexed from mode 1, so mode 2 takes the second one; a mode past the end of
    // the list keeps the outline it has.
    if (outline && carousel && size_t(m) <= carousel->borderColors.size())
        outline->setColor(carousel->borderColors[size_t(m - 1)]);
    std::string rankKey = keys::cardRankPrefix(m);
    // Level 1 is always open.
    if (keys::readInt(w.prefs(), keys::numbered(rankKey, 1)) == keys::CARD_LOCKED)
        w.prefs().setInt(keys::numbered(rankKey, 1), keys::CARD_OPEN);
    // This is read after level 1 was opened above, so the first card is not drawn as locked on a
    // first visit.
    int rank = storedRank();
    int fresh = keys::readInt(w.prefs(), keys::FRESH_LEVEL_UNLOCKED);
    if (m != 1) w.log().line(rankKey + ": " + std::to_string(rank));
    if (levelNumberLabel) levelNumberLabel->setText(std::to_string(buttonNumber));

    // The fresh level is drawn locked even though its rank may already say open, so that
    // unlockLevel has something to reveal once the carousel arrives.
    if (rank == keys::CARD_LOCKED || fresh == buttonNumber) {
        if (levelLockedSet) levelLockedSet->setActive(true);
        if (scoreLabelSet) scoreLabelSet->setActive(false);
        if (fullScoreStar) fullScoreStar->setActive(false);
        showBadgeSlots(false);
        if (mapIcon && carousel) mapIcon->setTexture(carousel->lockTexture);
        if (mapBg && carousel) {
            mapBg->setTexture(nullptr);
            mapBg->setColor(carousel->mapBgColor);
        }
        return;
    }
    if (mapBg && carousel) {
        mapBg->setTexture(carousel->mapBgTexture);
        mapBg->setColor({1, 1, 1, 1});
    }
    // With level 4 fresh, card 3 goes this way. Its background is set above because the sequence
    // does not touch it.
    if (fresh != 0 && fresh == buttonNumber + 1) {
        startSequence(animateLevelBadgesAndUnlockLevel());
        return;
    }
    if (levelLockedSet) levelLockedSet->setActive(false);
    showBadgeSlots(true);
    showScore();
    showBadges(rank);
}

void ButtonResponderLevels::OnUpdate() {
    LevelsManager* carousel = LevelsManager::agent.get();
    if (carousel) isEnabled = carousel->animationFlag == 0;
}

void ButtonResponderLevels::OnButtonClicked() {
    LevelsManager* carousel = LevelsManager::agent.get();
    // A press that moved the carousel is a drag and must not start a level.
    if (carousel && carousel->dragged) return;
    respondToButtonClick();
}

void ButtonResponderLevels::respondToButtonClick() {
    engine::World& w = world();
    SoundBase::play(&SoundBase::click);
    if (!LevelsManager::carouselMode(LevelsManager::mode(w))) return;
    LevelsManager* carousel = LevelsManager::agent.get();
    if (storedRank() != keys::CARD_LOCKED) {
        if (carousel) carousel->loading();
        w.prefs().setInt(keys::SELECTED_LEVEL, buttonNumber);
        w.scenes().load("VehicleSelection");
        return;
    }
    // The label appears at the card's own x and at 5% of the screen's height, so at 54 on a screen
    // 1080 high.
    if (carousel)
        carousel->popUpLabel(
            {transform().position().x, w.ui().screenSize().y * LABEL_HEIGHT});
}

void ButtonResponderLevels::showScore() {
    int maximum = maximumScore(), best = bestScore();
    if (scoreLabel)
        scoreLabel->setText(maximum < 1 ? "0"
                                        : std::to_string(best) + "/" + std::to_string(maximum));
    // An unset maximum of 0 must not count as a full score, or a card with 0 out of 0 would earn
    // the star.
    if (fullScoreStar) fullScoreStar->setActive(maximum >= 1 && best >= maximum);
}

void ButtonResponderLevels::showBadges(int rank) {
    LevelsManager* carousel = LevelsManager::agent.get();
    if (!carousel) return;
    // Both limits apply: second place earns two badges, but with a single texture loaded only the
    // first slot is filled.
    for (int slot = 0; slot < badgesFor(rank) && size_t(slot) < carousel->badgeTextures.size();
         ++slot)
        if (badgeIcons[size_t(slot)])
            badgeIcons[size_t(slot)]->setTexture(carousel->badgeTextures[size_t(slot)]);
}

void ButtonResponderLevels::showBadgeSlots(bool shown) {
    for (auto& badge : badgeIcons)
        if (badge) badge->gameObject().setActive(shown);
}

void ButtonResponderLevels::unlockLevel() {
    LevelsManager* carousel = LevelsManager::agent.get();
    if (levelLockedSet) levelLockedSet->setActive(false);
    if (scoreLabelSet) scoreLabelSet->setActive(true);
    showBadgeSlots(true);
    if (mapBg && carousel) {
        mapBg->setTexture(carousel->mapBgTexture);
        mapBg->setColor({1, 1, 1, 1});
    }
    showScore();
    showBadges(storedRank());
    // The count-up on the card before left this at 1; until it is 0 again no card accepts a tap.
    if (carousel) carousel->animationFlag = 0;
    SoundBase::play(&SoundBase::unlockLevel);
}

void ButtonResponderLevels::playBadgeSound() {
    world().log().line("playBadgeSound");
    SoundBase::play(&SoundBase::badgeHit);
}

engine::Seq ButtonResponderLevels::animateLevelBadgesAndUnlockLevel() {
    if (LevelsManager* carousel = LevelsManager::agent.get()) carousel->animationFlag = 1;
    if (levelLockedSet) levelLockedSet->setActive(false);
    showBadgeSlots(false);
    if (fullScoreStar) fullScoreStar->setActive(false);
    // The maximum is read once, before the first wait, so the total shown stays the same through
    // the whole count.
    int maximum = maximumScore();
    if (scoreLabel) scoreLabel->setText("0/" + std::to_string(maximum));
    co_await engine::wait(1);

    if (LevelsManager::carouselMode(LevelsManager::mode(world()))) {
        int rank = storedRank();
        showBadges(rank);
        // Three badges, for a first place, drop in from a larger size than one or two do.
        float start = rank == 1 ? 2.5f : 2;
        engine::Ref<ButtonResponderLevels> self = this;
        for (int slot = 0; slot < badgesFor(rank); ++slot) {
            engine::RawImage* badge = badgeIcons[size_t(slot)].get();
            if (!badge) continue;
            engine::GameObject& g = badge->gameObject();
            g.setActive(true);
            g.transform().setLocalScale(Vec3(start));
            engine::Tween::scaleTo(g, Vec3(1),
                                   {.duration = 0.25f,
                                    .ease = engine::EaseType::InSine,
                                    .onComplete = [self] {
                                        if (self) self->playBadgeSound();
                                    }});
            // The wait equals the tween's length, so each badge starts as the one before it lands.
            // Second place takes two such steps, half a second, before the pause below.
            co_await engine::wait(0.25);
        }
        co_await engine::wait(0.7);

        int best = bestScore();
        // Each point costs one wait and one tick, so a best score of 120 adds about 1.2 seconds.
        // With a best score or a maximum of 0 the loop is skipped and the label keeps its starting
        // text.
        for (int i = 1; maximum >= 1 && best >= i; ++i) {
            if (scoreLabel) scoreLabel->setText(std::to_string(i) + "/" + std::to_string(maximum));
            SoundBase::play(&SoundBase::tickSound);
            co_await engine::wait(0.01);
        }
        if (maximum > 0 && best >= maximum && fullScoreStar) {
            engine::GameObject& star = *fullScoreStar;
            star.setActive(true);
            star.transform().setLocalScale(Vec3(0));
            engine::Tween::scaleTo(star, Vec3(1),
                                   {.duration = 0.25f, .ease = engine::EaseType::InSine});
            engine::Tween::rotateBy(star, {0, 0, 1},
                                    {.duration = 0.5f, .ease = engine::EaseType::OutSine});
            SoundBase::play(&SoundBase::bestStar);
            co_await engine::wait(0.25);
        }
    }
    co_await engine::wait(1);
    // The flag is still 1 here, so the cards stay disabled during the scroll; unlockLevel clears
    // it.
    if (LevelsManager* carousel = LevelsManager::agent.get()) carousel->scrollToNextLevel();
}

}  // namespace bendway
