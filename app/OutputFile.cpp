/*
 * Sends finished text to standard output or to a file, and turns a failure into one reported line
 * and a false return.
 */
#include "app/OutputFile.h"

#include "engine/core/FileOutput.h"
#include "engine/core/Log.h"

namespace bendway {

bool writeOutput(const std::string& text, const std::string& target, const std::string& what) {
    std::string error;
    if (target == "-" ? engine::writeAll(1, text, &error)
                      : engine::writeWholeFile(target, text, &error))
        return true;
    // Names the output that was lost.
    engine::reportError(target == "-" ? "cannot write the " + what + " to standard output: " + error
                                      : what + " not saved: " + error);
    return false;
}

}  // namespace bendway
