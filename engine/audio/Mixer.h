// Mixes the game's voices into one stereo stream at 44100 Hz: each voice plays a shared clip with
// its own gain and pitch, on the music or effects bus, under a master volume and a global mute.
// The game thread starts and steers voices; the audio thread pulls the sound with mix().
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/audio/AudioBus.h"
#include "engine/content/ClipData.h"

namespace engine {

class Mixer {
  public:
    static constexpr int MAX_VOICES = 64;
    static constexpr int OUTPUT_RATE = AUDIO_SAMPLE_RATE;
    static constexpr float MIN_PITCH = 0.05f;
    static constexpr float MAX_PITCH = 4.0f;
    // Gain and pitch changes glide over this many frames (~6 ms), so none of them clicks.
    static constexpr int RAMP_FRAMES = 256;

    // Names one playing of a clip. Reads as finished once that playing is over, even after its
    // slot has been reused.
    struct VoiceId {
        std::uint64_t value = 0;
        explicit operator bool() const { return value != 0; }
        friend bool operator==(VoiceId, VoiceId) = default;
    };

    struct VoiceSettings {
        float gain = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        AudioBus bus = AudioBus::Effects;
    };

    Mixer();
    // Whatever device pulls this mixer must be stopped first.
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Game thread. When every voice is busy, the oldest one-shot (else the oldest voice) gives
    // way, so playing never fails. An empty clip gives an empty id.
    VoiceId play(std::shared_ptr<const ClipData> clip, const VoiceSettings& settings);
    VoiceId play(std::shared_ptr<const ClipData> clip);
    // Fire and forget: the voice frees itself when the clip ends. The id is for callers that
    // steer their one-shots as a group (a source pausing); `loop` is ignored.
    VoiceId playOneShot(std::shared_ptr<const ClipData> clip, const VoiceSettings& settings);
    VoiceId playOneShot(std::shared_ptr<const ClipData> clip, float gain = 1.0f,
                        AudioBus bus = AudioBus::Effects);

    // Steering a finished voice does nothing.
    void setGain(VoiceId id, float gain);
    void setPitch(VoiceId id, float pitch);
    void setLoop(VoiceId id, bool loop);
    void pause(VoiceId id);
    void resume(VoiceId id);
    // Fades out over a ramp, then frees the voice.
    void stop(VoiceId id);
    void stopAll();

    // Started, neither paused nor stopped, and not yet at the end of its clip.
    bool isPlaying(VoiceId id) const;
    bool isPaused(VoiceId id) const;

    void setMasterVolume(float volume);
    float masterVolume() const { return pending_.master; }
    void setBusVolume(AudioBus bus, float volume);
    float busVolume(AudioBus bus) const { return pending_.bus[int(bus)]; }
    // Silence: voices go on playing unheard.
    void setMuted(bool muted);
    bool muted() const { return pending_.muted; }
    // Freezes every voice where it is.
    void setPaused(bool paused);
    bool paused() const { return pending_.paused; }

    // Game thread, once a frame: lets go of the clips of voices that have finished.
    void update();
    // Voices not yet reported finished by the audio side (stopping voices count until faded).
    int activeVoiceCount() const;

    // Audio thread: writes `frames` interleaved stereo frames. Never allocates, never waits.
    void mix(float* stereoOut, int frames);
    // The same passage of time with no output, for when no device pulls the mixer.
    void advance(int frames);

  private:
    // What the game asks of one voice slot; copied whole to the audio side.
    struct VoiceControl {
        const ClipData* clip = nullptr;
        std::uint64_t generation = 0;  // 0: never used
        float gain = 1.0f;
        float pitch = 1.0f;
        AudioBus bus = AudioBus::Effects;
        bool loop = false;
        bool paused = false;
        bool stopped = false;
    };

    struct Controls {
        std::array<VoiceControl, MAX_VOICES> voices{};
        float master = 1.0f;
        std::array<float, AUDIO_BUS_COUNT> bus{1.0f, 1.0f};
        bool muted = false;
        bool paused = false;
        std::uint64_t sequence = 0;  // bumped by every change
    };

    // The audio side's running state of one voice.
    struct AudioVoice {
        const ClipData* clip = nullptr;
        std::uint64_t generation = 0;
        bool done = true;
        double position = 0.0;  // in clip samples
        float gain = 0.0f;
        float gainTarget = 0.0f;
        float gainStep = 0.0f;
        double step = 0.0;  // clip samples per output frame
        double stepTarget = 0.0;
        double stepDelta = 0.0;
        int ramp = 0;
    };

    // Game-side bookkeeping of one slot.
    struct Owner {
        std::shared_ptr<const ClipData> clip;
        std::uint64_t startOrder = 0;
        bool oneShot = false;
    };

    VoiceControl* control(VoiceId id);
    const VoiceControl* control(VoiceId id) const;
    bool finished(int slot) const;
    int chooseSlot();
    VoiceId start(std::shared_ptr<const ClipData> clip, const VoiceSettings& settings,
                  bool oneShot);
    void render(float* stereoOut, int frames);
    void renderVoice(AudioVoice& voice, const VoiceControl& control, float* stereoOut, int frames);
    void finish(int slot);

    // Threading: the game thread edits `pending_` under `lock_`, holding it only for a few
    // stores. The audio thread try_locks at the start of each buffer and copies `pending_` to
    // `live_` (a few kilobytes, no allocation); when the lock is busy it mixes this buffer with
    // the controls it already has and takes the change one buffer later. So the audio thread
    // never blocks, no queue can overflow, and only the latest value of each control matters,
    // which is all a gain or a pitch needs. Only the game thread writes `pending_`, so it reads
    // it without the lock. The audio side reports back through atomics alone.
    mutable std::mutex lock_;
    Controls pending_;
    Controls live_;
    std::array<AudioVoice, MAX_VOICES> voices_{};
    std::array<std::atomic<std::uint64_t>, MAX_VOICES> finished_{};  // last generation ended
    std::atomic<std::uint64_t> seenSequence_{0};                     // last controls copied

    // Game side. A clip leaves `owners_` when its voice is finished, or (when a busy slot is
    // taken over) waits in `retired_` until the audio side has copied controls that no longer
    // point at it.
    std::array<Owner, MAX_VOICES> owners_{};
    std::vector<std::pair<std::uint64_t, std::shared_ptr<const ClipData>>> retired_;
    std::uint64_t nextGeneration_;
    std::uint64_t nextStartOrder_ = 1;
};

}  // namespace engine
