// Where the mixed sound goes: a device that pulls a Mixer from its own thread, or nowhere.
#pragma once

#include <string>

namespace engine {

class Mixer;

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // Starts pulling `mixer`, which must outlive the device or its stop(). Never fails the
    // caller: a device that cannot play runs silent instead.
    virtual void start(Mixer& mixer) = 0;
    virtual void stop() = 0;
    // True while something (a sound card, a file, a silent driver) pulls the mixer in real
    // time; false means the owner must advance the mixer itself.
    virtual bool isPulling() const = 0;
    // The driver in use ("pulseaudio", "alsa", "disk", "dummy", ...), or "none".
    virtual std::string driverName() const = 0;
};

}  // namespace engine
