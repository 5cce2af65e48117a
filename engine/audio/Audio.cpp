/*
 * Keeps the mixer's global settings in step with the scene and the player, and feeds it time when
 * no device does. The listener's static state and the stored volumes meet in applyListener(),
 * which runs at construction, on each update() and on setVolumes(). current() gives the newest
 * service, and exists() tells whether there is one to give.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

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
        // Whole frames go to the mixer and the fraction waits for the next step: 0.0001 s at 44100
        // Hz is 4.41 frames, so 4 are advanced and 0.41 is kept.
        pendingFrames_ += double(realSeconds) * Mixer::OUTPUT_RATE;
        const double whole = std::floor(pendingFrames_);
        mixer_.advance(int(whole));
        pendingFrames_ -= whole;
    }
    mixer_.update();
}

void Audio::applyListener() {
    const bool muted = volumes_.muted || AudioListener::hearingCount() == 0;
    // Each setter takes the mixer's lock and marks its controls as changed, so unchanged values
    // are not sent.
    if (mixer_.muted() != muted) mixer_.setMuted(muted);
    if (mixer_.paused() != AudioListener::paused()) mixer_.setPaused(AudioListener::paused());
    const float master = AudioListener::volume() * volumes_.master;
    if (mixer_.masterVolume() != master) mixer_.setMasterVolume(master);
    for (auto [bus, volume] : {std::pair(AudioBus::Music, volumes_.music),
                               std::pair(AudioBus::Effects, volumes_.effects)}) {
        if (mixer_.busVolume(bus) != volume) mixer_.setBusVolume(bus, volume);
    }
}

void Audio::setVolumes(const Volumes& volumes) {
    // NaN fails the comparison and becomes 0.
    auto unit = [](float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; };
    volumes_ = {unit(volumes.master), unit(volumes.music), unit(volumes.effects), volumes.muted};
    applyListener();
}

}  // namespace engine
