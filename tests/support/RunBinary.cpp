/*
 * Runs the game binary in a forked child that writes to temporary files, then gathers their text
 * with the exit status and resource use. runBinary starts and finishes in one call, while a
 * RunningBinary leaves the time between to its caller. A positive pid_ marks a child still to be
 * waited for.
 */
#include "tests/support/RunBinary.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testsupport {

static std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

RunResult runBinary(const std::vector<std::string>& args, Binary binary) {
    return RunningBinary(args, binary).finish();
}

RunningBinary::RunningBinary(const std::vector<std::string>& args, Binary binary) {
    char outPath[] = "/tmp/bendway-out-XXXXXX";
    char errPath[] = "/tmp/bendway-err-XXXXXX";
    // mkstemp fills in the XXXXXX in place, so the paths are stored only afterwards. Unlike a
    // pipe, a file does not stall a child whose output nobody reads yet.
    int outFd = mkstemp(outPath), errFd = mkstemp(errPath);
    outPath_ = outPath;
    errPath_ = errPath;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(outFd, 1);
        dup2(errFd, 2);
        std::vector<char*> argv;
        std::string bin =
            binary == Binary::Release ? BENDWAY_RELEASE_BINARY : BENDWAY_SANITIZED_BINARY;
        argv.push_back(bin.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(bin.c_str(), argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and stream flushes
        // inherited from the test process.
        _exit(127);
    }
    pid_ = pid;
    close(outFd);
    close(errFd);
}

RunningBinary::~RunningBinary() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        finish();
    }
}

RunResult RunningBinary::finish() {
    RunResult r;
    int status = 0;
    rusage usage{};
    wait4(pid_, &status, 0, &usage);
    // Keeps the destructor from signalling a process that has already been reaped.
    pid_ = -1;
    r.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    r.maxRssKb = usage.ru_maxrss;
    // A run ended by a signal gives 128 plus its number, so SIGTERM (15) reads as 143.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = slurp(outPath_);
    r.err = slurp(errPath_);
    unlink(outPath_.c_str());
    unlink(errPath_.c_str());
    return r;
}

std::vector<std::string> raceArgs(int gameType, int level, int frames,
                                  const std::vector<std::string>& extra) {
    std::vector<std::string> a = {"--headless", "--scene", "GamePlay", "--set-int",
                                  "GameType=" + std::to_string(gameType), "--set-int",
                                  "SelectedLevel=" + std::to_string(level), "--autopilot",
                                  "--frames", std::to_string(frames), "--seed", "1", "--report", "-"};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
}

}  // namespace testsupport
