/*
 * Keeps one bank alive across scene loads and plays one-shot clips through it. Awake claims
 * Instance and creates the sources that are not set yet; play goes through Instance, so it is
 * silent before that.
 */
#include "game/services/SoundBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace bendway {

engine::Ref<SoundBase> SoundBase::Instance;

void SoundBase::Awake() {
    if (Instance && Instance.get() != this) {
        // The bank of an earlier scene is still alive: it keeps playing.
        world().destroy(&gameObject());
        return;
    }
    Instance = this;
    world().dontDestroyOnLoad(gameObject());
    auto addSource = [&](engine::AudioBus bus) {
        auto& source = gameObject().addComponent<engine::AudioSource>();
        source.playOnAwake = false;
        source.bus = bus;
        return engine::Ref<engine::AudioSource>(source);
    };
    if (!audioSource) audioSource = addSource(engine::AudioBus::Music);
    if (!effectsSource) effectsSource = addSource(engine::AudioBus::Effects);
}

void SoundBase::OnDestroy() {
    // A duplicate that Awake destroyed must not clear the Instance of the bank that stays.
    if (Instance.get() == this) Instance = nullptr;
}

// The clip is named by member pointer, as in play(&SoundBase::click).
void SoundBase::play(engine::AudioClip SoundBase::*clip) {
    SoundBase* bank = Instance.get();
    if (!bank || !bank->effectsSource) return;
    const engine::AudioClip& c = bank->*clip;
    if (c) bank->effectsSource->playOneShot(c);
}

}  // namespace bendway
