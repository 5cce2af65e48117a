/*
 * Carries voices from the game's calls to mixed samples. Calls such as start() and setGain() edit
 * pending_ and raise its sequence; render() copies that to live_ when it gets the lock, and
 * renderVoice() moves each voice along its clip. Results come back through atomics: finished_
 * tells which playing of a slot has ended, seenSequence_ which controls the audio side has taken.
 * From these the game side decides when a slot can be reused and when a clip can be let go. mix()
 * and advance() share render(), so time runs the same with or without output.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float sanePitch(float pitch) {
    // std::clamp would hand NaN straight through, and from there it would spoil the voice's
    // position.
    if (!(pitch == pitch)) return 1.0f;  // NaN
    return std::clamp(pitch, Mixer::MIN_PITCH, Mixer::MAX_PITCH);
}

float saneGain(float gain) {
    return gain > 0.0f ? std::min(gain, 16.0f) : 0.0f;
}

// Each mixer numbers its voices from its own range, so an id kept from an earlier mixer never
// names a voice of a later one.
std::atomic<std::uint64_t> mixerCount{0};

}  // namespace

// Starts at 1 because generation 0 means a slot never used. The first mixer counts from 1, the
// second from 4294967297; 24 bits of mixer number, 32 of count and 6 of slot fit the 64-bit id.
Mixer::Mixer() : nextGeneration_((mixerCount.fetch_add(1) % (1u << 24) << 32) + 1) {}

Mixer::~Mixer() = default;

Mixer::VoiceControl* Mixer::control(VoiceId id) {
    return const_cast<VoiceControl*>(std::as_const(*this).control(id));
}

const Mixer::VoiceControl* Mixer::control(VoiceId id) const {
    if (!id) return nullptr;
    // Undoes the packing in start(): with 64 slots, id 323 is slot 3, generation 5.
    const int slot = int(id.value % MAX_VOICES);
    const std::uint64_t generation = id.value / MAX_VOICES;
    const VoiceControl& c = pending_.voices[slot];
    // A generation that no longer matches means the slot was taken over, so an old id cannot steer
    // the new voice.
    if (c.generation != generation || finished(slot)) return nullptr;
    return &c;
}

bool Mixer::finished(int slot) const {
    return finished_[slot].load(std::memory_order_acquire) == pending_.voices[slot].generation;
}

int Mixer::chooseSlot() {
    for (int slot = 0; slot < MAX_VOICES; ++slot) {
        if (pending_.voices[slot].generation == 0 || finished(slot)) return slot;
    }
    // Every slot is busy: take over a fading voice first, then a one-shot, then anything;
    // the oldest of its kind.
    auto rank = [&](int slot) {
        const VoiceControl& c = pending_.voices[slot];
        const int kind = c.stopped ? 0 : owners_[slot].oneShot ? 1 : 2;
        // Pairs compare by kind first, then by age: a one-shot started 9th gives way before an
        // ordinary voice started 2nd.
        return std::pair(kind, owners_[slot].startOrder);
    };
    int best = 0;
    for (int slot = 1; slot < MAX_VOICES; ++slot) {
        if (rank(slot) < rank(best)) best = slot;
    }
    return best;
}

Mixer::VoiceId Mixer::start(std::shared_ptr<const ClipData> clip, const VoiceSettings& settings,
                            bool oneShot) {
    if (!clip) return {};
    update();
    const int slot = chooseSlot();
    Owner& owner = owners_[slot];
    // A finished voice's clip can be dropped at once; a busy one's waits for the sequence that the
    // store below will produce, so at sequence 41 it is tagged 42.
    const bool busy = pending_.voices[slot].generation != 0 && !finished(slot);
    if (busy && owner.clip) {
        // The audio side may still be reading this clip until it copies the new controls.
        retired_.emplace_back(pending_.sequence + 1, std::move(owner.clip));
    }
    owner.clip = std::move(clip);
    owner.startOrder = nextStartOrder_++;
    owner.oneShot = oneShot;

    VoiceControl c;
    c.clip = owner.clip.get();
    c.generation = nextGeneration_++;
    c.gain = saneGain(settings.gain);
    c.pitch = sanePitch(settings.pitch);
    c.bus = settings.bus;
    c.loop = settings.loop;
    {
        std::lock_guard guard(lock_);
        pending_.voices[slot] = c;
        ++pending_.sequence;
    }
    return VoiceId{c.generation * MAX_VOICES + std::uint64_t(slot)};
}

Mixer::VoiceId Mixer::play(std::shared_ptr<const ClipData> clip, const VoiceSettings& settings) {
    return start(std::move(clip), settings, false);
}

Mixer::VoiceId Mixer::play(std::shared_ptr<const ClipData> clip) {
    return start(std::move(clip), VoiceSettings{}, false);
}

Mixer::VoiceId Mixer::playOneShot(std::shared_ptr<const ClipData> clip,
                                  const VoiceSettings& settings) {
    VoiceSettings once = settings;
    once.loop = false;
    return start(std::move(clip), once, true);
}

Mixer::VoiceId Mixer::playOneShot(std::shared_ptr<const ClipData> clip, float gain, AudioBus bus) {
    VoiceSettings settings;
    settings.gain = gain;
    settings.bus = bus;
    return start(std::move(clip), settings, true);
}

void Mixer::setGain(VoiceId id, float gain) {
    if (VoiceControl* c = control(id)) {
        std::lock_guard guard(lock_);
        c->gain = saneGain(gain);
        ++pending_.sequence;
    }
}

void Mixer::setPitch(VoiceId id, float pitch) {
    if (VoiceControl* c = control(id)) {
        std::lock_guard guard(lock_);
        c->pitch = sanePitch(pitch);
        ++pending_.sequence;
    }
}

void Mixer::setLoop(VoiceId id, bool loop) {
    if (VoiceControl* c = control(id)) {
        std::lock_guard guard(lock_);
        c->loop = loop;
        ++pending_.sequence;
    }
}

void Mixer::pause(VoiceId id) {
    if (VoiceControl* c = control(id); c && !c->stopped) {
        std::lock_guard guard(lock_);
        c->paused = true;
        ++pending_.sequence;
    }
}

void Mixer::resume(VoiceId id) {
    if (VoiceControl* c = control(id); c && !c->stopped) {
        std::lock_guard guard(lock_);
        c->paused = false;
        ++pending_.sequence;
    }
}

void Mixer::stop(VoiceId id) {
    if (VoiceControl* c = control(id)) {
        std::lock_guard guard(lock_);
        // Only a request: the voice reads as not playing from now on, but keeps its slot and clip
        // until the audio side has faded it out and called finish().
        c->stopped = true;
        ++pending_.sequence;
    }
}

void Mixer::stopAll() {
    std::lock_guard guard(lock_);
    for (VoiceControl& c : pending_.voices) c.stopped = true;
    ++pending_.sequence;
}

bool Mixer::isPlaying(VoiceId id) const {
    const VoiceControl* c = control(id);
    return c && !c->paused && !c->stopped;
}

bool Mixer::isPaused(VoiceId id) const {
    const VoiceControl* c = control(id);
    return c && c->paused && !c->stopped;
}

void Mixer::setMasterVolume(float volume) {
    std::lock_guard guard(lock_);
    pending_.master = saneGain(volume);
    ++pending_.sequence;
}

void Mixer::setBusVolume(AudioBus bus, float volume) {
    std::lock_guard guard(lock_);
    pending_.bus[int(bus)] = saneGain(volume);
    ++pending_.sequence;
}

void Mixer::setMuted(bool muted) {
    std::lock_guard guard(lock_);
    pending_.muted = muted;
    ++pending_.sequence;
}

void Mixer::setPaused(bool paused) {
    std::lock_guard guard(lock_);
    pending_.paused = paused;
    ++pending_.sequence;
}

void Mixer::update() {
    for (int slot = 0; slot < MAX_VOICES; ++slot) {
        // Clips are released here, on the game thread, so the audio thread never has to free
        // sample memory.
        if (owners_[slot].clip && finished(slot)) owners_[slot].clip.reset();
    }
    const std::uint64_t seen = seenSequence_.load(std::memory_order_acquire);
    std::erase_if(retired_, [seen](const auto& entry) { return entry.first <= seen; });
}

int Mixer::activeVoiceCount() const {
    int count = 0;
    for (int slot = 0; slot < MAX_VOICES; ++slot) {
        if (pending_.voices[slot].generation != 0 && !finished(slot)) ++count;
    }
    return count;
}

void Mixer::mix(float* stereoOut, int frames) {
    render(stereoOut, frames);
}

void Mixer::advance(int frames) {
    render(nullptr, frames);
}

void Mixer::render(float* stereoOut, int frames) {
    if (frames <= 0) return;
    if (stereoOut) std::fill(stereoOut, stereoOut + 2 * frames, 0.0f);
    if (lock_.try_lock()) {
        if (pending_.sequence != live_.sequence) live_ = pending_;
        lock_.unlock();
    }
    for (int slot = 0; slot < MAX_VOICES; ++slot) {
        AudioVoice& voice = voices_[slot];
        const VoiceControl& c = live_.voices[slot];
        if (c.generation == 0) continue;
        // A changed generation is how a start reaches the audio side. A voice whose slot is taken
        // over is cut here without a fade.
        if (voice.generation != c.generation) {
            // A new voice starts at its full gain and pitch: ramping in would blunt attacks.
            voice = AudioVoice{};
            voice.generation = c.generation;
            voice.clip = c.clip;
            voice.done = false;
            voice.ramp = -1;  // take the targets at once
            // Ending it here also keeps empty clips from renderVoice(), which reads samples by
            // index and takes remainders by the clip's length.
            if (!c.clip || c.clip->samples.empty() || c.clip->sampleRate <= 0) {
                finish(slot);
                continue;
            }
        }
        if (!voice.done) renderVoice(voice, c, stereoOut, frames);
    }
    if (stereoOut) {
        for (int i = 0; i < 2 * frames; ++i) stereoOut[i] = std::clamp(stereoOut[i], -1.0f, 1.0f);
    }
    // Published last: from here on no clip the game retired can still be in use.
    seenSequence_.store(live_.sequence, std::memory_order_release);
}

void Mixer::renderVoice(AudioVoice& v, const VoiceControl& c, float* out, int frames) {
    const int slot = int(&v - voices_.data());
    const bool hold = c.paused || live_.paused;
    // Pause, stop and mute all become a target gain of 0, so they share one fade; a paused voice
    // moves on during that ramp before it holds.
    const float targetGain =
        (hold || c.stopped || live_.muted) ? 0.0f : c.gain * live_.bus[int(c.bus)] * live_.master;
    // A 22050 Hz clip at pitch 2 gives 2 * 22050 / 44100 = 1 clip sample per output frame.
    const double targetStep = double(c.pitch) * v.clip->sampleRate / OUTPUT_RATE;
    if (v.ramp < 0) {
        v.gain = v.gainTarget = targetGain;
        v.step = v.stepTarget = targetStep;
        v.ramp = 0;
    } else if (targetGain != v.gainTarget || targetStep != v.stepTarget) {
        v.gainTarget = targetGain;
        v.stepTarget = targetStep;
        v.ramp = RAMP_FRAMES;
        // Measured from the present gain, so a change during a ramp bends it without a jump; from
        // 1 to 0 each frame takes off 1/256.
        v.gainStep = (targetGain - v.gain) / RAMP_FRAMES;
        v.stepDelta = (targetStep - v.step) / RAMP_FRAMES;
    }

    const float* samples = v.clip->samples.data();
    const std::int64_t n = std::int64_t(v.clip->samples.size());
    const double length = double(n);
    int i = 0;
    while (i < frames) {
        if (v.ramp == 0 && v.gain == 0.0f) {
            // Unheard: stopping voices end, paused ones hold, muted ones run on.
            if (c.stopped) {
                finish(slot);
            } else if (!hold) {
                // Jumps over the rest of the buffer in one go: step 0.5 with 400 frames left moves
                // 200 samples.
                v.position += v.step * (frames - i);
                if (v.position >= length) {
                    if (c.loop) {
                        v.position = std::fmod(v.position, length);
                    } else {
                        finish(slot);
                    }
                }
            }
            return;
        }
        // Splits the buffer where the ramp ends: with 100 ramp frames left in a buffer of 512, the
        // first pass does 100 and the second the other 412.
        const int count = v.ramp > 0 ? std::min(v.ramp, frames - i) : frames - i;
        const float gainStep = v.ramp > 0 ? v.gainStep : 0.0f;
        const double stepDelta = v.ramp > 0 ? v.stepDelta : 0.0;
        float gain = v.gain;
        double step = v.step;
        double pos = v.position;
        for (int k = 0; k < count; ++k) {
            gain += gainStep;
            step += stepDelta;
            if (out) {
                const std::int64_t index = std::int64_t(pos);
                const float frac = float(pos - double(index));
                const float a = samples[index];
                // The last sample blends into the first when looping, else into silence. index
                // itself is in range because pos is brought back below length after each step.
                const float b = index + 1 < n ? samples[index + 1] : (c.loop ? samples[0] : 0.0f);
                const float x = (a + (b - a) * frac) * gain;
                out[2 * (i + k)] += x;
                out[2 * (i + k) + 1] += x;
            }
            pos += step;
            if (pos >= length) {
                if (!c.loop) {
                    finish(slot);
                    return;
                }
                // One subtraction is enough unless the step outruns a very short clip: length 3,
                // position 2.5 and step 4 give 6.5, then 3.5, and fmod leaves 0.5.
                pos -= length;
                if (pos >= length) pos = std::fmod(pos, length);
            }
        }
        v.gain = gain;
        v.step = step;
        v.position = pos;
        if (v.ramp > 0) {
            v.ramp -= count;
            if (v.ramp == 0) {
                // Lands on the exact target, since added steps can miss it by rounding and the
                // test for silence above needs a gain of exactly 0.
                v.gain = v.gainTarget;
                v.step = v.stepTarget;
            }
        }
        i += count;
    }
}

void Mixer::finish(int slot) {
    AudioVoice& v = voices_[slot];
    v.done = true;
    // Published after the last use of the clip: once the game reads this generation as finished,
    // it may let go of the samples.
    finished_[slot].store(v.generation, std::memory_order_release);
}

}  // namespace engine
