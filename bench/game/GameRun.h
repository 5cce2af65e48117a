// Runs the game binary for the benchmarks that time it from outside: its
// standard error is read as it comes, its standard output kept.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace benchsupport {

struct GameRun {
    int exitCode = -1;
    std::string out;
    // Milliseconds from the start of the process to the first standard-error
    // line holding `mark`; negative when none did.
    double markMs = -1;
};

inline double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The game next to this benchmark in the build folder.
inline std::string gameBinary(const char* argv0) {
    std::string self = argv0;
    auto slash = self.rfind('/');
    return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/bendway";
}

// A fresh progress folder per run, as a first start would have.
inline std::string freshDataDir() {
    char path[] = "/tmp/bendway-bench-XXXXXX";
    return mkdtemp(path) ? path : "/tmp";
}

inline GameRun runGame(const std::string& binary, std::vector<std::string> args,
                       const std::string& mark = {}) {
    GameRun r;
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return r;
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        std::vector<char*> argv{const_cast<char*>(binary.c_str())};
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    std::string errText;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int open = 2;
    char buf[4096];
    while (open > 0 && poll(fds, 2, -1) > 0) {
        for (pollfd& f : fds) {
            if (f.fd < 0 || !(f.revents & (POLLIN | POLLHUP))) continue;
            ssize_t n = read(f.fd, buf, sizeof buf);
            if (n <= 0) {
                close(f.fd);
                f.fd = -1;
                --open;
                continue;
            }
            if (f.fd == out[0]) {
                r.out.append(buf, size_t(n));
            } else {
                errText.append(buf, size_t(n));
                if (r.markMs < 0 && !mark.empty() && errText.find(mark) != std::string::npos)
                    r.markMs = msSince(t0);
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace benchsupport
