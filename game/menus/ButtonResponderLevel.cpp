/*
 * Draws one level of the map from its stored rank and the number of the freshly unlocked level,
 * and reacts to taps on it. After a win the button before the fresh level plays its badge sequence
 * and asks the map to scroll on; unlockLevel then turns the fresh level's lock into a badge. Ranks
 * are read from the preferences at each use under the current mode's level name, so a change made
 * elsewhere shows at the next read. The map's animationFlag decides when taps count.
 */
#include "game/menus/ButtonResponderLevel.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/hud/UIFadeOut.h"
#include "game/menus/LevelSelection.h"
#include "game/services/ServiceBridge.h"
#include "game/services/SoundBase.h"
#include "game/state/PrefKeys.h"

namespace bendway {

using engine::Vec2;
using engine::Vec3;

namespace {

const engine::Color OPEN_GREEN{0, 1, 0, 1};
// Where an open level's badge sits: the card's top-left corner.
const Vec2 BADGE_POSITION{-100, 105};
const Vec2 BADGE_SIZE{50, 50};
constexpr int LOCKED = -1;

int freshLevel(const engine::PrefStore& prefs) {
    return keys::readInt(prefs, keys::FRESH_LEVEL_UNLOCKED);
}

}  // namespace

int ButtonResponderLevel::storedRank() const {
    return keys::readInt(world().prefs(),
                         keys::numbered(LevelSelection::gameTypeLevelName, buttonNumber));
}

void ButtonResponderLevel::OnStart() {
    if (watchVideoButton) watchVideoButton->setActive(false);
    if (lockedSet) rwIcon = lockedSet->gameObject().getComponent<engine::RawImage>();
    int fresh = freshLevel(world().prefs());
    // With level 4 fresh, button 3 takes this branch and plays its badge, while button 4 keeps its
    // lock picture until unlockLevel runs on it.
    if (fresh != 0 && fresh == buttonNumber + 1) {
        if (headingLabel) headingLabel->setColor(OPEN_GREEN);
        startSequence(animateLevelBadgesAndUnlockLevel());
        return;
    }
    // A locked level offers its video; the level before it must be open for
    // the video to be asked for.
    if (storedRank() == LOCKED) {
        if (watchVideoButton) watchVideoButton->setActive(true);
        return;
    }
    if (fresh == buttonNumber) return;  // opens with its animation, after the scroll
    showBadge(storedRank());
}

void ButtonResponderLevel::OnUpdate() {
    LevelSelection* map = LevelSelection::agent.get();
    if (!map) return;
    // Only 0 and 1 change the state; with another flag value the button stays as it was. The video
    // button follows along below.
    if (map->animationFlag == 1) isEnabled = false;
    if (map->animationFlag == 0) isEnabled = true;
    if (watchVideoButton)
        if (auto* video = watchVideoButton->getComponent<engine::Button>())
            video->interactable = isEnabled;
}

void ButtonResponderLevel::OnButtonClicked() {
    if (LevelSelection::isAlertInProgress != 0) return;
    respondToButtonClick();
}

void ButtonResponderLevel::respondToButtonClick() {
    engine::World& w = world();
    int rank = storedRank();
    w.log().line("LevelRank: " + std::to_string(rank));
    if (rank == LOCKED) {
        w.log().line("*****");
        popLock();
        SoundBase::play(&SoundBase::checkpoint);
        return;
    }
    engine::PrefStore& prefs = w.prefs();
    prefs.setInt(keys::SELECTED_LEVEL, buttonNumber);
    if (LevelSelection* map = LevelSelection::agent.get()) map->displayLoading();
    w.log().line("Button Number=" + std::to_string(buttonNumber));
    // The number is appended to the shared name, so "Name" becomes "Name7" for level 7; it is not
    // replaced.
    LevelSelection::levelName += std::to_string(buttonNumber);
    w.scenes().load(keys::readInt(prefs, keys::GAME_TYPE) == 1 ? "LevelReview" : "GamePlay");
    // The mode's level name is part of the key, so each such name remembers its own last started
    // level.
    prefs.setInt(keys::LAST_STARTED_LEVEL + LevelSelection::gameTypeLevelName, buttonNumber);
    SoundBase::play(&SoundBase::click);
}

// A copy of the lock that grows and fades where it sits.
void ButtonResponderLevel::popLock() {
    engine::RawImage* icon = rwIcon.get();
    engine::RectTransform* lock = lockedSet.get();
    if (!icon || !lock) return;
    engine::GameObject& copy = world().createObject("LockCopy", &transform());
    auto& rt = copy.addComponent<engine::RectTransform>();
    rt.setAnchors(lock->anchorMin(), lock->anchorMax());
    rt.setPivot(lock->pivot());
    rt.setSizeDelta(lock->sizeDelta());
    // The copy takes the lock's world position, so it covers the lock even though its parent is
    // this button and not the lock's own parent.
    copy.transform().setPosition(lock->transform().position());
    copy.transform().setLocalScale(lock->transform().lossyScale());
    auto& image = copy.addComponent<engine::RawImage>();
    image.setTexture(icon->texture());
    image.setColor(icon->color());
    // The copy lies over the button and must not catch the presses meant for it.
    image.raycastTarget = false;
    auto& fade = copy.addComponent<UIFadeOut>();
    fade.shouldRotate = false;
    fade.shouldScale = true;
}

void ButtonResponderLevel::showBadge(int rank) {
    LevelSelection* map = LevelSelection::agent.get();
    // A rank outside the badge list, such as -1, leaves the texture alone, but the position, size
    // and heading colour below still change to those of an open level.
    if (rwIcon && map && rank >= 0 && rank < int(map->badgeImages.size()))
        rwIcon->setTexture(map->badgeImages[size_t(rank)]);
    if (lockedSet) {
        lockedSet->setAnchoredPosition(BADGE_POSITION);
        lockedSet->setSizeDelta(BADGE_SIZE);
    }
    if (headingLabel) headingLabel->setColor(OPEN_GREEN);
}

engine::Seq ButtonResponderLevel::animateLevelBadgesAndUnlockLevel() {
    world().log().line("Unlockeeeeee");
    if (watchVideoButton) watchVideoButton->setActive(false);
    if (LevelSelection* map = LevelSelection::agent.get()) map->setScrollingEnabled(false);
    // The icon is hidden for the first second so that the badge can land on an empty spot.
    if (rwIcon) rwIcon->setEnabled(false);
    co_await engine::wait(1);

    int rank = storedRank();
    world().log().line("LevelRank: " + std::to_string(rank));
    if (rank != LOCKED && lockedSet) {
        showBadge(rank);
        if (rwIcon) rwIcon->setEnabled(true);
        engine::GameObject& icon = lockedSet->gameObject();
        // The badge starts at two and a half times its size and shrinks to normal in a quarter
        // second; the sound and the shake come when it lands.
        icon.transform().setLocalScale(Vec3(2.5f));
        // The tween may end after this button is gone, so the callback holds a Ref and tests it
        // before the call.
        engine::Ref<ButtonResponderLevel> self = this;
        engine::Tween::scaleTo(icon, Vec3(1),
                               {.duration = 0.25f,
                                .ease = engine::EaseType::InSine,
                                .onComplete = [self] {
                                    if (self) self->playBadgeSound();
                                }});
    }
    // The landing takes 0.25 seconds and the shake 0.5, so both are over about a quarter second
    // before the map scrolls.
    co_await engine::wait(1);
    if (LevelSelection* map = LevelSelection::agent.get()) map->scrollToNextLevel();
}

void ButtonResponderLevel::playBadgeSound() {
    world().log().line("playBadgeSound");
    engine::Tween::shakePosition(gameObject(), {1, 2, 0}, {.duration = 0.5f});
    SoundBase::play(&SoundBase::badgeHit);
}

engine::Seq ButtonResponderLevel::unlockLevel() {
    if (!lockedSet) co_return;
    engine::GameObject& icon = lockedSet->gameObject();
    engine::Tween::scaleTo(icon, Vec3(0), {.duration = 0.3f});
    // The wait is slightly longer than the 0.3 second shrink, so the picture is swapped and moved
    // while its scale is zero and the jump to the corner is not seen.
    co_await engine::wait(0.35);
    showBadge(0);
    engine::Tween::scaleTo(icon, Vec3(1), {.duration = 0.3f});
    LevelSelection* map = LevelSelection::agent.get();
    // This gives back the scrolling that the previous level's badge sequence took away, unless an
    // alert is still up.
    if (map && LevelSelection::isAlertInProgress == 0) map->setScrollingEnabled(true);
    SoundBase::play(&SoundBase::unlockLevel);
}

void ButtonResponderLevel::WatchVideoAd() {
    world().log().line("WV_UN_" + std::to_string(buttonNumber));
    int previous = keys::readInt(
        world().prefs(), keys::numbered(LevelSelection::gameTypeLevelName, buttonNumber - 1));
    // Levels open in order: a video for level 5 is refused with an alert while level 4 is locked.
    if (previous == LOCKED) {
        world().log().line("Unlock Previous....");
        LevelSelection* map = LevelSelection::agent.get();
        auto* rt = getComponent<engine::RectTransform>();
        if (map && rt) map->PopUpAlert(*rt, 0);
        return;
    }
    // The bridge's static fields describe the request, so they are filled in before the video is
    // launched.
    ServiceBridge::requestType = UNLOCK_REQUEST;
    ServiceBridge::requestNumber = buttonNumber;
    ServiceBridge::requestedObjRef = &gameObject();
    ServiceBridge::LaunchRewardVideoAd();
}

void ButtonResponderLevel::OnRewaredAdUnlockLevel() {
    UnlockLevelByReward();
    world().log().line("ButtonNum requsted " + std::to_string(buttonNumber));
}

void ButtonResponderLevel::UnlockLevelByReward() {
    if (watchVideoButton) watchVideoButton->setActive(false);
    // Rank 0 means open without a place; once it is stored, a tap starts the level instead of
    // popping the lock.
    world().prefs().setInt(keys::numbered(LevelSelection::gameTypeLevelName, buttonNumber), 0);
    showBadge(0);
    LevelSelection::focusedLevel += 1;
}

}  // namespace bendway
