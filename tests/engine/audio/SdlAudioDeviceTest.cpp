#include "engine/audio/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "tests/engine/audio/AudioSignals.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts the old values back after it.
class ScopedEnv {
  public:
    void set(const std::string& name, const std::string& value) {
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        setenv(name.c_str(), value.c_str(), 1);
    }
    ~ScopedEnv() {
        for (const auto& [name, old] : saved_) {
            if (old) {
                setenv(name.c_str(), old->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// Waits for a condition the device reaches on its own thread; gives up after a long while so
// a broken device fails the test instead of hanging it.
template <typename Done>
bool waitFor(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class SdlAudioDeviceDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        file_ = fs::temp_directory_path() /
                ("bendway_audio_" + std::to_string(::getpid()) + "_" + info->name() + ".raw");
        std::string name = file_.filename().string();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        file_ = file_.parent_path() / name;
        env_.set("SDL_AUDIODRIVER", "disk");
        env_.set("SDL_DISKAUDIOFILE", file_.string());
        // Write a buffer every millisecond instead of in real time.
        env_.set("SDL_DISKAUDIODELAY", "1");
    }
    void TearDown() override { fs::remove(file_); }

    // Runs the device until the file holds `frames` stereo frames after the first buffer,
    // and returns the left channel of those frames.
    std::vector<float> record(Mixer& mixer, int frames) {
        const int skip = SdlAudioDevice::DEFAULT_BUFFER_FRAMES;
        const auto bytes = std::uintmax_t(skip + frames) * 2 * sizeof(float);
        SdlAudioDevice device;
        device.start(mixer);
        EXPECT_EQ(device.driverName(), "disk") << device.problem();
        EXPECT_TRUE(waitFor([&] {
            std::error_code error;
            const auto size = fs::file_size(file_, error);
            return !error && size >= bytes;
        })) << "the disk driver wrote too little to "
            << file_;
        device.stop();

        std::vector<float> stereo(2 * size_t(frames));
        std::ifstream in(file_, std::ios::binary);
        in.seekg(std::streamoff(skip) * 2 * sizeof(float));
        in.read(reinterpret_cast<char*>(stereo.data()), std::streamsize(stereo.size() * 4));
        EXPECT_EQ(in.gcount(), std::streamsize(stereo.size() * 4));
        return test::left(stereo);
    }

    fs::path file_;
    ScopedEnv env_;
};

TEST_F(SdlAudioDeviceDisk, WritesTheToneAtTheVoicesPitch) {
    for (float pitch : {1.0f, 1.5f}) {
        Mixer mixer;
        mixer.play(test::sineClip(440, 1.0), {.pitch = pitch, .loop = true});
        const auto out = record(mixer, AUDIO_SAMPLE_RATE / 2);
        EXPECT_NEAR(test::measureFrequency(out), 440 * pitch, 1.0) << "pitch " << pitch;
        EXPECT_NEAR(test::peak(out), 0.5f, 0.01f);
    }
}

TEST_F(SdlAudioDeviceDisk, AMutedMixerWritesSilence) {
    Mixer mixer;
    mixer.setMuted(true);
    mixer.play(test::sineClip(440, 1.0), {.loop = true});
    const auto out = record(mixer, AUDIO_SAMPLE_RATE / 4);
    EXPECT_EQ(test::peak(out), 0.0f);
}

struct FailingDriver {
    const char* driver;
    const char* diskFile;
};

class SdlAudioDeviceFallback : public ::testing::TestWithParam<FailingDriver> {};

TEST_P(SdlAudioDeviceFallback, ADriverThatFailsGivesWayToTheSilentOne) {
    ScopedEnv env;
    env.set("SDL_AUDIODRIVER", GetParam().driver);
    env.set("SDL_DISKAUDIOFILE", GetParam().diskFile);
    Mixer mixer;
    mixer.playOneShot(test::constantClip(0.5f, AUDIO_SAMPLE_RATE / 20));
    SdlAudioDevice device;
    device.start(mixer);
    EXPECT_TRUE(device.fellBack());
    EXPECT_FALSE(device.problem().empty());
    EXPECT_EQ(device.driverName(), "dummy");
    EXPECT_TRUE(device.isPulling());
    // The silent driver still pulls the mixer, so sounds end in real time.
    EXPECT_TRUE(waitFor([&] { return mixer.activeVoiceCount() == 0; }));
    device.stop();
    EXPECT_FALSE(device.isPulling());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SdlAudioDeviceFallback,
    ::testing::Values(FailingDriver{"no_such_driver", ""},
                      // Starts, then cannot open its file: like ALSA with no sound card.
                      FailingDriver{"disk", "/nonexistent_dir/bendway/out.raw"}));

TEST(NullAudioDevice, NeverPullsTheMixer) {
    Mixer mixer;
    const auto id = mixer.play(test::constantClip(0.5f, 10));
    NullAudioDevice device;
    device.start(mixer);
    EXPECT_FALSE(device.isPulling());
    EXPECT_EQ(device.mixer(), &mixer);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(mixer.isPlaying(id));
    mixer.advance(10);  // its owner moves time on instead
    EXPECT_FALSE(mixer.isPlaying(id));
}

}  // namespace
}  // namespace engine
