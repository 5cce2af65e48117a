// The sound bank: named clips and the race music, played through its own
// source. Survives scene loads; a later copy removes itself.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace bendway {

class SoundBase : public engine::Behaviour {
  public:
    static engine::Ref<SoundBase> Instance;

    engine::AudioClip click, countdown, goNow, playerHitsObtacles, playerHitsOpponent, horn,
        tickSound, whooshSound, levelComplete, animateBadge, nitroLaunch, fuelNitroCollected,
        fuelLow, coinCollected, badgeHit, bestStar, unlockLevel, checkpoint, menuMusic;
    std::vector<engine::AudioClip> gameplayMusics;
    engine::Ref<engine::AudioSource> audioSource;    // music, on the music bus
    engine::Ref<engine::AudioSource> effectsSource;  // one-shots, on the effects bus

    void Awake() override;
    void OnDestroy() override;

    // A one-shot effect; nothing when the bank is absent.
    static void play(engine::AudioClip SoundBase::*clip);
};

}  // namespace bendway
