/*
 * Translates between the progress store and the settings structs for sound and window, handles the
 * player's name, and wipes progress while carrying the settings over. Nothing is cached here, so a
 * stored change shows at the next read. storeWindow writes the keys that storedDisplay reads, and
 * adoptWindowFile fills them through it.
 */
#include "game/state/GameSettings.h"

#include <filesystem>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"

namespace bendway {

int storedVolume(const engine::PrefStore& prefs, const char* key) {
    return keys::readInt(prefs, key, 100);
}

namespace {

// A stored 80 becomes 0.8.
float percent(const engine::PrefStore& prefs, const char* key) {
    return float(storedVolume(prefs, key)) / 100.0f;
}

}  // namespace

engine::Audio::Volumes storedVolumes(const engine::PrefStore& prefs) {
    engine::Audio::Volumes v;
    v.master = percent(prefs, keys::MASTER_VOLUME);
    v.music = percent(prefs, keys::MUSIC_VOLUME);
    // The switch overrides the effects volume without changing the stored percent, so the old
    // level returns when effects are turned on again.
    bool effectsOff = keys::readInt(prefs, keys::OPTION4) == keys::EFFECTS_OFF;
    v.effects = effectsOff ? 0.0f : percent(prefs, keys::EFFECTS_VOLUME);
    v.muted = keys::readInt(prefs, keys::SOUND_MUTED) == 1;
    return v;
}

void applyStoredVolumes(engine::World& world) {
    world.audio().setVolumes(storedVolumes(world.prefs()));
}

DisplaySettings storedDisplay(const engine::PrefStore& prefs) {
    DisplaySettings d;
    engine::WindowSettings fallback;
    d.window.width = keys::readInt(prefs, keys::WINDOW_WIDTH, fallback.width);
    d.window.height = keys::readInt(prefs, keys::WINDOW_HEIGHT, fallback.height);
    d.window.fullscreen = keys::readInt(prefs, keys::FULLSCREEN) == 1;
    d.vsync = keys::readInt(prefs, keys::VSYNC, 1) == 1;
    d.frameCap = keys::readInt(prefs, keys::FRAME_CAP, d.frameCap);
    return d;
}

void storeWindow(engine::PrefStore& prefs, const engine::WindowSettings& window) {
    prefs.setInt(keys::WINDOW_WIDTH, window.width);
    prefs.setInt(keys::WINDOW_HEIGHT, window.height);
    prefs.setInt(keys::FULLSCREEN, window.fullscreen ? 1 : 0);
}

void adoptWindowFile(engine::PrefStore& prefs, const std::string& path) {
    std::error_code error;
    // A stored width stands for the whole window: once it exists the file is ignored and cannot
    // overwrite a later choice. With the error code, a failed check counts as no file instead of
    // throwing.
    if (prefs.hasKey(keys::WINDOW_WIDTH) || !std::filesystem::exists(path, error)) return;
    storeWindow(prefs, engine::WindowSettings::load(path));
}

namespace {
const char* const NO_NAME = "You";
}  // namespace

void storePlayerName(engine::PrefStore& prefs, const std::string& typed) {
    prefs.setString(keys::PLAYER_NAME, typed.empty() ? NO_NAME : typed);
}

std::string typedPlayerName(const engine::PrefStore& prefs) {
    std::string name = keys::readString(prefs, keys::PLAYER_NAME);
    // The placeholder is recognised by its text, so a typed "You" also shows as empty.
    return name == NO_NAME ? "" : name;
}

namespace {

// Visitor that writes a kept value back with the setter of its own type, so a float is not stored
// as an int.
struct Restore {
    engine::PrefStore& prefs;
    const std::string& key;
    void operator()(int v) const { prefs.setInt(key, v); }
    void operator()(float v) const { prefs.setFloat(key, v); }
    void operator()(const std::string& v) const { prefs.setString(key, v); }
};

bool keptByReset(std::string_view key) {
    for (const char* kept : keys::KEPT_BY_RESET)
        if (key == kept) return true;
    for (const char* prefix : keys::KEPT_BY_RESET_PREFIXES)
        if (key.starts_with(prefix)) return true;
    return false;
}

}  // namespace

// Works on copies: the kept values are read out with their types, the store is emptied, then they
// are written back. A setting that was not stored stays absent and keeps its default. A new
// setting has to be listed in KEPT_BY_RESET, or it is lost here.
void resetProgress(engine::PrefStore& prefs) {
    using Kept = std::variant<int, float, std::string>;
    std::vector<std::pair<std::string, Kept>> kept;
    for (const std::string& key : prefs.keys()) {
        if (!keptByReset(key)) continue;
        switch (prefs.typeOf(key)) {
            case engine::PrefStore::Type::Int:
                kept.emplace_back(key, prefs.getInt(key));
                break;
            case engine::PrefStore::Type::Float:
                kept.emplace_back(key, prefs.getFloat(key));
                break;
            case engine::PrefStore::Type::String:
                kept.emplace_back(key, prefs.getString(key));
                break;
            case engine::PrefStore::Type::None:
                break;
        }
    }
    prefs.deleteAll();
    for (const auto& [key, value] : kept) std::visit(Restore{prefs, key}, value);
}

}  // namespace bendway
