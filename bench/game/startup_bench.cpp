// Start-up of the real game under a display (run it under xvfb-run): process
// start to the main menu's first frame, and to the first step of a lap race
// on level 10 (drawn as it ends), each from a fresh progress folder. Runs
// them in turn several times and prints the medians.
//
//   startup_bench [--runs N] [--binary PATH]   (default: 7 runs, ./bendway beside it)
#include <cstdio>
#include <cstring>

#include "bench/game/GameRun.h"

using namespace benchsupport;

int main(int argc, char** argv) {
    int runs = 7;
    std::string binary = gameBinary(argv[0]);
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--binary") == 0) binary = argv[i + 1];
    }
    const std::string mark = "first frame presented";
    std::vector<double> menu, race;
    for (int i = 0; i < runs; ++i) {
        GameRun m = runGame(binary, {"--log", "--frames", "1", "--data-dir", freshDataDir()}, mark);
        GameRun r = runGame(binary,
                            {"--log", "--frames", "1", "--data-dir", freshDataDir(), "--scene",
                             "GamePlay", "--set-int", "GameType=1", "--set-int",
                             "SelectedLevel=10", "--seed", "1"},
                            mark);
        if (m.markMs < 0 || r.markMs < 0) {
            std::fprintf(stderr, "startup_bench: %s drew no frame (exit %d, %d)\n",
                         binary.c_str(), m.exitCode, r.exitCode);
            return 1;
        }
        std::printf("run %d: first frame %.0f ms, race's first step %.0f ms\n", i + 1, m.markMs,
                    r.markMs);
        menu.push_back(m.markMs);
        race.push_back(r.markMs);
    }
    std::printf("median of %d: first frame %.0f ms (goal <= 250), race's first step %.0f ms "
                "(goal <= 400)\n",
                runs, median(menu), median(race));
    return 0;
}
