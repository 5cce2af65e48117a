// What a run writes at exit (the report, the frame times): to standard output
// for "-", else to a file that is whole or not there at all.
#pragma once

#include <string>

namespace bendway {

// Prints "cannot write the <what> to <target>" and returns false on failure.
bool writeOutput(const std::string& text, const std::string& target, const std::string& what);

}  // namespace bendway
