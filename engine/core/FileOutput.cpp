/*
 * Pushes bytes through raw descriptors until the system has taken them all, and turns the first
 * failure into a text reason.
 */
#include "engine/core/FileOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool writeAll(int fd, std::string_view bytes, std::string* error) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // A signal that arrived before any byte moved is no failure; the same bytes are tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            *error = n < 0 ? std::strerror(errno) : "nothing written";
            return false;
        }
        // A write may take only part: after 4096 of 10000 bytes the loop goes on with the
        // remaining 5904.
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string* error) {
    auto failed = [&](const std::string& why) {
        *error = "cannot write " + path + ": " + why;
        return false;
    };
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failed(std::strerror(errno));
    struct stat st {};
    // Only a file of our own is removed; a device such as /dev/full stays.
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    std::string why;
    bool ok = writeAll(fd, bytes, &why);
    // Closing can report a late write error. It runs after a failed write too, but then the
    // earlier reason is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    if (ok) return true;
    if (regular) ::unlink(path.c_str());
    return failed(why);
}

}  // namespace engine
