/*
 * Stands between a source backend and Input: each poll drains the source into one frame, appends
 * its differences from the last frame to a growing text, then relays that same frame. save() only
 * wraps the text in the header and an end line, so it can be called repeatedly during a run.
 */
#include "engine/input/RecordingInput.h"

#include <filesystem>
#include <fstream>

#include "engine/core/World.h"

namespace engine {

RecordingInput::RecordingInput(World& world, std::unique_ptr<InputBackend> source,
                               std::string header, std::string saveFolder, int64_t startedAt)
    : world_(world),
      source_(std::move(source)),
      header_(std::move(header)),
      saveFolder_(std::move(saveFolder)),
      startedAt_(startedAt) {
    // A long race changes its input on a few thousand steps.
    steps_.reserve(64 * 1024);
}

void RecordingInput::setScreenSize(Vec2 size) {
    InputBackend::setScreenSize(size);
    // The source needs the size too: SdlInput, for one, scales positions by its own copy.
    source_->setScreenSize(size);
}

void RecordingInput::beginPoll() {
    InputBackend& s = *source_;
    s.beginPoll();
    now_.events.assign(s.events().begin(), s.events().end());
    s.events().clear();
    now_.mousePosition = s.mousePosition();
    now_.mouseDelta = s.takeMouseDelta();
    now_.wheel = s.takeWheel();
    now_.text.clear();
    s.takeText(now_.text);
    now_.newPadSession = s.padSession() != sourcePadSession_;
    sourcePadSession_ = s.padSession();
    now_.padConnected = s.gamepadConnected();
    now_.stick = s.stick();
    now_.leftTrigger = s.leftTrigger();
    now_.rightTrigger = s.rightTrigger();
    now_.tilt = s.sensorTilt();
    now_.screenSize = screenSize_;
    now_.focused = world_.focused();
    // Headless runs add one step of real time a step; anything else is kept.
    double real = world_.time().realtimeSinceStartup;
    // Compared exactly because ReplayInput rebuilds an unrecorded time with this same sum; a near
    // match left out would shift the replay's clock.
    if (real != lastRealTime_ + STEP_SECONDS)
        now_.realTime = real;
    else
        now_.realTime.reset();
    lastRealTime_ = real;

    polled_ = world_.time().frameCount;
    writeStep(steps_, polled_, now_, before_);
    relay(now_);
    // `now_` gets an older frame back, so every field must be set afresh in each poll.
    std::swap(now_, before_);
}

bool RecordingInput::save(const std::string& path, std::string* problem) const {
    std::error_code ec;
    auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    std::ofstream out(path, std::ios::binary);
    out << header_ << steps_ << TAPE_END << ' ' << polled_ << '\n';
    // Closing flushes the file, so a late write error still shows in the check below.
    out.close();
    if (!out) {
        *problem = "cannot write the replay to " + path;
        return false;
    }
    return true;
}

}  // namespace engine
