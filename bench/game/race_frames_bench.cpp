// Frame times of a rendered lap race (level 10, 16 cars, autopilot, seed 1)
// in a 1280x720 window, unpaced, from the game's own --frame-stats: each run
// draws 720 frames and counts the 600 after the warm-up. Prints each run and
// the medians. Run it under xvfb-run; for two cores under
// `taskset -c 0,1 env LP_NUM_THREADS=2` as well.
//
//   race_frames_bench [--runs N] [--level L] [--binary PATH]   (default: 5 runs, level 10)
#include <cstdio>
#include <cstring>

#include "bench/game/GameRun.h"

using namespace benchsupport;

namespace {

// The number after "key": in the game's frame-stats JSON; negative when missing.
double field(const std::string& json, const char* key) {
    std::string k = std::string("\"") + key + "\":";
    auto at = json.find(k);
    return at == std::string::npos ? -1 : std::atof(json.c_str() + at + k.size());
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5, level = 10;
    std::string binary = gameBinary(argv[0]);
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--level") == 0) level = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--binary") == 0) binary = argv[i + 1];
    }
    std::vector<double> fps, p50, p99;
    for (int i = 0; i < runs; ++i) {
        GameRun r = runGame(binary, {"--scene", "GamePlay", "--set-int", "GameType=1",
                                     "--set-int", "SelectedLevel=" + std::to_string(level),
                                     "--autopilot", "--seed", "1", "--frames", "720", "--size",
                                     "1280x720", "--unpaced", "--frame-stats", "-", "--data-dir",
                                     freshDataDir()});
        if (r.exitCode != 0 || field(r.out, "frames") <= 0) {
            std::fprintf(stderr, "race_frames_bench: run failed (exit %d)\n", r.exitCode);
            return 1;
        }
        std::printf("run %d: %.1f fps, p50 %.1f ms, p90 %.1f ms, p99 %.1f ms, max %.1f ms\n", i + 1,
                    field(r.out, "fps"), field(r.out, "p50_ms"), field(r.out, "p90_ms"),
                    field(r.out, "p99_ms"), field(r.out, "max_ms"));
        fps.push_back(field(r.out, "fps"));
        p50.push_back(field(r.out, "p50_ms"));
        p99.push_back(field(r.out, "p99_ms"));
    }
    std::printf("median of %d, level %d: %.1f fps, p50 %.1f ms, p99 %.1f ms (goal >= 60 fps, "
                "p99 <= 16.7 ms)\n",
                runs, level, median(fps), median(p50), median(p99));
    return 0;
}
