// Runs the game binary with arguments and captures what it prints.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

RunResult runBinary(const std::vector<std::string>& args);

}  // namespace testsupport
