/*
 * Runs a carousel of level cards laid out in one row, whose x position decides which card is
 * centred. With centerFlag at 1 the content moves by scrollSpeed, from a drag or its coasting;
 * with 0 it copies the x of dummyObj, an object that glideTo() tweens. Awake builds the cards and
 * sets the opening position, and Start creates dummyObj at that position. Update then reads the
 * pointer, moves or snaps the content, applies the keys, keeps it within the row and works out the
 * centred card afresh.
 */
#include "game/menus/LevelsManager.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/content/LevelData.h"
#include "game/menus/ButtonResponderLevels.h"
#include "game/menus/PanelKeys.h"
#include "game/services/SoundBase.h"
#include "game/state/PrefKeys.h"

namespace bendway {

engine::Ref<LevelsManager> LevelsManager::agent;

using engine::EaseType;
using engine::Key;
using engine::PadButton;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float SNAP_SECONDS = 0.5f, GLIDE_SECONDS = 1.5f;
constexpr float INERTIA = 0.95f;
// Compared with scrollSpeed, which is in canvas units a frame.
constexpr float SNAP_SPEED = 10;  // below this a coasting swipe snaps

const char* headingOf(int mode) {
    static const char* HEADINGS[] = {"Select Rally Race Level", "Select Knock-Out Race Level",
                                     "Select Cop Pursuit Level", "Select Smash & Crash Level"};
    // The mode is not checked here, so ask only for carousel modes, as Awake does.
    return HEADINGS[mode - 1];
}

}  // namespace

int LevelsManager::mode(engine::World& world) {
    return keys::readInt(world.prefs(), keys::GAME_TYPE);
}

int LevelsManager::rankOf(engine::World& world, int level) {
    return keys::readInt(world.prefs(), keys::numbered(keys::cardRankPrefix(mode(world)), level));
}

int LevelsManager::centredLevel(float x) {
    // Card n is centred at x = (1 - n) * spacing. Taking half a spacing off before the division,
    // which cuts towards zero, finds the nearest card for x up to 0: with a spacing of 100, -249
    // gives 1 + 2 = 3 and -250 gives 1 + 3 = 4.
    return 1 - (int(x) - int(CARD_SPACING / 2)) / int(CARD_SPACING);
}

ButtonResponderLevels* LevelsManager::card(int level) const {
    // The null for a level outside the row is how unlockFreshLevel() learns that no card is left
    // to open.
    if (level < 1 || level > transform().childCount()) return nullptr;
    return transform().child(level - 1)->gameObject().getComponent<ButtonResponderLevels>();
}

float LevelsManager::contentX() const {
    return getComponent<engine::RectTransform>()->anchoredPosition().x;
}

void LevelsManager::setContentX(float x) {
    auto* rt = getComponent<engine::RectTransform>();
    rt->setAnchoredPosition({x, rt->anchoredPosition().y});
}

void LevelsManager::Awake() {
    engine::World& w = world();
    int m = mode(w);
    // If this stays 0, the content starts one spacing to the right of the first card, and the
    // first Update brings it back to x = 0, card 1.
    int centred = 0;
    if (carouselMode(m)) {
        for (int n = 1; n <= LEVEL_COUNT; ++n)
            if (rankOf(w, n) != keys::CARD_LOCKED) centred = n;
        if (heading) {
            heading->setText(headingOf(m));
            if (size_t(m) <= borderColors.size()) heading->setColor(borderColors[size_t(m - 1)]);
        }
    }
    agent = this;
    totalLevels = int(mapTextures.size());
    for (int i = 1; i <= totalLevels; ++i) {
        // Created in level order under this object, because card() finds level n as child n - 1.
        engine::GameObject& g = w.instantiate(cardTemplate, &transform());
        g.getComponent<engine::RectTransform>()->setAnchoredPosition(
            {CARD_SPACING * float(i - 1), 0});
        auto* c = g.getComponent<ButtonResponderLevels>();
        c->buttonNumber = i;
        if (c->mapIcon) c->mapIcon->setTexture(mapTextures[size_t(i - 1)]);
    }
    // With an unlock waiting, the carousel opens on the stored selected level, from where
    // scrollToNextLevel() glides to the fresh one.
    if (keys::readInt(w.prefs(), keys::FRESH_LEVEL_UNLOCKED) != 0)
        centred = keys::readInt(w.prefs(), keys::SELECTED_LEVEL);
    setContentX(CARD_SPACING - float(centred) * CARD_SPACING);
    targetTheme = centredLevel(contentX());
}

void LevelsManager::Start() {
    engine::GameObject& dummy = world().createObject("DummyObj");
    // Starts where Awake left the content, so following it does not make the cards jump. Only its
    // x is used.
    dummy.transform().setPosition({contentX(), 0, 0});
    dummyObj = &dummy;
    SoundBase* bank = SoundBase::Instance.get();
    engine::AudioSource* music = bank ? bank->audioSource.get() : nullptr;
    // Music that is already playing is left alone, so it does not start over on entering this
    // scene.
    if (music && !music->isPlaying()) {
        music->clip = bank->menuMusic;
        music->loop = true;
        music->play();
    }
}

void LevelsManager::OnDestroy() {
    if (agent == this) agent = nullptr;
}

// The first touch on a phone, the mouse elsewhere.
void LevelsManager::readPointer() {
    const engine::Input& in = world().input();
    bool phone = engine::isPhone(world().platform());
    bool began = false, ended = false;
    if (phone && in.touchCount() > 0) {
        engine::TouchPhase phase = in.getTouch(0).phase;
        began = phase == engine::TouchPhase::Began;
        ended = phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
    }
    if (!phone) {
        began = in.getMouseButtonDown(0);
        ended = in.getMouseButtonUp(0);
    }
    if (began) {
        isTouched = 1;
        // Sets the starting point of the drag, so the first frame does not measure a jump from the
        // previous one.
        prevX = pointerX();
        dragged = false;
    }
    // A phone with no touches also counts as released, even if no ending phase was seen.
    if (ended || (phone && in.touchCount() == 0)) isTouched = 0;
}

// In pixels.
float LevelsManager::pointerX() const {
    const engine::Input& in = world().input();
    // On a phone this needs a touch. Update asks only while isTouched is 1, and readPointer() has
    // just cleared that when there is none.
    return engine::isPhone(world().platform()) ? in.getTouch(0).position.x : in.mousePosition().x;
}

void LevelsManager::Update() {
    readPointer();
    if (animationFlag == 1) {
        // While an unlock runs, a drag or coasting is dropped and the content moves by glides
        // alone.
        isTouched = 0;
        scrollSpeed = 0;
    } else if (isTouched == 1) {
        float x = pointerX();
        // Pixels to canvas units, so that the card stays under the finger.
        scrollSpeed = (x - prevX) / world().ui().scaleFactor();
        prevX = x;
        // Stays set until the next press, so a drag that comes to rest still counts as one.
        dragged = dragged || scrollSpeed != 0;
        engine::Tween::stop(gameObject());
        // From here the content stops following dummyObj, even if a glide of it is still running.
        centerFlag = 1;
    }
    if (isTouched == 0) {
        // Coasting loses a twentieth of its speed a frame: released at 100, it falls below 10 in
        // the 45th frame and snaps to the nearest card, unless an end of the row stops it first.
        scrollSpeed *= INERTIA;
        if (scrollSpeed != 0 && scrollSpeed > -SNAP_SPEED && scrollSpeed < SNAP_SPEED) {
            glideTo(targetTheme, SNAP_SECONDS, EaseType::OutBack);
            scrollSpeed = 0;
            centerFlag = 0;
        }
    }
    if (centerFlag == 0 && dummyObj) setContentX(dummyObj->transform().position().x);
    // Covers what the coasting branch misses: a release with no speed, or a coast stopped at an
    // end of the row, which would otherwise leave the carousel without a snap.
    if (isTouched == 0 && scrollSpeed == 0 && centerFlag == 1) {
        glideTo(targetTheme, SNAP_SECONDS, EaseType::OutBack);
        centerFlag = 0;
    }
    readKeys();

    float x = contentX() + scrollSpeed;
    // The x that centres the last card: with 3 cards, two spacings to the left. Positions past
    // either end are cut back, and so is the overshoot of a snap there.
    float last = CARD_SPACING - float(totalLevels) * CARD_SPACING;
    if (x > 0 || x < last) {
        x = std::clamp(x, last, 0.0f);
        scrollSpeed = 0;
    }
    setContentX(x);
    targetTheme = centredLevel(x);
    // The background and lock are redrawn when another card becomes the centred one, not each
    // frame.
    if (targetTheme != currentTheme) {
        currentTheme = targetTheme;
        showTheme();
    }
}

// Arrows, the d-pad and the shoulder buttons step a card; Enter or A taps the
// centred card; Escape or B goes back. Not while another panel takes the keys.
void LevelsManager::readKeys() {
    // Unlocks block the keys too, so a step cannot replace the glide whose end opens the fresh
    // card.
    if (animationFlag == 1 || PanelKeys::topmost(world())) return;
    const engine::Input& in = world().input();
    auto down = [&](Key k, PadButton b, PadButton shoulder) {
        return in.getKeyDown(k) || in.getPadButtonDown(b) || in.getPadButtonDown(shoulder);
    };
    int step = 0;
    if (down(Key::Left, PadButton::DpadLeft, PadButton::LeftShoulder)) step = -1;
    if (down(Key::Right, PadButton::DpadRight, PadButton::RightShoulder)) step = 1;
    if (step != 0 && isTouched == 0) {
        // Steps from the card nearest the centre now, not from the goal of a running glide, and
        // stops at the first and last card.
        glideTo(std::clamp(targetTheme + step, 1, totalLevels), SNAP_SECONDS, EaseType::OutBack);
        scrollSpeed = 0;
        centerFlag = 0;
    }
    if (in.getKeyDown(Key::Enter) || in.getPadButtonDown(PadButton::A))
        if (ButtonResponderLevels* c = card(targetTheme)) {
            // Clears what an earlier swipe left, since dragged is otherwise reset only by a new
            // press.
            dragged = false;
            c->click();
        }
    if (in.getKeyDown(Key::Escape) || in.getPadButtonDown(PadButton::B)) LoadFirstScene();
}

void LevelsManager::showTheme() {
    if (theme && currentTheme >= 1 && currentTheme <= int(themeTextures.size()))
        theme->setTexture(themeTextures[size_t(currentTheme - 1)]);
    if (!carouselMode(mode(world())) || !themeLock) return;
    // The fresh level still shows the lock while its unlock is waiting, whatever its stored rank.
    bool locked = rankOf(world(), currentTheme) == keys::CARD_LOCKED ||
                  currentTheme == keys::readInt(world().prefs(), keys::FRESH_LEVEL_UNLOCKED);
    themeLock->gameObject().setActive(locked);
}

void LevelsManager::glideTo(int level, float seconds, EaseType ease,
                            std::function<void()> onComplete) {
    if (!dummyObj) return;
    engine::GameObject& dummy = *dummyObj;
    engine::Tween::stop(dummy);
    // A drag or coast leaves dummyObj behind, so it is brought to the content's x before it
    // starts. The content follows the glide only with centerFlag at 0, which the callers set.
    dummy.transform().setPosition({contentX(), 0, 0});
    engine::Tween::moveTo(dummy, {CARD_SPACING - float(level) * CARD_SPACING, 0, 0},
                          {.duration = seconds, .ease = ease, .onComplete = std::move(onComplete)});
}

void LevelsManager::scrollToNextLevel() {
    world().log().line("scrollToNextLevel");
    int fresh = keys::readInt(world().prefs(), keys::FRESH_LEVEL_UNLOCKED);
    engine::Ref<LevelsManager> self = this;
    // Runs when the glide ends; the Ref is tested because the carousel may be gone by then.
    glideTo(fresh, GLIDE_SECONDS, EaseType::OutQuad, [self] {
        if (self) self->unlockFreshLevel();
    });
    // Keeps the lock in view during the glide; unlockFreshLevel() takes it away on arrival.
    if (themeLock) themeLock->gameObject().setActive(true);
    centerFlag = 0;
}

void LevelsManager::unlockFreshLevel() {
    engine::PrefStore& prefs = world().prefs();
    int fresh = keys::readInt(prefs, keys::FRESH_LEVEL_UNLOCKED);
    // Past the last card (the last level was won) nothing opens, and the
    // carousel must not stay blocked waiting for it.
    if (ButtonResponderLevels* c = card(fresh)) {
        c->unlockLevel();
        if (c->mapIcon) c->mapIcon->setTexture(mapTextures[size_t(fresh - 1)]);
    } else {
        animationFlag = 0;
    }
    if (themeLock) themeLock->gameObject().setActive(false);
    // Cleared after the card has been opened; until then showTheme() treats this level as locked.
    prefs.setInt(keys::FRESH_LEVEL_UNLOCKED, 0);
}

void LevelsManager::popUpLabel(Vec2 pos) {
    engine::Transform* holder = transform().parent();
    auto* area = holder ? holder->gameObject().getComponent<engine::RectTransform>() : nullptr;
    if (!area) return;
    engine::GameObject& label = world().instantiate(labelTemplate, holder);
    // In the holder's units from its bottom-left corner, the label's anchor:
    // the canvas scales it by the screen's height as it does all it holds.
    world().ui().layout();
    // Subtracting the rectangle's lower corner turns a local point into an offset from that
    // corner: if local x runs from -400 to 400, a point at 100 is placed at 500.
    label.getComponent<engine::RectTransform>()->setAnchoredPosition(area->screenToLocal(pos) -
                                                                     area->rect().min());
}

void LevelsManager::loading() {
    if (loadingBg) loadingBg->setActive(true);
}

void LevelsManager::LoadFirstScene() {
    SoundBase::play(&SoundBase::click);
    world().scenes().load("MainMenu");
}

}  // namespace bendway
