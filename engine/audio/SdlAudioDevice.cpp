#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/Mixer.h"

namespace engine {

namespace {

void pull(void* user, Uint8* stream, int bytes) {
    // The device was opened with no format changes allowed, so SDL hands us float32 stereo.
    static_cast<Mixer*>(user)->mix(reinterpret_cast<float*>(stream),
                                   bytes / int(2 * sizeof(float)));
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(int bufferFrames) : bufferFrames_(bufferFrames) {}

SdlAudioDevice::~SdlAudioDevice() {
    stop();
}

bool SdlAudioDevice::open(Mixer& mixer) {
    SDL_AudioSpec want{};
    want.freq = Mixer::OUTPUT_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = Uint16(bufferFrames_);
    want.callback = pull;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return false;
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "unknown";
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::start(Mixer& mixer) {
    stop();
    problem_.clear();
    fellBack_ = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        subsystemInit_ = true;
        if (open(mixer)) return;
    }
    problem_ = SDL_GetError();
    fellBack_ = true;
    // Swap the failing driver for the silent one. SDL_AudioInit replaces whatever driver is
    // up; it leaves the subsystem's reference count alone, so stop() undoes each step apart.
    if (subsystemInit_) SDL_AudioQuit();
    if (SDL_AudioInit("dummy") == 0) {
        driverInit_ = !subsystemInit_;
        if (open(mixer)) return;
    }
    problem_ += std::string("; the silent driver failed too: ") + SDL_GetError();
    driver_ = "none";
}

void SdlAudioDevice::stop() {
    if (device_ != 0) {
        // Closing waits for a running callback, so the mixer is free once this returns.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (driverInit_) SDL_AudioQuit();
    if (subsystemInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    driverInit_ = subsystemInit_ = false;
    driver_ = "none";
}

}  // namespace engine
