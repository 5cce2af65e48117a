/*
 * Plays clips through AudioSource components in a world without a sound device and measures what
 * its mixer puts out. Fields and calls on a source, and the static pause and volume of
 * AudioListener, pass through a world step to the mixer, whose left channel is then read. Gains
 * glide when they change, so checks on a changed level skip the first RAMP frames or read the last
 * sample.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/engine/audio/AudioSignals.h"

namespace engine {
namespace {

constexpr int RAMP = Mixer::RAMP_FRAMES;

class AudioSourceTest : public ::testing::Test {
  protected:
    // Pause and volume belong to the class and outlive the world, so a test that changes them
    // would silence or scale the next one.
    ~AudioSourceTest() override {
        AudioListener::setPaused(false);
        AudioListener::setVolume(1.0f);
    }

    AudioListener& addListener() {
        return world.createObject("Camera").addComponent<AudioListener>();
    }

    AudioSource& addSource(AudioClip clip, bool loop = true, bool playOnAwake = true) {
        AudioSource* source = nullptr;
        // The fields are filled in within build(), so that they are in place before play on awake
        // looks at them.
        world.build([&] {
            source = &world.createObject("Speaker").addComponent<AudioSource>();
            source->clip = std::move(clip);
            source->loop = loop;
            source->playOnAwake = playOnAwake;
        });
        return *source;
    }

    // One step of the game followed by what the device would pull meanwhile.
    std::vector<float> stepAndListen(int frames = 2048) {
        world.step();
        // The step and update carry the fields to the mixer, so mixing has to come last.
        audio.update(0);
        return test::left(test::mixFrames(audio.mixer(), frames));
    }

    AudioClip tone{"tone", test::sineClip(440, 1.0)};
    AudioClip level{"level", test::constantClip(0.5f, 20000)};
    World world;
    Audio& audio = world.audio();  // the world's silent service
};

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipAndTheFieldsSteerIt) {
    addListener();
    AudioSource& source = addSource(tone);
    EXPECT_TRUE(source.isPlaying());
    auto out = stepAndListen(AUDIO_SAMPLE_RATE / 4);
    EXPECT_NEAR(test::measureFrequency(out), 440, 0.5);

    // The motor sound: pitch follows the speed, set by a script each step.
    source.pitch = 1.5f;
    source.volume = 0.5f;
    out = stepAndListen(AUDIO_SAMPLE_RATE / 4);
    // The first frames still glide from the old volume and would show a peak above 0.5 * 0.5 =
    // 0.25.
    out.erase(out.begin(), out.begin() + RAMP);
    EXPECT_NEAR(test::measureFrequency(out), 660, 0.5);
    EXPECT_NEAR(test::peak(out), 0.25f, 0.005f);
}

TEST_F(AudioSourceTest, ASourceWithoutPlayOnAwakeWaitsForPlay) {
    addListener();
    AudioSource& source = addSource(level, false, false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(test::peak(stepAndListen()), 0.0f);
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(stepAndListen()[0], 0.5f);
}

TEST_F(AudioSourceTest, NothingIsHeardWithoutAnActiveEnabledListener) {
    enum class Ears { None, Enabled, Disabled, Inactive, Destroyed };
    for (Ears ears : {Ears::None, Ears::Enabled, Ears::Disabled, Ears::Inactive, Ears::Destroyed}) {
        if (ears != Ears::None) {
            AudioListener& listener = addListener();
            if (ears == Ears::Disabled) listener.setEnabled(false);
            if (ears == Ears::Inactive) listener.gameObject().setActive(false);
            // The destroyed listener is gone by the time the step below is heard.
            if (ears == Ears::Destroyed) world.destroy(&listener.gameObject());
        }
        AudioSource& source = addSource(level);
        const auto out = stepAndListen();
        EXPECT_EQ(test::peak(out, RAMP) > 0, ears == Ears::Enabled) << int(ears);
        EXPECT_TRUE(source.isPlaying()) << "sound goes on unheard";
        // Without this, the enabled listener of one round would still hear the sources of the
        // later ones.
        world.unloadSceneObjects();
    }
}

TEST_F(AudioSourceTest, TheListenerPausesAndScalesAllSound) {
    addListener();
    addSource(level);
    AudioListener::setVolume(0.4f);
    // The last sample is read because the volume may still glide at the start: 0.5 * 0.4 = 0.2.
    EXPECT_FLOAT_EQ(stepAndListen().back(), 0.2f);

    AudioSource& shot = addSource({}, false, false);
    shot.playOneShot(AudioClip("blip", test::constantClip(0.1f, 1000)));
    AudioListener::setPaused(true);
    // Ten times the one-shot's 1000 frames, so it would be long over if the pause only silenced
    // it.
    const auto paused = stepAndListen(10000);
    EXPECT_EQ(test::peak(paused, RAMP), 0.0f);
    EXPECT_EQ(audio.mixer().activeVoiceCount(), 2) << "the one-shot waits, frozen";

    AudioListener::setPaused(false);
    // Enough frames for the one-shot to end, leaving the looping voice alone.
    stepAndListen(3000);
    EXPECT_EQ(audio.mixer().activeVoiceCount(), 1);
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheMainVoiceAndFollowPauseAndStop) {
    addListener();
    AudioSource& source = addSource(level);
    source.playOneShot(AudioClip("blip", test::constantClip(0.2f, 20000)), 0.5f);
    // The one-shot's own scale applies to it alone: 0.5 + 0.2 * 0.5 = 0.6.
    EXPECT_FLOAT_EQ(stepAndListen()[0], 0.6f);

    source.pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(test::peak(stepAndListen(), RAMP), 0.0f);
    source.unPause();
    // The full 0.6 shows that both voices went on, the one-shot as well as the main one.
    EXPECT_FLOAT_EQ(stepAndListen().back(), 0.6f);

    source.stop();
    EXPECT_EQ(test::peak(stepAndListen(), RAMP), 0.0f);
    EXPECT_EQ(audio.mixer().activeVoiceCount(), 0);
}

TEST_F(AudioSourceTest, MuteSilencesDisableStopsAndEnableReplays) {
    addListener();
    AudioSource& source = addSource(level);
    source.mute = true;
    EXPECT_EQ(test::peak(stepAndListen(), RAMP), 0.0f);
    // Muting affects just the level; the voice keeps its place and goes on playing.
    EXPECT_TRUE(source.isPlaying());
    source.mute = false;
    EXPECT_FLOAT_EQ(stepAndListen().back(), 0.5f);

    source.setEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    source.setEnabled(true);
    EXPECT_TRUE(source.isPlaying()) << "play on awake starts it again";

    // The voice must go with its object, though nobody called stop().
    world.destroy(&source.gameObject());
    stepAndListen();
    EXPECT_EQ(audio.mixer().activeVoiceCount(), 0);
}

TEST_F(AudioSourceTest, WithNoDeviceTheServiceKeepsSoundsInStepWithRealTime) {
    addListener();
    AudioSource& source = addSource({}, false, false);
    // 4500 frames: over between the sixth step of 1/60 s (4410 frames) and the seventh.
    source.playOneShot(AudioClip("tick", test::constantClip(0.5f, 4500)));
    // Stepping the world is all that moves the sound here, by 735 frames a step.
    for (int i = 0; i < 6; ++i) world.step();
    EXPECT_EQ(audio.mixer().activeVoiceCount(), 1);
    world.step();
    EXPECT_EQ(audio.mixer().activeVoiceCount(), 0);
}

}  // namespace
}  // namespace engine
