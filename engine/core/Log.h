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
    // Text and numbers put together only when the log is on, so that a
    // script's line costs nothing in play.
    template <class First, class Second, class... More>
    void line(const First& first, const Second& second, const More&... more) const {
        if (!enabled) return;
        std::string text;
        append(text, first);
        append(text, second);
        (append(text, more), ...);
        line(text);
    }

private:
    static void append(std::string& text, std::string_view part) { text += part; }
    static void append(std::string& text, int number) { text += std::to_string(number); }
};

// Problems the player or maintainer must see (bad files, missing scenes): always printed.
void reportError(std::string_view text);

}  // namespace engine
