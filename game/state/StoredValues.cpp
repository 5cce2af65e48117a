#include "game/state/StoredValues.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "engine/input/Key.h"
#include "engine/input/PadButton.h"
#include "engine/platform/WindowSettings.h"
#include "game/content/LevelData.h"
#include "game/content/art/Paints.h"
#include "game/controls/RaceControls.h"
#include "game/menus/VehicleShop.h"
#include "game/state/Monitor.h"
#include "game/state/PrefKeys.h"

namespace bendway::keys {

namespace {

using enum Match;
using enum Outside;
using enum engine::PrefStore::Type;

constexpr double LEVELS = LEVEL_COUNT;
constexpr double COUNT_MAX = INT_MAX;
// Ranks of both encodings: -1 or 0 locked or open, 1 to 3 the best place.
constexpr double RANK_LO = -1, RANK_HI = 3;
constexpr double NAME_BYTES = 64;
constexpr double WINDOW_LO = engine::WindowSettings::MIN_SIZE;
constexpr double WINDOW_HI = engine::WindowSettings::MAX_SIZE;

constexpr shop::StatRule SPEED = shop::STAT_RULES[size_t(shop::Stat::Speed)];
constexpr shop::StatRule HANDLING = shop::STAT_RULES[size_t(shop::Stat::Handling)];
constexpr shop::StatRule BRAKE = shop::STAT_RULES[size_t(shop::Stat::Brake)];

// Zeros in the lower bounds are the "not chosen yet" readings the readers
// test for. Upgrades keep to the garage's stock and top values.
const StoredRange RANGES[] = {
    {GAME_TYPE, Exact, Int, 0, 5, Default},
    {SELECTED_LEVEL, Exact, Int, 0, LEVELS, Clamp},
    {LAST_STARTED_LEVEL, Prefix, Int, 1, LEVELS, Clamp},
    {CONTROLS_TYPE, Exact, Int, 0, 1, Default},
    {PLAYER_NAME, Exact, String, 0, NAME_BYTES, Default},
    {SELECTED_FLAG, Exact, Int, 0, Monitor::FLAGS, Default},
    // Fifteen numbers of up to two digits, each with its ";".
    {SELECTED_PLAYER_NAME_INDEXES, Exact, String, 0, Monitor::RIVALS * 3, Default},
    {SELECTED_CAR, Exact, Int, 0, shop::VEHICLE_COUNT, Default},
    {PLAYER_TEXTURE, Exact, Int, 0, art::PLAYER_PAINT_COUNT, Default},
    {SPEED_PERCENT, Numbered, Int, SPEED.stock, SPEED.top(), Clamp},
    {HANDLING_PERCENT, Numbered, Int, HANDLING.stock, HANDLING.top(), Clamp},
    {BRAKE_PERCENT, Numbered, Int, BRAKE.stock, BRAKE.top(), Clamp},
    {VEHICLE_STATUS, Numbered, Int, 0, 1, Default},
    {TOTAL_COINS, Exact, Int, 0, COUNT_MAX, Clamp},
    {SHOOTING_BEST_SCORE, Exact, Int, 0, COUNT_MAX, Clamp},
    {TOTAL_CHASED_BY_POLICE, Exact, Int, 0, COUNT_MAX, Clamp},
    // Seconds; 0 means no time yet. A day is far past any race.
    {BEST_TIME, Numbered, Float, 0, 86400, Default},
    {"FinalScore", Numbered, Int, 0, COUNT_MAX, Clamp},
    {"CheckpointFinalScore", Numbered, Int, 0, COUNT_MAX, Clamp},
    {"HpFinalScore", Numbered, Int, 0, COUNT_MAX, Clamp},
    {"ScFinalScore", Numbered, Int, 0, COUNT_MAX, Clamp},
    {MAXIMUM_SCORE, Numbered, Int, 0, COUNT_MAX, Clamp},
    {PLAY_SMASH_AND_CRASH, Exact, Int, -1, 1, Default},
    {PLAY_POLICE_CRASH, Exact, Int, -1, 1, Default},
    {PLAY_SHOOTING_MODE, Exact, Int, 0, 1, Default},
    {SMASH_AND_CRASH_UNLOCK_FLAG, Exact, Int, 0, 1, Default},
    {ONE_TIME_FLAG, Exact, Int, 0, 1, Default},
    {FIRST_TIME_FLAG, Exact, Int, 0, 1, Default},
    {LEVEL_RANK, Numbered, Int, RANK_LO, RANK_HI, Default},
    {CHECKPOINT_LEVEL_RANK, Numbered, Int, RANK_LO, RANK_HI, Default},
    {HP_LEVEL_RANK, Numbered, Int, RANK_LO, RANK_HI, Default},
    {SC_LEVEL_RANK, Numbered, Int, RANK_LO, RANK_HI, Default},
    {"LevelRank", Numbered, Int, RANK_LO, RANK_HI, Default},
    {"CardCheckpointLevelRank", Numbered, Int, RANK_LO, RANK_HI, Default},
    {"CardHPLevelRank", Numbered, Int, RANK_LO, RANK_HI, Default},
    {"CardSCLevelRank", Numbered, Int, RANK_LO, RANK_HI, Default},
    // A won last level marks the one past it, which opens nothing.
    {FRESH_LEVEL_UNLOCKED, Exact, Int, 0, LEVELS + 1, Default},
    {OPTION4, Exact, Int, 0, 2, Default},
    // A purchase: any value above 0 counts as made.
    {ADS_REMOVED, Exact, Int, 0, 1, Clamp},
    {LEVEL_MAP_FORM, Exact, Int, 0, 1, Default},
    // Settings. Volumes are percents; a frame cap is one the settings screen offers.
    {MASTER_VOLUME, Exact, Int, 0, 100, Clamp},
    {MUSIC_VOLUME, Exact, Int, 0, 100, Clamp},
    {EFFECTS_VOLUME, Exact, Int, 0, 100, Clamp},
    {SOUND_MUTED, Exact, Int, 0, 1, Default},
    {WINDOW_WIDTH, Exact, Int, WINDOW_LO, WINDOW_HI, Default},
    {WINDOW_HEIGHT, Exact, Int, WINDOW_LO, WINDOW_HI, Default},
    {FULLSCREEN, Exact, Int, 0, 1, Default},
    {VSYNC, Exact, Int, 0, 1, Default},
    {FRAME_CAP, Exact, Int, 0, 120, Default, FRAME_CAPS},
    // Controls: the number of an engine key (not None) or pad button, after the
    // action's name. The bounds are those of the stick's and steering's sliders.
    {CONTROL_KEY, Prefix, Int, 1, engine::KEY_COUNT - 1, Default},
    {CONTROL_PAD_BUTTON, Prefix, Int, 0, engine::PAD_BUTTON_COUNT - 1, Default},
    {STICK_DEAD_ZONE, Exact, Float, controls::DEAD_ZONE.min, controls::DEAD_ZONE.max, Clamp},
    {STEERING_SENSITIVITY, Exact, Float, controls::SENSITIVITY.min, controls::SENSITIVITY.max,
     Clamp},
    {RUMBLE, Exact, Int, 0, 1, Default},
    // Leaderboard places, after the board and place numbers: a value (time
    // in hundredths or score) above 0 fills the place.
    {LEADERBOARD_VALUE, Prefix, Int, 1, COUNT_MAX, Default},
    {LEADERBOARD_NAME, Prefix, String, 0, NAME_BYTES, Default},
    {LEADERBOARD_FLAG, Prefix, Int, 0, Monitor::FLAGS, Default},
    // The shooting mode has no rank prefix: its rank keys are bare level
    // numbers, never written, read as the other modes' are.
    {"", Numbered, Int, RANK_LO, RANK_HI, Default},
};

bool matches(const StoredRange& r, std::string_view key) {
    std::string_view name = r.key;
    if (r.match == Exact) return key == name;
    if (!key.starts_with(name)) return false;
    if (r.match == Prefix) return true;
    std::string_view number = key.substr(name.size());
    int n = 0;
    auto [end, err] = std::from_chars(number.data(), number.data() + number.size(), n);
    return !number.empty() && err == std::errc() && end == number.data() + number.size();
}

template <class T>
bool valid(const StoredRange& r, T value) {
    if (!(value >= r.lo && value <= r.hi)) return false;
    return r.only.empty() || std::find(r.only.begin(), r.only.end(), value) != r.only.end();
}

template <class T>
T keep(const StoredRange& r, T value, T fallback) {
    if (valid(r, value)) return value;
    if (r.outside == Default || std::isnan(double(value))) return fallback;
    return value < r.lo ? T(r.lo) : T(r.hi);
}

}  // namespace

const StoredRange& rangeOf(const std::string& key) {
    for (const StoredRange& r : RANGES)
        if (matches(r, key)) return r;
    throw std::logic_error("stored key \"" + key + "\" has no valid range");
}

namespace {

// The entry for a key read as `type`; reading a key as another type is a
// mistake of the reader's.
const StoredRange& entryFor(const std::string& key, engine::PrefStore::Type type) {
    const StoredRange& r = rangeOf(key);
    if (r.type != type) throw std::logic_error("stored key \"" + key + "\" read as another type");
    return r;
}

}  // namespace

int readInt(const engine::PrefStore& prefs, const std::string& key, int fallback) {
    const StoredRange& r = entryFor(key, Int);
    if (prefs.typeOf(key) != engine::PrefStore::Type::Int) return fallback;
    return keep(r, prefs.getInt(key), fallback);
}

float readFloat(const engine::PrefStore& prefs, const std::string& key, float fallback) {
    const StoredRange& r = entryFor(key, Float);
    if (prefs.typeOf(key) != engine::PrefStore::Type::Float) return fallback;
    return keep(r, prefs.getFloat(key), fallback);
}

std::string readString(const engine::PrefStore& prefs, const std::string& key,
                       const std::string& fallback) {
    const StoredRange& r = entryFor(key, String);
    if (prefs.typeOf(key) != engine::PrefStore::Type::String) return fallback;
    std::string value = prefs.getString(key);
    return value.size() <= r.hi ? value : fallback;
}

void addToCounter(engine::PrefStore& prefs, const std::string& key, int amount) {
    const StoredRange& r = entryFor(key, Int);
    double sum = double(readInt(prefs, key)) + amount;
    prefs.setInt(key, int(std::clamp(sum, r.lo, r.hi)));
}

}  // namespace bendway::keys
