// Writes that are checked to the last byte: a run never ends saying it wrote
// an output that a full disk, a closed pipe or a size limit cut short.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Writes all of `bytes` to the open descriptor; false with *error set (the
// system's reason) when any part of it was not written.
bool writeAll(int fd, std::string_view bytes, std::string* error);

// Replaces the file at `path` with `bytes`. On failure sets *error, naming the
// path and the reason, and removes what was written of a regular file, so that
// no partial output stays behind.
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string* error);

}  // namespace engine
