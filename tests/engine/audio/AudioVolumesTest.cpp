// The player's volumes reach the mixer: master and mute over the listener's own, each bus on
// its own voices, and they stay when the world changes to a real device.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/engine/audio/AudioSignals.h"

namespace engine {
namespace {

constexpr int RAMP = Mixer::RAMP_FRAMES;

struct VolumesCase {
    Audio::Volumes volumes;
    float listenerVolume;
    float music, effects;  // heard from a 0.5 level on each bus
};

class AudioVolumes : public ::testing::TestWithParam<VolumesCase> {
  protected:
    ~AudioVolumes() override { AudioListener::setVolume(1.0f); }

    // The level each bus's voice is heard at once the change has glided in.
    std::pair<float, float> heard(Audio& audio) {
        Mixer& mixer = audio.mixer();
        mixer.stopAll();
        test::mixFrames(mixer, 2 * RAMP);
        mixer.play(test::constantClip(0.5f, 100000), {.loop = true, .bus = AudioBus::Music});
        const float music = test::left(test::mixFrames(mixer, 2 * RAMP)).back();
        mixer.stopAll();
        test::mixFrames(mixer, 2 * RAMP);
        mixer.play(test::constantClip(0.5f, 100000), {.loop = true, .bus = AudioBus::Effects});
        const float effects = test::left(test::mixFrames(mixer, 2 * RAMP)).back();
        return {music, effects};
    }

    World world;
};

TEST_P(AudioVolumes, EachBusIsHeardAtItsVolumeTimesTheMaster) {
    const VolumesCase& c = GetParam();
    world.createObject("Camera").addComponent<AudioListener>();
    AudioListener::setVolume(c.listenerVolume);
    world.audio().setVolumes(c.volumes);
    auto [music, effects] = heard(world.audio());
    EXPECT_FLOAT_EQ(music, c.music);
    EXPECT_FLOAT_EQ(effects, c.effects);

    // A windowed run swaps the silent service for a device's after the first scene is up.
    const Audio::Volumes held = world.audio().volumes();
    world.setAudio(std::make_unique<Audio>());
    EXPECT_EQ(world.audio().volumes(), held);
    auto [musicAfter, effectsAfter] = heard(world.audio());
    EXPECT_FLOAT_EQ(musicAfter, c.music);
    EXPECT_FLOAT_EQ(effectsAfter, c.effects);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AudioVolumes,
    ::testing::Values(
        VolumesCase{{}, 1, 0.5f, 0.5f}, VolumesCase{{.master = 0.5f}, 1, 0.25f, 0.25f},
        VolumesCase{{.music = 0.2f}, 1, 0.1f, 0.5f}, VolumesCase{{.effects = 0.4f}, 1, 0.5f, 0.2f},
        VolumesCase{{.master = 0.5f, .music = 0.4f, .effects = 0}, 1, 0.1f, 0},
        VolumesCase{{.master = 0.5f}, 0.5f, 0.125f, 0.125f}, VolumesCase{{.muted = true}, 1, 0, 0},
        // Out of range values are held to 0..1.
        VolumesCase{{.master = 3, .music = -1}, 1, 0, 0.5f}));

TEST(AudioVolumesMute, UnmutingTheGameStillLeavesASceneWithoutEarsSilent) {
    World world;
    world.audio().setVolumes({.muted = true});
    world.audio().setVolumes({.muted = false});
    EXPECT_TRUE(world.audio().mixer().muted()) << "no listener yet";
    auto& ears = world.createObject("Camera").addComponent<AudioListener>();
    EXPECT_FALSE(world.audio().mixer().muted());
    world.audio().setVolumes({.muted = true});
    EXPECT_TRUE(world.audio().mixer().muted());
    ears.setEnabled(false);
    world.audio().setVolumes({});
    EXPECT_TRUE(world.audio().mixer().muted());
}

}  // namespace
}  // namespace engine
