// The sound card through SDL2 audio: float32 stereo at 44100 Hz, pulled from SDL's audio
// thread. A driver that cannot open (ALSA with no card, an unknown SDL_AUDIODRIVER) gives way
// to SDL's silent "dummy" driver, so a machine without sound still runs the game.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice : public AudioDevice {
  public:
    static constexpr int DEFAULT_BUFFER_FRAMES = 1024;

    explicit SdlAudioDevice(int bufferFrames = DEFAULT_BUFFER_FRAMES);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void start(Mixer& mixer) override;
    void stop() override;
    bool isPulling() const override { return device_ != 0; }
    std::string driverName() const override { return driver_; }
    // Why the first choice of driver was given up, or why no driver at all could open; empty
    // when all went well. For the log.
    const std::string& problem() const { return problem_; }
    bool fellBack() const { return fellBack_; }

  private:
    bool open(Mixer& mixer);

    int bufferFrames_;
    std::uint32_t device_ = 0;
    bool subsystemInit_ = false;  // holds a reference on SDL's audio subsystem
    bool driverInit_ = false;     // started the fallback driver directly
    bool fellBack_ = false;
    std::string driver_ = "none";
    std::string problem_;
};

}  // namespace engine
