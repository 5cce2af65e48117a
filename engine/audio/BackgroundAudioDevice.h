// Opens another device on a thread of its own, so a slow sound system (drivers
// tried one by one, a sound server slow to answer) stays off the first frame.
// While it opens nothing advances the mixer: sounds started meanwhile begin
// when it is open.
#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "engine/audio/AudioDevice.h"

namespace engine {

class BackgroundAudioDevice : public AudioDevice {
  public:
    explicit BackgroundAudioDevice(std::unique_ptr<AudioDevice> device);
    ~BackgroundAudioDevice() override;
    BackgroundAudioDevice(const BackgroundAudioDevice&) = delete;
    BackgroundAudioDevice& operator=(const BackgroundAudioDevice&) = delete;

    // Returns at once; the device opens on the thread.
    void start(Mixer& mixer) override;
    // Waits for the opening to end first.
    void stop() override;
    // True from start() while the device opens, then as the device says.
    bool isPulling() const override;
    // Waits for the opening to end.
    std::string driverName() const override;
    // The device, once it has finished opening (waits for that).
    AudioDevice& opened() const;

  private:
    std::unique_ptr<AudioDevice> device_;
    mutable std::thread opening_;
    std::atomic<bool> open_{false};
    bool started_ = false;
};

}  // namespace engine
