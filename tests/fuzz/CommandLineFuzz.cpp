// The command line: any arguments give options within their ranges, or a
// usage error (2), or the help (0); never a crash.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Arguments are separated by NUL bytes.
    std::vector<std::string> args{"bendway"};
    std::string arg;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += char(data[i]);
        }
    }
    args.push_back(arg);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int exitCode = -1;
    auto o = bendway::parseOptions(int(args.size()), argv.data(), &exitCode);
    if (!o) {
        if (exitCode != 0 && exitCode != 2) std::abort();
        return 0;
    }
    if (o->frames < 0 || (o->headless && o->frames == 0) || (o->seedGiven == false && o->seed != 0))
        std::abort();
    if (o->size && (o->size->first < 160 || o->size->second < 120 || o->size->first > 16384 ||
                    o->size->second > 16384))
        std::abort();
    if (!o->screenshot.empty() && o->frames == 0) std::abort();
    return 0;
}
