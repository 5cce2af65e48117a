#include "app/OutputFile.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "engine/core/Log.h"

namespace bendway {

bool writeOutput(const std::string& text, const std::string& target, const std::string& what) {
    if (target == "-") {
        std::cout << text << std::flush;
        return true;
    }
    // Written beside the target and renamed over it, so a full disk leaves no half file.
    std::string part = target + ".part";
    std::ofstream out(part, std::ios::binary);
    out << text;
    out.close();
    if (!out || std::rename(part.c_str(), target.c_str()) != 0) {
        std::remove(part.c_str());
        engine::reportError("cannot write the " + what + " to " + target);
        return false;
    }
    return true;
}

}  // namespace bendway
