// Shared by the store link buttons: hands a page to the browser through the
// engine's opener, which accepts only web addresses and uses no shell.
#pragma once

#include <string>

namespace bendway {

struct StoreLink {
    // True when the browser was started; an address that is not a plain
    // http(s) page is refused and never reaches a program.
    static bool open(const std::string& url, const std::string& browser);
};

}  // namespace bendway
