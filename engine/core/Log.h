// The scripts' diagnostic lines. Off by default; a run switches it on.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Log {
public:
    bool enabled = false;
    // Where lines go; standard error when empty.
    std::function<void(std::string_view)> sink;

    void line(std::string_view text) const;
};

// Problems the player or maintainer must see (bad files, missing scenes): always printed.
void reportError(std::string_view text);

}  // namespace engine
