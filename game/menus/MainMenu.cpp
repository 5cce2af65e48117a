/*
 * Brings the stored progress into shape before the main menu shows it. Awake may wipe the store,
 * then writes the starting ranks if the first-run flag reads 0, and applies the unlock switches
 * last so that they override those ranks. Start works on the screen and sound instead: the title
 * slide, the menu music and the best shooting score, which it reads back from the same store.
 */
#include "game/menus/MainMenu.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/content/LevelData.h"
#include "game/services/SoundBase.h"
#include "game/state/PrefKeys.h"

namespace bendway {

namespace {

// The modes whose levels start locked; knock-out levels read as open.
constexpr const char* LOCKED_AT_FIRST[] = {keys::LEVEL_RANK, keys::HP_LEVEL_RANK,
                                           keys::SC_LEVEL_RANK};

}  // namespace

void MainMenu::Awake() {
    engine::World& w = world();
    engine::PrefStore& prefs = w.prefs();
    w.time().targetFrameRate = 60;
    if (deletePrefs) prefs.deleteAll();
    // The wipe above comes first, so a start that clears the store also gets its starting ranks
    // here. Level 1 goes from -1 to 0 and so is open; levels 2 and up stay at -1.
    if (keys::readInt(prefs, keys::FIRST_TIME_FLAG) == 0) {
        for (const char* prefix : LOCKED_AT_FIRST) {
            for (int n = 1; n <= LEVEL_COUNT; ++n) prefs.setInt(keys::numbered(prefix, n), -1);
            prefs.setInt(keys::numbered(prefix, 1), 0);
        }
        prefs.setInt(keys::FIRST_TIME_FLAG, 1);
        w.log().line("Fist.....");
    }
    if (unlockAllCars)
        for (int n = 1; n <= VEHICLE_COUNT; ++n)
            prefs.setInt(keys::numbered(keys::VEHICLE_STATUS, n), 1);
    if (unlockAllLevels) {
        for (int n = 1; n < LEVEL_COUNT; ++n)
            for (const char* prefix : {keys::LEVEL_RANK, keys::CHECKPOINT_LEVEL_RANK,
                                       keys::HP_LEVEL_RANK, keys::SC_LEVEL_RANK})
                prefs.setInt(keys::numbered(prefix, n), 0);
        prefs.setInt(keys::FIRST_TIME_FLAG, 1);
    }
}

void MainMenu::Start() {
    engine::World& w = world();
    if (engine::UiImage* t = title.get()) {
        // Laid out first, so that the slide's start is not undone by the
        // first layout of the screen.
        w.ui().layout();
        // Only x changes: the title starts at 0 and ends at half the screen's width, 640 on a
        // screen 1280 wide, while y keeps the value the layout gave it.
        engine::Vec3 p = t->transform().position();
        t->transform().setPosition({0, p.y, 0});
        engine::TweenOptions slide;
        slide.duration = TITLE_SLIDE_SECONDS;
        slide.ease = engine::EaseType::OutElastic;
        w.tweens().moveTo(t->gameObject(), {w.ui().screenSize().x * 0.5f, p.y, 0}, slide);
    }
    SoundBase* bank = SoundBase::Instance.get();
    // Music that is already playing is left alone, so that opening the menu again does not restart
    // it.
    if (engine::AudioSource* music = bank ? bank->audioSource.get() : nullptr;
        music && !music->isPlaying()) {
        music->clip = bank->menuMusic;
        music->loop = true;
        music->play();
    }
    if (engine::Text* best = shootingBest.get())
        best->setText("Best: " +
                      std::to_string(keys::readInt(w.prefs(), keys::SHOOTING_BEST_SCORE)));
}

}  // namespace bendway
