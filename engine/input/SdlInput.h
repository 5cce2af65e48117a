// Input from SDL: the window forwards each event it pumps to handleEvent().
// Game controllers are opened as they are plugged in; the first one open
// drives the pad state, and the next takes over when it is unplugged.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/InputBackend.h"

union SDL_Event;

namespace engine {

class SdlInput : public InputBackend {
  public:
    SdlInput();
    ~SdlInput() override;

    void handleEvent(const SDL_Event& event);
    void handleEvent(const void* sdlEvent) {
        handleEvent(*static_cast<const SDL_Event*>(sdlEvent));
    }

    void rumble(float strength, float seconds) override;

  private:
    struct Pad {
        int32_t instance = -1;
        void* controller = nullptr;
    };

    Vec2 toPixels(uint32_t windowId, int x, int y) const;
    void openPad(int deviceIndex);
    void closePad(int32_t instance);
    bool isActive(int32_t instance) const {
        return !pads_.empty() && pads_.front().instance == instance;
    }

    bool subsystem_ = false;
    std::vector<Pad> pads_;
};

}  // namespace engine
