#include "game/state/NameText.h"

namespace bendway {

namespace {

bool continuesCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

int characterCount(std::string_view text) {
    int n = 0;
    for (char c : text)
        if (!continuesCharacter(c)) ++n;
    return n;
}

void cutName(std::string_view text, int count, std::string& out) {
    int seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (continuesCharacter(text[i])) continue;
        // Cut only where a character begins, so the cut stays valid UTF-8.
        if (seen++ == count) {
            out.assign(text.substr(0, i)).append("...");
            return;
        }
    }
    out.assign(text);
}

}  // namespace bendway
