// No sound output at all, for headless runs and tests: nothing pulls the mixer, so its owner
// advances it (or mixes it by hand) when it wants time to pass.
#pragma once

#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
  public:
    void start(Mixer& mixer) override;
    void stop() override;
    bool isPulling() const override { return false; }
    std::string driverName() const override { return "none"; }
    // The mixer given to start(), until stop().
    Mixer* mixer() const { return mixer_; }

  private:
    Mixer* mixer_ = nullptr;
};

}  // namespace engine
