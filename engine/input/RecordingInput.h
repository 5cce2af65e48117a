// Passes another backend's input on to Input unchanged and records it, with
// the focus, screen size and real time each step saw: the run's recording,
// kept in memory (a line per step that changed something) and written out
// as a replay file whenever asked.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/input/RelayInput.h"

namespace engine {

class World;

class RecordingInput : public RelayInput {
  public:
    // `header` opens the replay file: what else decides the run. Replays the
    // game saves go to `saveFolder`; `startedAt` is the wall-clock second the
    // run started, which their names carry.
    RecordingInput(World& world, std::unique_ptr<InputBackend> source, std::string header,
                   std::string saveFolder, int64_t startedAt);

    void beginPoll() override;
    ScriptedInput* scripted() override { return source_->scripted(); }
    void setScreenSize(Vec2 size) override;
    void rumble(float strength, float seconds) override { source_->rumble(strength, seconds); }

    // Writes the replay of the run so far, creating the folder; false with
    // the reason in `problem` when it cannot.
    bool save(const std::string& path, std::string* problem) const;
    const std::string& saveFolder() const { return saveFolder_; }
    int64_t startedAt() const { return startedAt_; }

  private:
    World& world_;
    std::unique_ptr<InputBackend> source_;
    std::string header_, saveFolder_;
    int64_t startedAt_;
    std::string steps_;
    int64_t polled_ = 0;
    InputFrame now_, before_;
    int sourcePadSession_ = INT_MIN;  // none seen yet: the first step says whether a pad is in
    double lastRealTime_ = 0;
};

}  // namespace engine
