/*
 * Runs the main menu: it works out how far the player is from the extra modes, announces newly
 * opened ones and starts the chosen mode. Awake resets the shared state and settles the options
 * that Start then uses to count open levels, build the hint texts and call CheckUnlockGameMode. A
 * press on a locked mode goes through bubble, which shows a hint over that button and starts the
 * sequence that shrinks it again. inProgress remembers whose hint is up.
 */
#include "game/menus/GUIEvents.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/content/LevelData.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MenuNavigation.h"
#include "game/services/GameServices.h"
#include "game/services/SoundBase.h"
#include "game/state/GameSettings.h"
#include "game/state/PrefKeys.h"

namespace bendway {

using engine::EaseType;
using engine::Vec3;

int GUIEvents::isAlertActived = 0;
// The level map may open before the menu ever has; it counts as the menu does.
int GUIEvents::_smashNCrashToUnlock = GUIEvents::SMASH_N_CRASH_TO_UNLOCK;
int GUIEvents::_policeCrashToUnlock = GUIEvents::SMASH_N_CRASH_TO_UNLOCK;

namespace {

constexpr float BUBBLE_SECONDS = 3;
constexpr float BUBBLE_TWEEN_SECONDS = 0.5f;

engine::GameObject* firstChild(engine::RectTransform* r) {
    // A missing rect and one without children both give null, so callers test the result and skip
    // their step.
    if (!r || r->transform().childCount() == 0) return nullptr;
    return &r->transform().child(0)->gameObject();
}

}  // namespace

void GUIEvents::Awake() {
    // The flag is static and outlives the scene, so an announcement left open on the last visit
    // would otherwise still block the flag buttons.
    isAlertActived = 0;
    _smashNCrashToUnlock = smashNCrashToUnlock;
    _policeCrashToUnlock = smashNCrashToUnlock;
    engine::PrefStore& prefs = world().prefs();
    if (engine::InputField* field = playerNameField.get()) field->setText(typedPlayerName(prefs));
    // The two announcement marks are cleared once per set of preferences; ONE_TIME_FLAG keeps
    // later visits from clearing them and repeating the news.
    if (keys::readInt(prefs, keys::ONE_TIME_FLAG) == 0) {
        prefs.setInt(keys::PLAY_SMASH_AND_CRASH, 0);
        prefs.setInt(keys::PLAY_POLICE_CRASH, 0);
        prefs.setInt(keys::ONE_TIME_FLAG, 1);
    }
    // On phones the shortcut that counts everything as unlocked is switched off here, before Start
    // looks at it.
    if (engine::isPhone(world().platform())) unlockLevels = false;
}

void GUIEvents::Start() {
    engine::PrefStore& prefs = world().prefs();
    if (keys::readInt(prefs, keys::PLAY_SMASH_AND_CRASH) > 0) {
        pref_PlaySmashAndCrash = smashNCrashToUnlock;
    } else {
        pref_PlaySmashAndCrash = 0;
        // Level 2 being open stands for level 1 being completed, so the count starts at 2. With
        // levels 2, 3 and 4 open it is 3, and a target of 10 would give "7 more" in the hint. Once
        // the mode was announced, the count is simply taken as full.
        for (int n = 2; n <= LEVEL_COUNT; ++n)
            if (keys::readInt(prefs, keys::numbered(keys::LEVEL_RANK, n)) != -1)
                ++pref_PlaySmashAndCrash;
    }
    if (unlockLevels) pref_PlaySmashAndCrash = smashNCrashToUnlock;

    int left = smashNCrashToUnlock - pref_PlaySmashAndCrash;
    std::string more = "Complete " + std::to_string(left) + " more Racing Mode \n" +
                       (left > 1 ? "Levels" : "Level") + " To Unlock";
    smashNCrashDisToUnlock = more + " ";
    policeCrashDisTounlock = more + " ";
    shootingDisToUnlock = more;
    drift_dis = "Stay tuned... Drift Mode \nCooming Soon !";
    CheckUnlockGameMode();
}

bool GUIEvents::unlockPictureShown() const {
    engine::RectTransform* alert = levelLockAlert.get();
    engine::Transform* parent = alert ? alert->transform().parent() : nullptr;
    // The announcement picture is on the parent of the hint bubble, so it is reached through the
    // alert and counts as not shown when either is absent.
    auto* picture = parent ? parent->gameObject().getComponent<engine::RawImage>() : nullptr;
    return picture && picture->enabled();
}

void GUIEvents::setUnlockPicture(bool on) {
    engine::RectTransform* alert = levelLockAlert.get();
    if (engine::Transform* parent = alert ? alert->transform().parent() : nullptr)
        if (auto* picture = parent->gameObject().getComponent<engine::RawImage>())
            picture->setEnabled(on);
    if (engine::GameObject* close = unlockPictureClose.get()) close->setActive(on);
}

void GUIEvents::CheckUnlockGameMode() {
    for (auto& button : {policeCrashButton, smashNCrashButton, shootingButton})
        if (engine::GameObject* lock = firstChild(button.get())) lock->setActive(!modesUnlocked());
    setUnlockPicture(false);
    if (engine::RectTransform* alert = levelLockAlert.get()) alert->gameObject().setActive(false);
    if (!modesUnlocked()) return;

    // One announcement per visit of the menu.
    engine::PrefStore& prefs = world().prefs();
    // The marks are tried in order: shooting on the first visit with the modes open, smash and
    // crash on the next, police crash on the one after. Each mark is stored at once, so the next
    // visit moves on.
    if (keys::readInt(prefs, keys::PLAY_SHOOTING_MODE) <= 0) {
        setUnlockPicture(true);
        prefs.setInt(keys::PLAY_SHOOTING_MODE, 1);
    } else if (keys::readInt(prefs, keys::PLAY_SMASH_AND_CRASH) <= 0) {
        isAlertActived = 1;
        prefs.setInt(keys::PLAY_SMASH_AND_CRASH, 1);
    } else if (keys::readInt(prefs, keys::PLAY_POLICE_CRASH) <= 0) {
        prefs.setInt(keys::PLAY_POLICE_CRASH, 1);
        isAlertActived = 1;
    }
}

void GUIEvents::playMode(int gameType, const char* scene) {
    // Every mode keeps the name typed (not only the lap race): a name the
    // player typed is never thrown away.
    storePlayerName(world().prefs(), playerNameField ? playerNameField->text() : "");
    world().log().line("PlayerName: " + keys::readString(world().prefs(), keys::PLAYER_NAME));
    // The mode is stored before the scene change, since the level screens read GAME_TYPE from the
    // preferences.
    world().prefs().setInt(keys::GAME_TYPE, gameType);
    goToScene(world(), loading.get(), scene);
}

void GUIEvents::PlayRally() { playMode(1, "LevelSelection"); }

void GUIEvents::PlayKnockOut() { playMode(2, "LevelSelection"); }

void GUIEvents::PlayHP() {
    if (modesUnlocked())
        playMode(3, "LevelSelection");
    else
        bubble(-2, 2);
}

void GUIEvents::PlaySmashAndCrash() {
    if (modesUnlocked())
        playMode(4, "LevelSelection");
    else
        bubble(-1, 1);
}

void GUIEvents::PlayShooting() {
    if (!modesUnlocked()) {
        bubble(-5, 5);
        return;
    }
    // This mode skips the level map, so the level name and the selected level that the map would
    // set are filled in here.
    LevelSelection::levelName = "ShootingMode";
    world().prefs().setInt(keys::SELECTED_LEVEL, 1);
    playMode(5, "GamePlay");
}

void GUIEvents::PlayDrift() { bubble(3, 3); }

// Straight to the leaderboard, not through the service bridge.
void GUIEvents::LaunchLeaderboards() {
    goToScene(world(), loading.get(), GameServices::LEADERBOARD_SCENE);
}

void GUIEvents::GoToHelp() { goToScene(world(), loading.get(), "Help"); }

void GUIEvents::GoToSettings() { goToScene(world(), loading.get(), "Settings"); }

void GUIEvents::QuitGame() {
    SoundBase::play(&SoundBase::click);
    world().requestQuit();
}

void GUIEvents::bubble(int num, int mode) {
    if (inProgress == mode) return;
    // The hide timer of another mode's hint is stopped first; left running, it would shrink the
    // new hint before its three seconds are up.
    stopSequence(disableAlert_);
    disableAlert_ = startSequence(DisableAlert1());
    PopUpAlert(num);
    // PopUpAlert sets this only for the three locked modes, so the drift hint depends on this line
    // to be remembered.
    inProgress = mode;
}

void GUIEvents::PopUpAlert(int num) {
    engine::RectTransform* alert = levelLockAlert.get();
    if (!alert) return;
    // A shrink still running from the last hint would work against the growth started below.
    world().tweens().stop(alert->gameObject());
    const std::string* text = &drift_dis;
    engine::RectTransform* over = driftButton.get();
    float shift = 50;
    // The defaults above are the drift hint's; each of these numbers swaps in its own text, button
    // and sideways shift.
    if (num == -1) text = &smashNCrashDisToUnlock, over = smashNCrashButton.get(), shift = 0;
    if (num == -2) text = &policeCrashDisTounlock, over = policeCrashButton.get(), shift = 0;
    if (num == -5) text = &shootingDisToUnlock, over = shootingButton.get(), shift = -90;
    if (num == -1 || num == -2 || num == -5) inProgress = -num;
    if (!over) return;

    if (engine::GameObject* label = firstChild(alert))
        if (auto* t = label->getComponent<engine::Text>()) t->setText(*text);
    engine::Vec2 at = over->anchoredPosition();
    alert->transform().setLocalScale(Vec3(0));
    // The bubble sits above its button: a button at y 100 and 80 high puts it at 220.
    alert->setAnchoredPosition({at.x + shift, at.y + over->sizeDelta().y + 40});
    engine::TweenOptions grow;
    grow.duration = BUBBLE_TWEEN_SECONDS;
    grow.ease = EaseType::OutBack;
    world().tweens().scaleTo(alert->gameObject(), Vec3(1), grow);
    alert->gameObject().setActive(true);
}

engine::Seq GUIEvents::DisableAlert1() {
    // The three seconds include the half second of growing, so the hint stands at full size for
    // about two and a half.
    co_await engine::wait(BUBBLE_SECONDS);
    world().log().line("DisableAlert1");
    shrinkBubble();
}

void GUIEvents::shrinkBubble() {
    if (engine::RectTransform* alert = levelLockAlert.get()) {
        engine::TweenOptions shrink;
        shrink.duration = BUBBLE_TWEEN_SECONDS;
        shrink.ease = EaseType::InBack;
        world().tweens().scaleTo(alert->gameObject(), Vec3(0), shrink);
    }
    // This is cleared as the shrink begins, not when it ends, so the same button can bring its
    // hint back at once.
    inProgress = 0;
}

void GUIEvents::DisableUnlockAlert() {
    setUnlockPicture(false);
    shrinkBubble();
    // Flag buttons read this when pressed, so it is cleared together with the picture.
    isAlertActived = 0;
}

}  // namespace bendway
