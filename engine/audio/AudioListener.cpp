/*
 * Counts the listeners that can hear and tells the current Audio service whenever that count, the
 * pause or the volume changes.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
void apply() {
    if (Audio::exists()) Audio::current().applyListener();
}
}  // namespace

AudioListener::~AudioListener() {
    setHearing(false);
}

void AudioListener::setPaused(bool paused) {
    paused_ = paused;
    apply();
}

void AudioListener::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    apply();
}

void AudioListener::onDetached() {
    detached_ = true;
    setHearing(false);
}

void AudioListener::refresh() {
    setHearing(!detached_ && isActiveAndEnabled());
}

void AudioListener::setHearing(bool hearing) {
    // Several hooks may report the same state, so only a real change moves the shared count; each
    // listener adds at most 1 to it.
    if (hearing == hearingNow_) return;
    hearingNow_ = hearing;
    hearing_ += hearing ? 1 : -1;
    apply();
}

}  // namespace engine
