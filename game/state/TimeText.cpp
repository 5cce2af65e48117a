/*
 * Formats whole numbers as decimal text; both two-digit forms end in appendDecimal, whose twelve
 * bytes hold the longest 32-bit int, its sign included.
 */
#include "game/state/TimeText.h"

#include <charconv>

namespace bendway {

std::string twoDigits(int n) {
    std::string text;
    appendTwoDigits(text, n);
    return text;
}

void appendDecimal(std::string& out, int n) {
    char digits[12];
    char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, size_t(end - digits));
}

void appendTwoDigits(std::string& out, int n) {
    if (n >= 0 && n <= 9) out += '0';
    appendDecimal(out, n);
}

}  // namespace bendway
