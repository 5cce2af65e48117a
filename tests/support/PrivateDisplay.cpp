/*
 * Starts Xvfb as a child process, learns its display number through a pipe and points DISPLAY at
 * it until the destructor ends the server.
 */
#include "tests/support/PrivateDisplay.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace testsupport {

PrivateDisplay::PrivateDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's write end still open, the read loop would never see end of file if the
    // server exits without writing a number.
    close(fds[1]);
    pid_ = pid;
    // The server writes its display number once it takes connections.
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return;
    name_ = ":" + number;
    if (const char* d = std::getenv("DISPLAY")) {
        hadPrevious_ = true;
        previous_ = d;
    }
    setenv("DISPLAY", name_.c_str(), 1);
}

PrivateDisplay::~PrivateDisplay() {
    if (hadPrevious_)
        setenv("DISPLAY", previous_.c_str(), 1);
    else
        unsetenv("DISPLAY");
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Reaps the child, so no zombie process stays behind.
        waitpid(pid_, nullptr, 0);
    }
}

}  // namespace testsupport
