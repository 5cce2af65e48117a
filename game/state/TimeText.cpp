#include "game/state/TimeText.h"

#include <cstdio>

namespace bendway {

std::string twoDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, n >= 0 && n <= 9 ? "0%d" : "%d", n);
    return text;
}

}  // namespace bendway
