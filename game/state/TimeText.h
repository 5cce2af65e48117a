// Pieces of the race-time texts shared by the car's label and the end screens.
#pragma once

#include <string>

namespace bendway {

// The number in decimal, with a leading "0" below 10 ("07", "12", "123").
std::string twoDigits(int n);

}  // namespace bendway
