// Driver names as the player reads them: counted and cut by characters,
// never by bytes, since roster names carry letters beyond ASCII.
#pragma once

#include <string>
#include <string_view>

namespace bendway {

// Characters (UTF-8 code points) in the text.
int characterCount(std::string_view text);
// The text cut after `count` characters and "..." appended, into `out`
// (kept between calls, so a board refresh allocates nothing); shorter texts
// come whole.
void cutName(std::string_view text, int count, std::string& out);

}  // namespace bendway
