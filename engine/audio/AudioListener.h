// The ears of the scene, usually on the main camera: while no listener is active and enabled,
// every sound plays on unheard. The static pause and volume act on all sound at once.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
  public:
    ~AudioListener() override;

    // Freezes every voice where it is (sources keep reading as playing).
    static void setPaused(bool paused);
    static bool paused() { return paused_; }
    // Master volume of all sound, 0..1.
    static void setVolume(float volume);
    static float volume() { return volume_; }
    // Listeners active and enabled right now.
    static int hearingCount() { return hearing_; }

  protected:
    void onAttached() override { refresh(); }
    void onEffectiveActiveChanged(bool) override { refresh(); }
    void onEnabledChanged() override { refresh(); }
    void onDetached() override;

  private:
    void refresh();
    void setHearing(bool hearing);

    bool hearingNow_ = false;
    bool detached_ = false;

    static inline bool paused_ = false;
    static inline float volume_ = 1.0f;
    static inline int hearing_ = 0;
};

}  // namespace engine
