// Triangles a rendered lap race submits, by camera pass: a figure that does
// not depend on the machine. Headless, 1280x720, autopilot, seed 1; the
// world's passes built every 10th step over 1,200 steps once the race runs,
// for levels 1, 10 and 30 (or the levels given). The interface is not counted.
//
//   race_triangles_bench [LEVEL...]
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderScene.h"
#include "game/race/GamePlay.h"
#include "game/state/RaceStatics.h"

using namespace engine;

namespace {

constexpr int WARM_UP_STEPS = 600, STEPS = 1200, EVERY = 10;

struct PassTotal {
    double triangles = 0, draws = 0;
};

bool measure(int level) {
    bendway::resetRaceStatics();  // the last level's race left them behind
    World world(WorldOptions{.seed = 1, .autopilot = true});
    world.prefs().setInt("GameType", 1);
    world.prefs().setInt("SelectedLevel", level);
    bendway::registerScenes(world.scenes());
    world.scenes().loadNow("GamePlay");
    for (int i = 0; i < WARM_UP_STEPS; ++i) world.step();
    if (!bendway::GamePlay::agent || bendway::GamePlay::agent->raceStatus != 1) {
        std::fprintf(stderr, "race_triangles_bench: level %d: the race is not running\n", level);
        return false;
    }
    std::map<std::string, PassTotal> passes;  // by camera object
    double total = 0;
    int frames = 0;
    RenderFrame frame;
    for (int i = 1; i <= STEPS; ++i) {
        world.step();
        if (i % EVERY) continue;
        world.render().buildFrame(frame, 1280, 720);
        for (const CameraPass& pass : frame.passes) {
            PassTotal& t = passes[pass.camera->gameObject().name()];
            t.triangles += pass.triangleCount();
            t.draws += double(pass.draws.size());
            total += pass.triangleCount();
        }
        ++frames;
    }
    std::printf("level %d: %.0f triangles a frame", level, total / frames);
    for (const auto& [camera, t] : passes)
        std::printf(", %s %.0f in %.0f draws", camera.c_str(), t.triangles / frames,
                    t.draws / frames);
    std::printf("\n");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) levels.push_back(std::atoi(argv[i]));
    if (levels.empty()) levels = {1, 10, 30};
    for (int level : levels)
        if (!measure(level)) return 1;
    return 0;
}
