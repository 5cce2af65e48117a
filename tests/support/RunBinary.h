// Runs the game binary with arguments and captures what it prints.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
    double cpuSeconds = 0;  // user and system time of the run
    long maxRssKb = 0;      // its peak resident memory
};

// The release build's binary, which most end-to-end tests drive, or the
// sanitized one of the test build.
enum class Binary { Release, Sanitized };

RunResult runBinary(const std::vector<std::string>& args, Binary binary = Binary::Release);

// A run going on in the background while the test plays input to it.
class RunningBinary {
  public:
    explicit RunningBinary(const std::vector<std::string>& args, Binary binary = Binary::Release);
    ~RunningBinary();
    RunningBinary(const RunningBinary&) = delete;
    RunningBinary& operator=(const RunningBinary&) = delete;
    // Waits for the run to end.
    RunResult finish();
    int pid() const { return pid_; }

  private:
    int pid_ = -1;
    std::string outPath_, errPath_;
};

// A headless race of the given game type and level with the autopilot, seed 1,
// its report on standard output; `extra` options follow.
std::vector<std::string> raceArgs(int gameType, int level, int frames,
                                  const std::vector<std::string>& extra = {});

}  // namespace testsupport
