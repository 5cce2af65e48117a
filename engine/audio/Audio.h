// The game's sound service: owns the mixer and the device it plays through, follows the
// listener (heard or not, paused, volume) and the player's volumes, and keeps time moving when
// no device pulls the mixer. Audio sources reach the newest one through current().
#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace engine {

class Audio {
  public:
    // The player's choice, on top of what the scene's listener asks for; each 0..1.
    struct Volumes {
        float master = 1.0f;
        float music = 1.0f;
        float effects = 1.0f;
        bool muted = false;
        friend bool operator==(const Volumes&, const Volumes&) = default;
    };

    // No device means the null one: silent, with time kept by update().
    explicit Audio(std::unique_ptr<AudioDevice> device = nullptr);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    static Audio& current();
    static bool exists();

    Mixer& mixer() { return mixer_; }
    AudioDevice& device() { return *device_; }

    // Once a step, after the scripts have run, with the step's real seconds: releases
    // finished clips, applies the listener, and advances the mixer if no device pulls it.
    void update(float realSeconds);
    // Brings the mixer in line with the listener state now (listeners call it as they change).
    void applyListener();
    // Heard from now on, whatever the listener does.
    void setVolumes(const Volumes& volumes);
    const Volumes& volumes() const { return volumes_; }

  private:
    Mixer mixer_;
    Volumes volumes_;
    std::unique_ptr<AudioDevice> device_;
    double pendingFrames_ = 0;
};

}  // namespace engine
