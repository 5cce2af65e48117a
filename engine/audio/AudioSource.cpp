/*
 * Turns the fields and calls of a source into voices of the current mixer. play() replaces the one
 * main voice, while playOneShot() adds to a list whose entries keep their own volume scale. Calls
 * act at once and start nothing without an audio service; later field changes go out through
 * sync() from LateUpdate(), which compares them with the values last sent.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"

namespace engine {

namespace {
Mixer* mixerOrNull() {
    return Audio::exists() ? &Audio::current().mixer() : nullptr;
}
}  // namespace

float AudioSource::gainFor(float volumeScale) const {
    // The scale has no upper limit here: volume 1.5 counts as 1, and with a scale of 2 the gain is
    // 2.
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * std::max(volumeScale, 0.0f);
}

template <class F>
void AudioSource::eachVoice(F&& f) {
    Mixer* mixer = mixerOrNull();
    if (!mixer) return;
    if (voice_) f(*mixer, voice_);
    // Ids of ended voices are dropped here; a paused one is neither ended nor playing, so both
    // tests are needed.
    std::erase_if(shots_,
                  [&](const Shot& s) { return !mixer->isPlaying(s.id) && !mixer->isPaused(s.id); });
    for (const Shot& s : shots_) f(*mixer, s.id);
}

void AudioSource::play() {
    Mixer* mixer = mixerOrNull();
    if (!mixer) return;
    if (voice_) mixer->stop(voice_);
    // Cleared before the clip is checked, so without a clip play() just ends the old sound.
    voice_ = {};
    if (!clip) return;
    sentVolume_ = volume;
    sentPitch_ = pitch;
    sentLoop_ = loop;
    sentMute_ = mute;
    voice_ =
        mixer->play(clip.data(), {.gain = gainFor(1.0f), .pitch = pitch, .loop = loop, .bus = bus});
}

void AudioSource::playOneShot(const AudioClip& shot, float volumeScale) {
    Mixer* mixer = mixerOrNull();
    if (!mixer || !shot) return;
    std::erase_if(shots_,
                  [&](const Shot& s) { return !mixer->isPlaying(s.id) && !mixer->isPaused(s.id); });
    const auto id =
        mixer->playOneShot(shot.data(), {.gain = gainFor(volumeScale), .pitch = pitch, .bus = bus});
    shots_.push_back({id, volumeScale});
}

void AudioSource::pause() {
    eachVoice([](Mixer& m, Mixer::VoiceId id) { m.pause(id); });
}

void AudioSource::unPause() {
    eachVoice([](Mixer& m, Mixer::VoiceId id) { m.resume(id); });
}

void AudioSource::stop() {
    eachVoice([](Mixer& m, Mixer::VoiceId id) { m.stop(id); });
    voice_ = {};
    shots_.clear();
}

bool AudioSource::isPlaying() const {
    const Mixer* mixer = mixerOrNull();
    return mixer && mixer->isPlaying(voice_);
}

void AudioSource::OnEnable() {
    // Its one-shots are at most the mixer's voices: room for them all, so that
    // playing one in a race allocates nothing.
    shots_.reserve(Mixer::MAX_VOICES);
    if (playOnAwake && clip) play();
}

void AudioSource::OnDisable() {
    // Also forgets the voice, so with playOnAwake the next enabling starts the clip afresh.
    stop();
}

void AudioSource::OnDestroy() {
    stop();
}

void AudioSource::LateUpdate() {
    sync();
}

void AudioSource::sync() {
    if (volume == sentVolume_ && pitch == sentPitch_ && loop == sentLoop_ && mute == sentMute_) {
        return;
    }
    Mixer* mixer = mixerOrNull();
    if (!mixer) return;
    if (voice_) {
        mixer->setGain(voice_, gainFor(1.0f));
        mixer->setPitch(voice_, pitch);
        mixer->setLoop(voice_, loop);
    }
    for (const Shot& s : shots_) {
        // Each shot keeps the scale it was played with: at volume 0.5 and scale 0.8 its gain is
        // 0.4.
        mixer->setGain(s.id, gainFor(s.volumeScale));
        mixer->setPitch(s.id, pitch);
    }
    sentVolume_ = volume;
    sentPitch_ = pitch;
    sentLoop_ = loop;
    sentMute_ = mute;
}

}  // namespace engine
