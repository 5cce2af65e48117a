/*
 * Steps, stores and displays the player's settings, with the preference store as the single source
 * of truth. A press goes through change, which writes the new value, applies volumes and steering,
 * and redraws the rows by reading the store back. Volumes, the window size and settings with a
 * fixed list of choices each take their own branch, both when changing and when turned into text.
 * The panel also takes the player's name and guards the progress reset with a confirmation panel.
 */
#include "game/menus/SettingsPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/hud/ButtonResponder_Controls.h"
#include "game/hud/RaceActions.h"
#include "game/race/GamePlay.h"
#include "game/services/SoundBase.h"
#include "game/state/GameSettings.h"
#include "game/state/PrefKeys.h"

namespace bendway {

using Setting = SettingsPanel::Setting;

namespace {

constexpr int VOLUME_STEP = 10;  // percent

struct Choice {
    int value;
    const char* text;
};

// A setting with a few choices, in the order a press steps through them.
struct Choices {
    Setting setting;
    const char* key;
    // Counts as the current value when nothing is stored, so it decides where the first press
    // steps from.
    int fallback;
    std::vector<Choice> choices;
};

const std::vector<Choices>& choiceSettings() {
    // Built once and kept for the whole run, which is why choicesOf can hand out pointers into it.
    static const std::vector<Choices> all = {
        {Setting::Effects, keys::OPTION4, 0, {{0, "ON"}, {keys::EFFECTS_OFF, "OFF"}}},
        {Setting::Mute, keys::SOUND_MUTED, 0, {{0, "OFF"}, {1, "ON"}}},
        {Setting::Display, keys::FULLSCREEN, 0, {{0, "WINDOW"}, {1, "FULLSCREEN"}}},
        {Setting::Vsync, keys::VSYNC, 1, {{1, "ON"}, {0, "OFF"}}},
        {Setting::FrameCap,
         keys::FRAME_CAP,
         DisplaySettings{}.frameCap,
         {{30, "30"}, {60, "60"}, {120, "120"}, {0, "OFF"}}},
        {Setting::Steering,
         keys::CONTROLS_TYPE,
         int(CONTROLS_TYPE::Tilt),
         {{int(CONTROLS_TYPE::Tilt), "TILT"}, {int(CONTROLS_TYPE::Touch), "BUTTONS"}}},
        {Setting::LevelMap, keys::LEVEL_MAP_FORM, 0, {{0, "LIST"}, {1, "CAROUSEL"}}},
    };
    return all;
}

const Choices* choicesOf(Setting s) {
    for (const Choices& c : choiceSettings())
        if (c.setting == s) return &c;
    return nullptr;
}

const char* volumeKey(Setting s) {
    switch (s) {
        case Setting::MasterVolume:
            return keys::MASTER_VOLUME;
        case Setting::MusicVolume:
            return keys::MUSIC_VOLUME;
        case Setting::EffectsVolume:
            return keys::EFFECTS_VOLUME;
        default:
            // Null is how change and valueText learn that a setting is no volume and try their
            // other branches.
            return nullptr;
    }
}

struct Size {
    int width, height;
};
constexpr Size WINDOW_SIZES[] = {{1024, 768}, {1280, 720}, {1600, 900}, {1920, 1080}};

// The listed size after the window's; a size of the player's own making goes
// on to the next larger one.
Size nextWindowSize(const engine::WindowSettings& now) {
    const Size* end = std::end(WINDOW_SIZES);
    const Size* at = std::find_if(std::begin(WINDOW_SIZES), end, [&](Size s) {
        return s.width == now.width && s.height == now.height;
    });
    // From 1280 x 720 this goes to 1600 x 900, and from the last entry back to 1024 x 768.
    if (at != end) return ++at == end ? WINDOW_SIZES[0] : *at;
    // Compares areas, so the list must stay sorted by area: 1366 x 768 has more pixels than 1280 x
    // 720 and goes on to 1600 x 900. A window larger than every entry wraps to the first.
    const Size* larger = std::find_if(std::begin(WINDOW_SIZES), end, [&](Size s) {
        return s.width * s.height > now.width * now.height;
    });
    return larger == end ? WINDOW_SIZES[0] : *larger;
}

// The race under the settings, when there is one, steers as chosen from now on.
void applySteering(engine::World& w) {
    GamePlay* race = GamePlay::agent.get();
    if (!race) return;
    bool touch = keys::readInt(w.prefs(), keys::CONTROLS_TYPE, int(CONTROLS_TYPE::Tilt)) ==
                 int(CONTROLS_TYPE::Touch);
    race->control_type = touch ? CONTROLS_TYPE::Touch : CONTROLS_TYPE::Tilt;
    for (auto& o : w.objects())
        if (auto* b = o->getComponent<ButtonResponder_Controls>()) b->applyControlType();
}

}  // namespace

// The direction counts only for volumes, as a number of steps up or down; the window size and the
// choice lists go forward and wrap whatever it is.
void SettingsPanel::change(Setting setting, int direction) {
    engine::World& w = world();
    engine::PrefStore& prefs = w.prefs();
    SoundBase::play(&SoundBase::click);
    if (const char* key = volumeKey(setting)) {
        // Back onto the steps first, should a value between them be stored.
        int now = storedVolume(prefs, key);
        // A stored 44 counts as 40, so one step up gives 50; a stored 45 rounds to 50 and gives
        // 60. The clamp below then holds the result within the key's stored range.
        int onStep = int(std::lround(double(now) / VOLUME_STEP)) * VOLUME_STEP;
        const keys::StoredRange& range = keys::rangeOf(key);
        prefs.setInt(key,
                     std::clamp(onStep + direction * VOLUME_STEP, int(range.lo), int(range.hi)));
    } else if (setting == Setting::WindowSize) {
        Size next = nextWindowSize(storedDisplay(prefs).window);
        prefs.setInt(keys::WINDOW_WIDTH, next.width);
        prefs.setInt(keys::WINDOW_HEIGHT, next.height);
    } else if (const Choices* c = choicesOf(setting)) {
        int now = keys::readInt(prefs, c->key, c->fallback);
        auto at = std::find_if(c->choices.begin(), c->choices.end(),
                               [now](const Choice& ch) { return ch.value == now; });
        // A value that is not listed restarts at the first choice, as does the last one: a frame
        // cap of 60 goes to 120, while 0 or an unlisted 90 goes to 30.
        auto next =
            at == c->choices.end() || at + 1 == c->choices.end() ? c->choices.begin() : at + 1;
        prefs.setInt(c->key, next->value);
    }
    // These read the store, so they must come after the write above.
    applyStoredVolumes(w);
    applySteering(w);
    refresh();
}

std::string SettingsPanel::valueText(Setting setting) const {
    const engine::PrefStore& prefs = world().prefs();
    if (const char* key = volumeKey(setting))
        return std::to_string(storedVolume(prefs, key)) + "%";
    if (setting == Setting::WindowSize) {
        engine::WindowSettings s = storedDisplay(prefs).window;
        return std::to_string(s.width) + " x " + std::to_string(s.height);
    }
    const Choices* c = choicesOf(setting);
    if (!c) return "";
    int now = keys::readInt(prefs, c->key, c->fallback);
    for (const Choice& ch : c->choices)
        if (ch.value == now) return ch.text;
    // A stored value outside the choices is shown as its bare number, so a frame cap of 90 reads
    // "90".
    return std::to_string(now);
}

void SettingsPanel::SetPlayerName(const std::string& typed) {
    storePlayerName(world().prefs(), typed);
}

void SettingsPanel::AskResetProgress() {
    SoundBase::play(&SoundBase::click);
    if (confirmPanel) confirmPanel->setActive(true);
}

// Back to the main menu, which sets the levels up as on a first run.
void SettingsPanel::ResetProgress() {
    engine::World& w = world();
    SoundBase::play(&SoundBase::click);
    // The store is reset before the scene changes, because MainMenu::Awake decides from its
    // first-run flag whether to write the starting ranks.
    resetProgress(w.prefs());
    w.log().line("progress reset; settings kept");
    if (confirmPanel) confirmPanel->setActive(false);
    openLevelMap(w, "MainMenu");
}

void SettingsPanel::CancelReset() {
    SoundBase::play(&SoundBase::click);
    if (confirmPanel) confirmPanel->setActive(false);
}

void SettingsPanel::Close() {
    SoundBase::play(&SoundBase::click);
    // The panel does not hide itself; leaving the screen is up to whoever set onClose.
    if (onClose) onClose();
}

bool SettingsPanel::confirming() const {
    // Asks about the whole hierarchy, so a question left open under a hidden parent does not
    // count.
    return confirmPanel && confirmPanel->activeInHierarchy();
}

void SettingsPanel::OnEnable() {
    // A question left open when the panel was last hidden must not greet the player on its return.
    if (confirmPanel) confirmPanel->setActive(false);
    refresh();
}

void SettingsPanel::Update() {
    // Values changed elsewhere show up too, since the rows are read from the store at every
    // update. The name field is left to refresh.
    refreshRows();
}

void SettingsPanel::refreshRows() {
    for (Row& row : rows)
        if (engine::Text* t = row.value.get()) t->setText(valueText(row.setting));
}

void SettingsPanel::refresh() {
    refreshRows();
    // While the player is typing, the stored name must not overwrite the unfinished text.
    if (engine::InputField* field = nameField.get(); field && !field->isFocused())
        field->setText(typedPlayerName(world().prefs()));
}

}  // namespace bendway
