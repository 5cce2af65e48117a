#include "engine/platform/Vibration.h"

#include <SDL.h>

#include <vector>

namespace engine {

int Vibration::vibrate(int milliseconds) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return 0;
    // Opened controllers are kept: closing one cuts its rumble short.
    static std::vector<SDL_GameController*> opened;
    int shaken = 0;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (!c) continue;
        bool known = false;
        for (auto* o : opened) known = known || o == c;
        if (known)
            SDL_GameControllerClose(c);  // drop the extra reference just taken
        else
            opened.push_back(c);
        if (SDL_GameControllerRumble(c, 0xFFFF, 0xFFFF, Uint32(milliseconds)) == 0) ++shaken;
    }
    return shaken;
}

}  // namespace engine
