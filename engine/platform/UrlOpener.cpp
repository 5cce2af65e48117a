/*
 * Vets a web address, then hands it to a program in a process of its own. open() forks twice,
 * waits for the short-lived child, then reads the pipe, which stays empty unless exec failed.
 */
#include "engine/platform/UrlOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

bool UrlOpener::isOpenable(const std::string& url) {
    std::string rest;
    if (url.rfind("http://", 0) == 0)
        rest = url.substr(7);
    else if (url.rfind("https://", 0) == 0)
        rest = url.substr(8);
    else
        return false;
    if (rest.empty() || rest[0] == '/' || rest[0] == '-') return false;
    // Unsigned, so that bytes above 0x7f don't turn negative and count as control characters.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

bool UrlOpener::open(const std::string& url, const std::string& program) {
    if (!isOpenable(url)) return false;
    // The grandchild runs the browser; the child exits at once so nothing is
    // left to reap. A pipe closed on exec tells us whether exec worked.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        close(report[0]);
        // A new session cuts the program loose from the game's terminal and its signals.
        setsid();
        pid_t grandchild = fork();
        if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
        int devnull = ::open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, 0);
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        const char* argv[] = {program.c_str(), url.c_str(), nullptr};
        execvp(argv[0], const_cast<char* const*>(argv));
        int err = errno;
        [[maybe_unused]] auto n = write(report[1], &err, sizeof err);
        _exit(127);
    }
    // The parent's own write end must go first, or the read below would never see end of file.
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int err = 0;
    ssize_t got;
    while ((got = read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    // Zero bytes read means exec closed the pipe; a failed exec sends an errno, and a failed
    // second fork shows in the exit status.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

}  // namespace engine
