/*
 * Runs the wrapped device's start() on a thread; whatever else needs the device, apart from
 * isPulling(), goes through opened(), which joins that thread first.
 */
#include "engine/audio/BackgroundAudioDevice.h"

namespace engine {

BackgroundAudioDevice::BackgroundAudioDevice(std::unique_ptr<AudioDevice> device)
    : device_(std::move(device)) {}

BackgroundAudioDevice::~BackgroundAudioDevice() {
    stop();
}

void BackgroundAudioDevice::start(Mixer& mixer) {
    stop();
    started_ = true;
    open_ = false;
    opening_ = std::thread([this, &mixer] {
        device_->start(mixer);
        open_ = true;
    });
}

AudioDevice& BackgroundAudioDevice::opened() const {
    if (opening_.joinable()) opening_.join();
    return *device_;
}

void BackgroundAudioDevice::stop() {
    opened().stop();
    started_ = false;
}

bool BackgroundAudioDevice::isPulling() const {
    // The device is asked only once open_ is set, so this never waits and never touches it while
    // its start() runs.
    return started_ && (!open_ || device_->isPulling());
}

std::string BackgroundAudioDevice::driverName() const {
    return opened().driverName();
}

}  // namespace engine
