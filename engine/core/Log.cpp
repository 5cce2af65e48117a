/*
 * Sends enabled lines to the sink, or to standard error without one; reported errors ignore both
 * switch and sink.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

void Log::line(std::string_view text) const {
    if (!enabled) return;
    if (sink) {
        sink(text);
        return;
    }
    // The explicit length matters because a string_view need not end in a null.
    std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
}

void reportError(std::string_view text) {
    std::fprintf(stderr, "bendway: %.*s\n", int(text.size()), text.data());
}

}  // namespace engine
