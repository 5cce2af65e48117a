// What a run writes at exit (the report, the frame times): to standard output
// for "-", else to a file that is whole or not there at all.
#pragma once

#include <string>

namespace bendway {

// On failure prints what was lost and why, and returns false.
bool writeOutput(const std::string& text, const std::string& target, const std::string& what);

}  // namespace bendway
