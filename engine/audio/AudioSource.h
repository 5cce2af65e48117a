// Plays clips from a scene object: one main voice (music, a motor loop) steered by the public
// fields, and fire-and-forget one-shots. Field changes reach the sound after the step's
// updates; play() and the other calls act at once.
#pragma once

#include <vector>

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
  public:
    AudioClip clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed: 2 is an octave up and twice as fast
    bool loop = false;
    bool playOnAwake = true;  // starts the clip whenever the source becomes active and enabled
    bool mute = false;        // plays on unheard
    AudioBus bus = AudioBus::Effects;

    // Starts `clip` from its beginning, ending what the main voice played before.
    void play();
    // Plays `clip` over whatever else plays, at volume * volumeScale.
    void playOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    // Pause and unPause hold and continue the main voice and the one-shots; stop ends them.
    void pause();
    void unPause();
    void stop();
    // The main voice is playing (not paused, not at its end).
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

  private:
    struct Shot {
        Mixer::VoiceId id;
        float volumeScale;
    };

    float gainFor(float volumeScale) const;
    void sync();
    template <class F>
    void eachVoice(F&& f);

    Mixer::VoiceId voice_;
    std::vector<Shot> shots_;
    // What the mixer was last told, so unchanged fields cost nothing.
    float sentVolume_ = -1.0f;
    float sentPitch_ = -1.0f;
    bool sentLoop_ = false;
    bool sentMute_ = false;
};

}  // namespace engine
