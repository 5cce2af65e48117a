// Pieces of the race-time texts shared by the car's label, the HUD and the
// end screens.
#pragma once

#include <string>

namespace bendway {

// The number in decimal, with a leading "0" below 10 ("07", "12", "123").
std::string twoDigits(int n);

// Appending forms for labels rewritten every step: they write into the
// caller's string and allocate only when it has to grow.
void appendDecimal(std::string& out, int n);
void appendTwoDigits(std::string& out, int n);

}  // namespace bendway
