// Opens a web page in the user's browser (xdg-open), never through a shell.
#pragma once

#include <string>

namespace engine {

class UrlOpener {
  public:
    // http:// or https:// with a host, no spaces or control characters.
    static bool isOpenable(const std::string& url);
    // Starts `program url` detached (the URL is one argument, never parsed by a
    // shell). False when the URL is refused or the program cannot be started.
    static bool open(const std::string& url, const std::string& program = "xdg-open");
};

}  // namespace engine
