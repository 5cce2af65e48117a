/*
 * Runs the level list of the mode held in the store. Awake finds the highest open level and
 * publishes it, the mode and the key prefix in the statics; Start then moves the list to its
 * opening level, so it relies on Awake having run. After a won race scrollToNextLevel() slides the
 * list and unlockFreshLevel() has the new level's button open itself. One alert object serves both
 * as the slide-in panel, which blocks the list until it is closed, and as the short bubble over a
 * button.
 */
#include "game/menus/LevelSelection.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiSystem.h"
#include "game/content/LevelData.h"
#include "game/menus/ButtonResponderLevel.h"
#include "game/menus/GUIEvents.h"
#include "game/services/AdsHandlerEvents.h"
#include "game/services/Delegate.h"
#include "game/services/ServiceBridge.h"
#include "game/services/SoundBase.h"
#include "game/state/PrefKeys.h"

namespace bendway {

engine::Ref<LevelSelection> LevelSelection::agent;
int LevelSelection::gameType = 0;
std::string LevelSelection::gameTypeLevelName;
int LevelSelection::focusedLevel = 1;
int LevelSelection::isAlertInProgress = 0;
std::string LevelSelection::levelName;

using engine::EaseType;
using engine::Vec3;

namespace {

// From level 4 on, the list opens with the level in the middle.
constexpr int FIRST_SCROLLED_LEVEL = 4;
constexpr float BUBBLE_RISE = 50;

struct Mode {
    const char* prefix;
    const char* heading;
    const char* label;
};

// Modes 1 to 4; shooting has no level list of its own.
const Mode* modeOf(int type) {
    static const Mode MODES[] = {
        {keys::LEVEL_RANK, "Select Racing Mode Level", "RacingMode"},
        {keys::CHECKPOINT_LEVEL_RANK, "Select Knock-Out Race Level", "Knock-Out Race"},
        {keys::HP_LEVEL_RANK, "Select Police Chase Level", "Police Chase"},
        {keys::SC_LEVEL_RANK, "Select Crash Mode Level", "Crash Mode"},
    };
    // Type 1 is entry 0. Types outside 1 to 4 give null, which the callers test before they use a
    // name or prefix.
    return type >= 1 && type <= 4 ? &MODES[type - 1] : nullptr;
}

// Scans to the last level instead of stopping at the first locked one, so a gap does not hide
// later levels: with 1, 2 and 4 open the answer is 4. The fallback comes back when no level is
// open.
int highestOpenLevel(const engine::PrefStore& prefs, const std::string& prefix, int fallback) {
    int highest = fallback;
    for (int n = 1; n <= LEVEL_COUNT; ++n)
        if (keys::readInt(prefs, keys::numbered(prefix, n)) != -1) highest = n;
    return highest;
}

}  // namespace

// With an unlock waiting, the list opens on the highest open level, from where scrollToNextLevel()
// slides on. Otherwise it opens on the level last started in this mode, or 1 when none is stored.
// Without a mode entry the prefix is the one published earlier.
int LevelSelection::openingLevel(const engine::PrefStore& prefs) {
    const Mode* mode = modeOf(keys::readInt(prefs, keys::GAME_TYPE));
    std::string prefix = mode ? mode->prefix : gameTypeLevelName;
    if (keys::readInt(prefs, keys::FRESH_LEVEL_UNLOCKED) != 0)
        return mode ? highestOpenLevel(prefs, prefix, focusedLevel) : focusedLevel;
    return keys::readInt(prefs, keys::LAST_STARTED_LEVEL + prefix, 1);
}

void LevelSelection::Awake() {
    agent = this;
    isAlertInProgress = 0;
    smashNCrashDis_Unlocked = policeCrashDis_Unlocked = "All Modes Unlocked. ";
    // The alert's resting place is where the layout puts it.
    world().ui().layout();
    if (alert) {
        alertActualPos = alert->transform().localPosition();
        // Hidden before the unlock checks below, since LaunchAlert() may switch it on again in
        // this same call.
        alert->gameObject().setActive(false);
    }

    engine::PrefStore& prefs = world().prefs();
    int mode = keys::readInt(prefs, keys::GAME_TYPE);
    const Mode* names = modeOf(mode);
    if (names) {
        focusedLevel = highestOpenLevel(prefs, names->prefix, focusedLevel);
        if (heading) heading->setText(names->heading);
        levelName = names->label;
    }
    // A stored 0 means the unlock has not been noted yet; writing -1 makes the alert come up once.
    // The comparison is strict: with a threshold of 5, level 6 is the first to pass.
    if (mode == 1 && keys::readInt(prefs, keys::PLAY_SMASH_AND_CRASH) == 0 &&
        focusedLevel > GUIEvents::_smashNCrashToUnlock) {
        prefs.setInt(keys::PLAY_SMASH_AND_CRASH, -1);
        LaunchAlert(1);
    }
    // The same kind of test on mode 4's levels, but here the mark is written without an alert.
    if (mode == 4 && keys::readInt(prefs, keys::PLAY_POLICE_CRASH) == 0 &&
        focusedLevel > GUIEvents::_policeCrashToUnlock)
        prefs.setInt(keys::PLAY_POLICE_CRASH, -1);
    gameType = mode;
    if (names) gameTypeLevelName = names->prefix;
    world().log().line("gameType : " + std::to_string(mode) + "gameTypeLevelName " +
                       gameTypeLevelName);
    world().log().line("HighestLevel " + std::to_string(focusedLevel));
}

void LevelSelection::Start() {
    MAX_LEVEL = LEVEL_COUNT;
    if (loading) loading->setActive(false);
    // The delegate is bound to this object, so OnDestroy has to remove the same one before the
    // object goes.
    AdsHandlerEvents::OnRewardVideoClosed.subscribe(
        Delegate<>::of<&LevelSelection::onRewardVideoClosed>(*this));

    int level = openingLevel(world().prefs());
    world().log().line("focusLevel " + std::to_string(level));
    if (level < FIRST_SCROLLED_LEVEL || !scrollRect) return;
    ButtonResponderLevel* button = levelButton(level);
    if (!button) return;
    // Lays the buttons out first, since the shift below is worked out from their positions.
    world().ui().layout();
    engine::Transform& content = scrollRect->transform();
    Vec3 at = content.position();
    // Shifts the content by the gap between the screen's middle and the button: at width 1280, a
    // button at 900 moves it by 640 - 900 = -260.
    at.x += screenWidth() * 0.5f - button->transform().position().x;
    content.setPosition(at);
}

void LevelSelection::Update() {
    if (backButton) backButton->interactable = animationFlag == 0;
}

void LevelSelection::OnDestroy() {
    AdsHandlerEvents::OnRewardVideoClosed.unsubscribe(
        Delegate<>::of<&LevelSelection::onRewardVideoClosed>(*this));
    // Cleared only while it still points here, so that another instance that has taken the place
    // in its Awake is kept.
    if (agent == this) agent = nullptr;
}

void LevelSelection::LoadFirstScene() {
    // The time scale belongs to the world, so it is put back to normal before the menu is loaded.
    world().time().timeScale = 1;
    world().scenes().load("MainMenu");
    SoundBase::play(&SoundBase::click);
}

void LevelSelection::DisableHelpAlert() {
    startSequence(DisableAlert());
}

void LevelSelection::displayLoading() {
    if (loading) loading->setActive(true);
}

void LevelSelection::setScrollingEnabled(bool isEnabled) {
    if (engine::ScrollRect* view = scrollView()) view->setEnabled(isEnabled);
    // The flag is the reverse of the argument: 1 holds the back button in Update, even when no
    // scroll view is found.
    animationFlag = isEnabled ? 0 : 1;
}

void LevelSelection::scrollToNextLevel() {
    world().log().line("scrollToNextLevel");
    int fresh = keys::readInt(world().prefs(), keys::FRESH_LEVEL_UNLOCKED);
    ButtonResponderLevel* next = levelButton(fresh);
    ButtonResponderLevel* won = levelButton(fresh - 1);
    // Early levels, and a fresh level without a button or a won one before it, go straight to the
    // unlock without a slide.
    if (fresh < FIRST_SCROLLED_LEVEL || !next || !won || !scrollRect) {
        unlockFreshLevel();
        return;
    }
    engine::Transform& content = scrollRect->transform();
    Vec3 to = content.position();
    // Moves the content by the distance between the two buttons, so the new one ends where the won
    // one stood: at 900 and 640, the content goes 260 to the left.
    to.x -= next->transform().position().x - won->transform().position().x;
    // The slide lasts 1.5 seconds and the scene may be gone by then, so the callback holds a Ref
    // and tests it.
    engine::Ref<LevelSelection> self = this;
    engine::Tween::moveTo(content.gameObject(), to,
                          {.duration = 1.5f, .ease = EaseType::OutQuad, .onComplete = [self] {
                               if (self) self->unlockFreshLevel();
                           }});
}

void LevelSelection::unlockFreshLevel() {
    engine::PrefStore& prefs = world().prefs();
    int fresh = keys::readInt(prefs, keys::FRESH_LEVEL_UNLOCKED);
    // Cleared as soon as it is read, so that the same unlock is not run twice.
    prefs.setInt(keys::FRESH_LEVEL_UNLOCKED, 0);
    ButtonResponderLevel* button = levelButton(fresh);
    // Past the last level (the last one was won) nothing opens, and the list
    // must not stay switched off waiting for it.
    if (!button) {
        // While the slide-in alert is up the list stays blocked; DisableAlert() frees it when the
        // panel has gone.
        if (isAlertInProgress == 0) setScrollingEnabled(true);
        return;
    }
    button->startSequence(button->unlockLevel());
    prefs.setInt(keys::SELECTED_LEVEL, fresh);
}

void LevelSelection::LaunchAlert(int type) {
    isAlertInProgress = 1;
    setScrollingEnabled(false);
    if (!alert) return;
    if (engine::Text* text = alertText())
        text->setText(type == 1 ? smashNCrashDis_Unlocked : policeCrashDis_Unlocked);
    engine::GameObject& panel = alert->gameObject();
    // An earlier tween would go on moving the panel away from the start position set below.
    engine::Tween::stop(panel);
    Vec3 from = panel.transform().localPosition();
    from.x = -screenWidth();
    panel.transform().setLocalPosition(from);
    // PopUpAlert() hides the close control on this same object, so it is switched on again here.
    if (alertClose) alertClose->setActive(true);
    panel.setActive(true);
    engine::Tween::moveTo(panel, alertActualPos,
                          {.duration = 1, .ease = EaseType::OutBack, .local = true});
}

engine::Seq LevelSelection::DisableAlert() {
    if (alert) {
        engine::GameObject& panel = alert->gameObject();
        Vec3 to = panel.transform().localPosition();
        to.x = -screenWidth();
        engine::Tween::moveTo(panel, to, {.duration = 1, .ease = EaseType::InBack, .local = true});
    }
    // As long as the slide out, so the panel is hidden once it has left. The alert counts as in
    // progress until then, which keeps unlockFreshLevel() from freeing the list early.
    co_await engine::wait(1);
    if (alert) alert->gameObject().setActive(false);
    isAlertInProgress = 0;
    setScrollingEnabled(true);
}

void LevelSelection::PopUpAlert(engine::RectTransform& _btn, int /*num*/) {
    if (!alert) return;
    engine::GameObject& bubble = alert->gameObject();
    engine::Tween::stop(bubble);
    // Names the level after the highest open one, not the button tapped: with 4 open, a tap on
    // level 9 asks for level 5.
    if (engine::Text* text = alertText())
        text->setText("Please Unlock\nLevel " + std::to_string(focusedLevel + 1) + " First.");
    // The bubble closes by itself: it has no close control.
    if (alertClose) alertClose->setActive(false);
    // The parent changes first, because the local scale set next is relative to it.
    bubble.transform().setParent(&_btn.transform());
    bubble.transform().setLocalScale(Vec3(0));
    // Over the button, but kept whole on the screen for the levels at its edges.
    Vec3 at = _btn.transform().position() + Vec3(0, BUBBLE_RISE, 0);
    engine::UiSystem& ui = world().ui();
    float half = alert->rect().width * 0.5f * ui.scaleFactor();
    // With a half width of 200 on a 1280 screen, a bubble at 1200 is pulled back to 1080. The
    // inner max keeps the range valid when the bubble is wider than the screen.
    at.x = std::clamp(at.x, half, std::max(half, ui.screenSize().x - half));
    bubble.transform().setPosition(at);
    engine::Tween::scaleTo(bubble, Vec3(1), {.duration = 0.5f, .ease = EaseType::OutBack});
    bubble.setActive(true);
    // Restarts the two seconds. Without the stop, the wait begun by an earlier tap would shrink
    // the new bubble too soon.
    stopSequence(disableAlert3_);
    disableAlert3_ = startSequence(DisableAlert3());
}

engine::Seq LevelSelection::DisableAlert3() {
    co_await engine::wait(2);
    world().log().line("DisableAlert1*********************");
    // Shrinks the bubble to nothing but leaves it active; PopUpAlert() sets its scale again for
    // the next tap.
    if (alert)
        engine::Tween::scaleTo(alert->gameObject(), Vec3(0),
                               {.duration = 0.5f, .ease = EaseType::InBack});
}

// Whoever grants a level's video: the button that asked for it opens.
void LevelSelection::onRewardVideoClosed() {
    // Other requests can raise the same event, so both the reward and the request type must match
    // before a level is opened.
    if (ServiceBridge::rewardVideoStatus != RewardVideoStatus::giveReward ||
        ServiceBridge::requestType != ButtonResponderLevel::UNLOCK_REQUEST)
        return;
    engine::GameObject* requester = ServiceBridge::requestedObjRef.get();
    auto* button = requester ? requester->getComponent<ButtonResponderLevel>() : nullptr;
    if (!button) return;
    // Used up before the button opens, so a later event does not grant the same reward again.
    ServiceBridge::rewardVideoStatus = RewardVideoStatus::none;
    button->OnRewaredAdUnlockLevel();
}

ButtonResponderLevel* LevelSelection::levelButton(int level) const {
    // Level n is child n - 1 of the content, so the children must stay in level order. Levels
    // outside the list, such as 0 when no unlock waits, give null.
    if (!scrollRect || level < 1 || level > scrollRect->transform().childCount()) return nullptr;
    engine::GameObject& button = scrollRect->transform().child(level - 1)->gameObject();
    return button.getComponent<ButtonResponderLevel>();
}

engine::Text* LevelSelection::alertText() const {
    if (!alert || alert->transform().childCount() == 0) return nullptr;
    return alert->transform().child(0)->gameObject().getComponent<engine::Text>();
}

engine::ScrollRect* LevelSelection::scrollView() const {
    // The scroll view sits on this object, whereas scrollRect is the content whose children are
    // the buttons.
    return getComponent<engine::ScrollRect>();
}

float LevelSelection::screenWidth() const {
    return world().ui().screenSize().x;
}

}  // namespace bendway
