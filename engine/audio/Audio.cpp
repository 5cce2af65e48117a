#include "engine/audio/Audio.h"

#include <cassert>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/NullAudioDevice.h"

namespace engine {

namespace {
Audio* currentAudio = nullptr;
}

Audio::Audio(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : std::make_unique<NullAudioDevice>()) {
    // The newest service is the current one, so a real device can replace the silent default.
    currentAudio = this;
    applyListener();
    device_->start(mixer_);
}

Audio::~Audio() {
    device_->stop();
    if (currentAudio == this) currentAudio = nullptr;
}

Audio& Audio::current() {
    assert(currentAudio && "no audio service exists");
    return *currentAudio;
}

bool Audio::exists() {
    return currentAudio != nullptr;
}

void Audio::update(float realSeconds) {
    applyListener();
    if (!device_->isPulling() && realSeconds > 0) {
        pendingFrames_ += double(realSeconds) * Mixer::OUTPUT_RATE;
        const double whole = std::floor(pendingFrames_);
        mixer_.advance(int(whole));
        pendingFrames_ -= whole;
    }
    mixer_.update();
}

void Audio::applyListener() {
    const bool muted = AudioListener::hearingCount() == 0;
    if (mixer_.muted() != muted) mixer_.setMuted(muted);
    if (mixer_.paused() != AudioListener::paused()) mixer_.setPaused(AudioListener::paused());
    if (mixer_.masterVolume() != AudioListener::volume()) {
        mixer_.setMasterVolume(AudioListener::volume());
    }
}

}  // namespace engine
