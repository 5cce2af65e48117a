// The settings as the progress store keeps them, and what applies them: the
// sound at once, the window through the windowed loop, which reads
// storedDisplay() every frame.
#pragma once

#include <string>

#include "engine/audio/Audio.h"
#include "engine/platform/WindowSettings.h"

namespace engine {
class PrefStore;
class World;
}  // namespace engine

namespace bendway {

struct DisplaySettings {
    engine::WindowSettings window;
    bool vsync = true;
    int frameCap = 60;  // frames a second; 0 for none
    friend bool operator==(const DisplaySettings&, const DisplaySettings&) = default;
};

// A stored volume in percent, 100 until the player sets one.
int storedVolume(const engine::PrefStore& prefs, const char* key);
engine::Audio::Volumes storedVolumes(const engine::PrefStore& prefs);
// Makes the world's sound follow the stored volumes.
void applyStoredVolumes(engine::World& world);

DisplaySettings storedDisplay(const engine::PrefStore& prefs);
void storeWindow(engine::PrefStore& prefs, const engine::WindowSettings& window);
// Takes the window of the text file older builds kept, the first time only.
void adoptWindowFile(engine::PrefStore& prefs, const std::string& path);

// "You" when nothing was typed.
void storePlayerName(engine::PrefStore& prefs, const std::string& typed);
// The stored name as a name field shows it: empty for none or "You".
std::string typedPlayerName(const engine::PrefStore& prefs);

// Erases everything, as --delete-prefs does, but the keys of keys::KEPT_BY_RESET.
void resetProgress(engine::PrefStore& prefs);

}  // namespace bendway
