/*
 * Feeds known tones and steady levels to a Mixer and checks the frames that come back, with no
 * world or device. Tests start voices with play() or playOneShot(), pull frames through
 * mixFrames() and steer voices by the ids that play() returned. Pulled frames are the only clock,
 * so voices end after enough of them and not after real time. An ended voice holds on to its clip
 * until update() is called, so the clip's use count falls back to 1 only then.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>

#include "tests/engine/audio/AudioSignals.h"

namespace engine {
namespace {

using test::constantClip;
using test::left;
using test::mixFrames;
using test::sineClip;

// Level changes, pauses and stops glide over this many frames. Checks for silence or a new level
// start after them.
constexpr int RAMP = Mixer::RAMP_FRAMES;

// The frequency heard depends on pitch alone: a clip stored at half the output rate is read at
// half the pace, so 22050 at pitch 2 gives 880 Hz, not 1760.
struct PitchCase {
    int clipRate;
    float pitch;
    double expectedHz;
};

class MixerPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(MixerPitch, ToneComesOutAtPitchTimesItsFrequency) {
    const PitchCase& p = GetParam();
    Mixer mixer;
    // Looped because at pitch 3 the one second clip lasts a third of a second, less than the half
    // second measured.
    mixer.play(sineClip(440, 1.0, 0.5f, p.clipRate), {.pitch = p.pitch, .loop = true});
    const auto out = left(mixFrames(mixer, AUDIO_SAMPLE_RATE / 2));
    EXPECT_NEAR(test::measureFrequency(out), p.expectedHz, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Table, MixerPitch,
                         ::testing::Values(PitchCase{44100, 1.0f, 440}, PitchCase{44100, 1.5f, 660},
                                           PitchCase{44100, 0.5f, 220},
                                           PitchCase{44100, 3.0f, 1320},
                                           PitchCase{22050, 1.0f, 440},
                                           PitchCase{22050, 2.0f, 880}));

TEST(Mixer, LoopWrapsWithoutASeam) {
    // 44 whole periods of a 441 Hz cosine: played in a loop it must be one unbroken cosine,
    // also at a pitch whose steps straddle the wrap between the last sample and the first.
    const auto clip = sineClip(441, 4400.0 / 44100, 0.5f, 44100, std::numbers::pi / 2);
    // At 1.25 the 4400 samples take exactly 3520 frames, but at 2.7 they take no whole number, so
    // reads fall between the last sample and the first.
    for (float pitch : {1.0f, 1.25f, 2.7f}) {
        Mixer mixer;
        mixer.play(clip, {.pitch = pitch, .loop = true});
        // Long enough to pass the wrap more than once at each of the pitches.
        const auto out = left(mixFrames(mixer, 3 * 4400));
        float worst = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            // The ideal wave is computed from the frame number alone, so an error in the read
            // position would grow with time and show up here.
            const double ideal = 0.5 * std::cos(2 * std::numbers::pi * 441 * pitch * i / 44100);
            worst = std::max(worst, float(std::abs(out[i] - ideal)));
        }
        EXPECT_LT(worst, 1e-3f) << "pitch " << pitch;
    }
}

TEST(Mixer, AVoicePlaysItsLengthOnceThenIsFreed) {
    struct Case {
        bool oneShot;
        float pitch;
        int audibleFrames;
    };
    // The clip has 1000 samples, so it is heard for 1000 / pitch frames.
    for (Case c : {Case{false, 1.0f, 1000}, Case{false, 2.0f, 500}, Case{false, 0.5f, 2000},
                   Case{true, 1.0f, 1000}}) {
        Mixer mixer;
        const auto clip = constantClip(0.25f, 1000);
        if (c.oneShot) {
            mixer.playOneShot(clip);
        } else {
            mixer.play(clip, {.pitch = c.pitch});
        }
        const auto out = left(mixFrames(mixer, 3000));
        int audible = 0;
        // The clip has no zero samples, so counting the non-zero frames gives exactly how long the
        // voice was heard.
        for (float x : out) audible += x != 0.0f;
        EXPECT_EQ(audible, c.audibleFrames) << "pitch " << c.pitch;
        EXPECT_EQ(mixer.activeVoiceCount(), 0);
        EXPECT_EQ(clip.use_count(), 2);  // still held until the game side tidies up
        // mix() ends the voice but leaves its reference to the clip; update() drops it, and the
        // test's own remains.
        mixer.update();
        EXPECT_EQ(clip.use_count(), 1);
    }
}

TEST(Mixer, OneShotsAtTheSameTimeAddUp) {
    Mixer mixer;
    const auto clip = constantClip(0.2f, 500);
    mixer.playOneShot(clip);
    mixer.playOneShot(clip, 0.5f);
    const auto out = mixFrames(mixer, 400);
    // The scale applies to the second shot alone: 0.2 + 0.2 * 0.5 = 0.3.
    EXPECT_FLOAT_EQ(out[0], 0.3f);
    EXPECT_FLOAT_EQ(out[1], 0.3f);  // both channels
    // Frames are interleaved pairs, so 799 is the right channel of the 400th and last frame.
    EXPECT_FLOAT_EQ(out[799], 0.3f);
}

TEST(Mixer, PauseHoldsThePlaceAndResumeGoesOnFromIt) {
    Mixer mixer;
    const int length = 4096;
    const auto id = mixer.play(constantClip(0.5f, length));
    mixFrames(mixer, 1024);
    mixer.pause(id);
    EXPECT_FALSE(mixer.isPlaying(id));
    EXPECT_TRUE(mixer.isPaused(id));
    // Three times the clip's length: a voice that ran on in silence would be over by now.
    const auto paused = left(mixFrames(mixer, 3 * length));
    EXPECT_EQ(test::peak(paused, RAMP), 0.0f);
    EXPECT_EQ(mixer.activeVoiceCount(), 1);

    mixer.resume(id);
    EXPECT_TRUE(mixer.isPlaying(id));
    const auto resumed = left(mixFrames(mixer, 2 * length));
    int audible = 0;
    for (float x : resumed) audible += x != 0.0f;
    // What is left after the 1024 frames before the pause and its fade-out.
    EXPECT_NEAR(audible, length - 1024 - RAMP, 1);
    EXPECT_FALSE(mixer.isPlaying(id));
    EXPECT_EQ(mixer.activeVoiceCount(), 0);
}

TEST(Mixer, StopFadesOutWithoutAClickAndFreesTheVoice) {
    Mixer mixer;
    const auto clip = constantClip(0.5f, 100000);
    const auto id = mixer.play(clip, {.loop = true});
    // The last sample before the stop is kept so that the join between the two mixes is checked
    // too.
    const float before = left(mixFrames(mixer, 1000)).back();
    mixer.stop(id);
    // The voice counts as stopped from the call on, although its fade has still to be mixed.
    EXPECT_FALSE(mixer.isPlaying(id));
    const auto out = left(mixFrames(mixer, 1000));
    // Cutting the level off at once would show here as a step of 0.5.
    EXPECT_LT(test::largestStep(before, out), 0.01f);
    EXPECT_EQ(test::peak(out, RAMP), 0.0f);
    mixer.update();
    EXPECT_EQ(mixer.activeVoiceCount(), 0);
    EXPECT_EQ(clip.use_count(), 1);
}

// The clip's level is 0.5, so a music voice at gain 0.8 under a master of 0.5 gives 0.5 * 0.8 *
// 0.5 = 0.2; the volume of the other bus must not count.
struct VolumeCase {
    float master, music, effects, gain;
    AudioBus bus;
    float expected;
};

class MixerVolume : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(MixerVolume, AmplitudeIsTheProductOfVoiceBusAndMaster) {
    const VolumeCase& v = GetParam();
    Mixer mixer;
    mixer.setMasterVolume(v.master);
    mixer.setBusVolume(AudioBus::Music, v.music);
    mixer.setBusVolume(AudioBus::Effects, v.effects);
    const auto id = mixer.play(constantClip(0.5f, 10000), {.gain = v.gain, .bus = v.bus});
    auto out = left(mixFrames(mixer, 1000));
    // A new voice starts at its full level with no glide, so the very first sample is already
    // right.
    EXPECT_FLOAT_EQ(out.front(), v.expected);
    EXPECT_FLOAT_EQ(out.back(), v.expected);

    // The same level reached by changing everything while it plays.
    Mixer moved;
    const auto id2 = moved.play(constantClip(0.5f, 10000), {.bus = v.bus});
    // Some frames are mixed first, so that the changes below meet a voice that is already
    // sounding.
    mixFrames(moved, 300);
    moved.setMasterVolume(v.master);
    moved.setBusVolume(AudioBus::Music, v.music);
    moved.setBusVolume(AudioBus::Effects, v.effects);
    moved.setGain(id2, v.gain);
    out = left(mixFrames(moved, 1000));
    // Just the last sample is checked, since the earlier ones are still on their way to the new
    // level.
    EXPECT_FLOAT_EQ(out.back(), v.expected);
    EXPECT_TRUE(mixer.isPlaying(id));
}

INSTANTIATE_TEST_SUITE_P(Table, MixerVolume,
                         ::testing::Values(VolumeCase{1, 1, 1, 1, AudioBus::Effects, 0.5f},
                                           VolumeCase{0.5f, 1, 1, 1, AudioBus::Effects, 0.25f},
                                           VolumeCase{1, 0.2f, 1, 1, AudioBus::Music, 0.1f},
                                           VolumeCase{1, 0.2f, 1, 1, AudioBus::Effects, 0.5f},
                                           VolumeCase{1, 1, 0.5f, 0.5f, AudioBus::Effects, 0.125f},
                                           VolumeCase{0.5f, 1, 0.4f, 0.8f, AudioBus::Music, 0.2f},
                                           VolumeCase{1, 1, 1, 0, AudioBus::Effects, 0.0f}));

TEST(Mixer, GainAndMuteChangesGlideInsteadOfJumping) {
    // A steady level makes any jump plain: a step of 0.45 at once would be a click.
    Mixer mixer;
    const auto id = mixer.play(constantClip(0.5f, 100000), {.loop = true});
    const float before = left(mixFrames(mixer, 100)).back();
    mixer.setGain(id, 0.1f);
    const auto out = left(mixFrames(mixer, 1000));
    EXPECT_LT(test::largestStep(before, out), 0.01f);
    // A few frames past the glide the level has arrived exactly: 0.5 * 0.1 = 0.05.
    EXPECT_FLOAT_EQ(out[RAMP + 10], 0.05f);

    mixer.setMuted(true);
    const auto muted = left(mixFrames(mixer, 1000));
    EXPECT_LT(test::largestStep(out.back(), muted), 0.01f);
    EXPECT_EQ(test::peak(muted, RAMP), 0.0f);
}

TEST(Mixer, PitchChangeKeepsTheWaveContinuous) {
    Mixer mixer;
    const auto id = mixer.play(sineClip(440, 1.0), {.loop = true});
    // A period is about 100 frames, so 777 puts the change in the middle of a wave and not at its
    // start.
    const float before = left(mixFrames(mixer, 777)).back();
    mixer.setPitch(id, 3.0f);
    // At pitch 3 these frames read 60000 samples of a 44100 sample clip, so the loop's wrap is
    // covered as well.
    const auto out = left(mixFrames(mixer, 20000));
    // A 1320 Hz tone of amplitude 0.5 moves at most 0.094 between samples.
    EXPECT_LT(test::largestStep(before, out), 0.1f);
    EXPECT_NEAR(test::measureFrequency({out.begin() + RAMP, out.end()}), 1320, 0.5);
}

TEST(Mixer, MutedVoicesRunOnUnheard) {
    Mixer mixer;
    const auto id = mixer.play(constantClip(0.5f, 5000));
    mixer.setMuted(true);
    EXPECT_EQ(test::peak(mixFrames(mixer, 2000)), 0.0f);  // muted from its first frame
    EXPECT_TRUE(mixer.isPlaying(id));
    // 6000 frames in all against a clip of 5000: the voice ends on time though nothing was heard.
    mixFrames(mixer, 4000);
    EXPECT_FALSE(mixer.isPlaying(id));

    mixer.setMuted(false);
    mixer.play(constantClip(0.5f, 5000));
    // Read at RAMP because unmuting glides up from silence.
    EXPECT_FLOAT_EQ(left(mixFrames(mixer, 1000))[RAMP], 0.5f);
}

TEST(Mixer, GlobalPauseFreezesEveryVoice) {
    Mixer mixer;
    const auto music = mixer.play(constantClip(0.5f, 3000), {.bus = AudioBus::Music});
    mixer.playOneShot(constantClip(0.25f, 3000));
    mixFrames(mixer, 1000);
    mixer.setPaused(true);
    // The pause outlasts both 3000 frame clips, so they survive it only if their places are held.
    EXPECT_EQ(test::peak(mixFrames(mixer, 10000), 2 * RAMP), 0.0f);
    EXPECT_EQ(mixer.activeVoiceCount(), 2);
    mixer.setPaused(false);
    // Both voices are back together: 0.5 + 0.25 = 0.75, which neither reaches alone.
    EXPECT_GT(test::peak(mixFrames(mixer, 500)), 0.7f);
    mixFrames(mixer, 3000);
    EXPECT_FALSE(mixer.isPlaying(music));
    EXPECT_EQ(mixer.activeVoiceCount(), 0);
}

TEST(Mixer, AnOldIdDoesNotReachTheVoiceThatReusedItsSlot) {
    Mixer mixer;
    const auto old = mixer.play(constantClip(0.5f, 100));
    // 200 frames end the 100 frame clip and free its slot for the next voice.
    mixFrames(mixer, 200);
    const auto fresh = mixer.play(constantClip(0.5f, 10000));
    EXPECT_FALSE(mixer.isPlaying(old));
    EXPECT_TRUE(mixer.isPlaying(fresh));
    // An id stands for one use of a slot, so calls with the ended one must do nothing to the voice
    // there now.
    mixer.setGain(old, 0.0f);
    mixer.stop(old);
    EXPECT_TRUE(mixer.isPlaying(fresh));
    EXPECT_FLOAT_EQ(left(mixFrames(mixer, 100)).back(), 0.5f);
}

TEST(Mixer, AFullMixerGivesUpItsOldestOneShotFirst) {
    Mixer mixer;
    const auto shot = constantClip(0.1f, 100000);
    const auto loop = constantClip(0.01f, 1000);
    std::vector<Mixer::VoiceId> loops;
    loops.push_back(mixer.play(loop, {.loop = true}));
    // The one-shot is second in age, with an older loop before it. That way its removal shows that
    // one-shots go first, whatever their age.
    mixer.playOneShot(shot);
    while (mixer.activeVoiceCount() < Mixer::MAX_VOICES) {
        loops.push_back(mixer.play(loop, {.loop = true}));
    }
    mixFrames(mixer, 64);

    const auto extra = mixer.play(loop, {.loop = true});
    EXPECT_TRUE(mixer.isPlaying(extra));
    EXPECT_TRUE(mixer.isPlaying(loops.front()));
    mixFrames(mixer, 64);
    mixer.update();
    // Just the test's reference is left, so it was the one-shot that made room for the extra loop.
    EXPECT_EQ(shot.use_count(), 1);

    // With no one-shot left, the oldest voice gives way.
    mixer.play(loop);
    EXPECT_FALSE(mixer.isPlaying(loops.front()));
    EXPECT_TRUE(mixer.isPlaying(loops[1]));
    // The new voice took the place of the old one, so the count stays at the limit.
    EXPECT_EQ(mixer.activeVoiceCount(), Mixer::MAX_VOICES);
}

TEST(Mixer, EmptyClipPlaysNothing) {
    Mixer mixer;
    // A null clip gives an id that tests as false. One without samples may give a valid id, but
    // nothing plays under it.
    EXPECT_FALSE(mixer.play(nullptr));
    const auto id = mixer.play(std::make_shared<const ClipData>());
    mixFrames(mixer, 10);
    EXPECT_FALSE(mixer.isPlaying(id));
    EXPECT_EQ(mixer.activeVoiceCount(), 0);
}

TEST(Mixer, GameAndAudioThreadsShareClipsSafely) {
    // The sanitizers watch the clips' lifetimes while a second thread mixes.
    Mixer mixer;
    // Atomic because the main thread clears it while the audio thread reads it.
    std::atomic<bool> running{true};
    std::thread audio([&] {
        std::vector<float> buffer(2 * 256);
        while (running.load()) mixer.mix(buffer.data(), 256);
    });
    std::vector<std::shared_ptr<const ClipData>> clips;
    // Lengths from 50 to 2150 samples let some voices end within one buffer of 256 frames and
    // others span several.
    for (int i = 0; i < 8; ++i) clips.push_back(constantClip(0.01f, 50 + 300 * i));
    // Mixes loops, one-shots, pitch changes and stops, so voices begin and end in many orders
    // while mix() runs. Loops begun at odd i are not stopped here and are left for stopAll().
    for (int i = 0; i < 3000; ++i) {
        const auto id = mixer.play(clips[i % 8], {.loop = i % 3 == 0});
        mixer.setPitch(id, 0.5f + (i % 5) * 0.5f);
        mixer.playOneShot(clips[(i + 3) % 8]);
        if (i % 2 == 0) mixer.stop(id);
        mixer.update();
    }
    // Stopped voices still have to fade, and only the audio thread mixes. It must run until the
    // count is 0, or the wait below would not end.
    mixer.stopAll();
    while (mixer.activeVoiceCount() > 0) std::this_thread::yield();
    running = false;
    audio.join();
    // Called after the join, so voices that ended in the last mix also give up their clips.
    mixer.update();
    for (const auto& clip : clips) EXPECT_EQ(clip.use_count(), 1);
}

}  // namespace
}  // namespace engine
