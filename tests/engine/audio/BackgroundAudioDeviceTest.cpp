#include "engine/audio/BackgroundAudioDevice.h"

#include <gtest/gtest.h>

#include <future>

#include "engine/audio/Mixer.h"

using namespace engine;

namespace {

// A device whose opening takes as long as the test wants.
struct SlowDevice : AudioDevice {
    std::shared_future<void> allowed;
    Mixer* started = nullptr;
    bool pulling = false;
    int stops = 0;
    void start(Mixer& mixer) override {
        allowed.wait();
        started = &mixer;
        pulling = true;
    }
    void stop() override {
        ++stops;
        pulling = false;
    }
    bool isPulling() const override { return pulling; }
    std::string driverName() const override { return pulling ? "slow" : "none"; }
};

TEST(BackgroundAudioDevice, StartReturnsBeforeTheDeviceIsOpen) {
    std::promise<void> allow;
    auto slow = std::make_unique<SlowDevice>();
    slow->allowed = allow.get_future().share();
    SlowDevice& inner = *slow;
    BackgroundAudioDevice device(std::move(slow));
    EXPECT_FALSE(device.isPulling());
    Mixer mixer;
    device.start(mixer);
    // Still opening: the device about to pull keeps the owner from advancing the mixer.
    EXPECT_TRUE(device.isPulling());
    allow.set_value();
    EXPECT_EQ(device.driverName(), "slow");
    EXPECT_EQ(inner.started, &mixer);
    EXPECT_TRUE(device.isPulling());
    device.stop();
    EXPECT_FALSE(device.isPulling());
    EXPECT_GE(inner.stops, 1);
}

// A device that could not open at all leaves the mixer to its owner again.
TEST(BackgroundAudioDevice, ADeviceThatDoesNotPullLeavesTheMixerToItsOwner) {
    struct Deaf : AudioDevice {
        void start(Mixer&) override {}
        void stop() override {}
        bool isPulling() const override { return false; }
        std::string driverName() const override { return "none"; }
    };
    BackgroundAudioDevice device(std::make_unique<Deaf>());
    Mixer mixer;
    device.start(mixer);
    EXPECT_EQ(device.driverName(), "none");
    EXPECT_FALSE(device.isPulling());
}

// Stopping while the device still opens waits for it, then stops it.
TEST(BackgroundAudioDevice, StopWaitsForTheOpening) {
    std::promise<void> allow;
    auto slow = std::make_unique<SlowDevice>();
    slow->allowed = allow.get_future().share();
    SlowDevice& inner = *slow;
    BackgroundAudioDevice device(std::move(slow));
    Mixer mixer;
    device.start(mixer);
    std::thread release([&] { allow.set_value(); });
    device.stop();
    release.join();
    EXPECT_EQ(inner.started, &mixer);
    EXPECT_FALSE(inner.pulling);
}

}  // namespace
