/*
 * Remembers the mixer between start() and stop() without running it.
 */
#include "engine/audio/NullAudioDevice.h"

namespace engine {

void NullAudioDevice::start(Mixer& mixer) {
    mixer_ = &mixer;
}

void NullAudioDevice::stop() {
    mixer_ = nullptr;
}

}  // namespace engine
