// Frame cost of the OpenGL renderer at 1280x720 (run under xvfb-run for
// llvmpipe): 2,000 textured lit boxes plus 30 interface text quads. With
// --first-frame it instead reports the time from process start to the first
// presented frame of a small scene.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/content/Font.h"
#include "engine/content/MeshBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldBend.h"

using namespace engine;

namespace {

// Returns null with the reason in error, either because DISPLAY is not set or with whatever
// Window::create reports. Both callers test the pointer and then show the text.
std::unique_ptr<Window> openWindow(std::string& error) {
    if (!std::getenv("DISPLAY")) {
        error = "no DISPLAY: run under xvfb-run -a -s \"-screen 0 1280x720x24\"";
        return nullptr;
    }
    WindowOptions o;
    o.title = "render bench";
    o.settings = {1280, 720, false};
    // With vsync on, a frame would wait for the display and the timings would measure that wait.
    o.vsync = false;
    return Window::create(o, &error);
}

// Squares are 8 texels wide, coloured by the parity of column plus row: texel (8, 0) gives 1 + 0,
// odd and light, while (8, 8) gives 1 + 1, even and dark.
TexturePtr checker() {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            img.at(x, y) =
                ((x / 8 + y / 8) % 2) ? Color32{230, 230, 230, 255} : Color32{90, 90, 110, 255};
    return std::make_shared<Texture>(std::move(img), TextureOptions{true, true, true});
}

// A road-like field of boxes in front of a camera, bent like a race.
void buildBoxes(World& world, int count, bool textured = true, bool mipmaps = true) {
    GameObject& cam = world.createObject("Camera");
    cam.transform().setPosition({0, 6, -8});
    cam.transform().setEulerAngles({12, 0, 0});
    cam.addComponent<Camera>().farClip = 600;
    auto& bend = cam.addComponent<WorldBend>();
    bend.horizontalAmount = 0.6f;
    bend.horizontalOffset = 40;
    bend.verticalAmount = 0.01f;
    world.createObject("Sun").addComponent<Light>().transform().setEulerAngles({50, -30, 0});
    // A null texture goes into the materials as it is and makes them untextured.
    TexturePtr tex = textured ? checker() : nullptr;
    // The same pixels are wrapped again with the mipmap option off, so the two textured cases
    // differ in that option alone.
    if (tex && !mipmaps)
        tex = std::make_shared<Texture>(tex->image(), TextureOptions{true, true, false});
    // Boxes share four meshes and two materials. Box 5 takes mesh 5 % 4 = 1 and material 5 / 4 % 2
    // = 1, and the eight pairings repeat every eight boxes.
    std::vector<MeshPtr> meshes;
    for (int i = 0; i < 4; ++i)
        meshes.push_back(std::make_shared<Mesh>(
            MeshBuilder::box({0, 0.5f, 0}, {1.0f + 0.3f * float(i), 1, 1.0f + 0.2f * float(i)})));
    std::vector<MaterialPtr> materials = {Material::make({1, 1, 1, 1}, true, tex),
                                          Material::make({1, 0.6f, 0.4f, 1}, true, tex)};
    for (int i = 0; i < count; ++i) {
        GameObject& g = world.createObject("Box");
        // Rows hold 40 boxes with x from -20 to 19, and lie 8 units apart. Box 85 is at x = 5 - 20
        // = -15 and z = 2 * 8 = 16. With 2,000 boxes the last row is at z = 392, nearer than the
        // far clip of 600.
        g.transform().setPosition({float(i % 40) - 20, 0, float(i / 40) * 8});
        g.addComponent<MeshRenderer>(meshes[size_t(i % 4)], materials[size_t(i / 4 % 2)]);
    }
}

// The list is given raw texture pointers, so the textures are owned here beside it and must stay
// for as long as the list is drawn.
struct UiText {
    std::vector<TexturePtr> textures;
    UiDrawList list;
};

void buildUi(UiText& ui, int count) {
    Font& font = Font::get(FontStyle::Bold, 24);
    for (int i = 0; i < count; ++i) {
        auto tex = std::make_shared<Texture>(font.render("Label " + std::to_string(i) + " 12:34"));
        // Five labels to a row, 250 apart, with rows 110 apart. Label 29 starts at x = 20 + 4 *
        // 250 = 1020 and y = 40 + 5 * 110 = 590, so 30 labels start within 1280x720.
        float x = 20 + float(i % 5) * 250, y = 40 + float(i / 5) * 110;
        float w = float(tex->width()), h = float(tex->height());
        Color32 c{255, 255, 255, 255};
        UiVertex q[4] = {{{x, y}, {0, 1}, c},
                         {{x + w, y}, {1, 1}, c},
                         {{x + w, y + h}, {1, 0}, c},
                         {{x, y + h}, {0, 0}, c}};
        ui.list.addQuad(tex.get(), q);
        // Moving empties tex, so this has to follow addQuad. The texture itself stays where it is
        // and the pointer in the list remains good.
        ui.textures.push_back(std::move(tex));
    }
}

void BM_Frame2000LitBoxes30UiQuads(benchmark::State& state) {
    std::string error;
    auto window = openWindow(error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        // The block ends the renderer, the texts and the world while the window still exists.
        World world;
        // The tex argument is a pair of bits: 1 turns on textures and 2 mipmaps, so 3 is both and
        // 0 neither.
        buildBoxes(world, int(state.range(2)), state.range(1) & 1, state.range(1) & 2);
        UiText ui;
        buildUi(ui, int(state.range(0)));
        auto renderer = Renderer::create(window.get());
        for (int i = 0; i < 5; ++i) renderer->renderFrame(world, ui.list);  // uploads, shaders
        for (auto _ : state) {
            window->pumpEvents();
            renderer->renderFrame(world, ui.list);
        }
        state.counters["draws"] = renderer->stats().drawCalls;
        state.counters["instances"] = renderer->stats().instances;
        state.SetLabel(window->glRenderer());
    }
}
// ui: interface text quads; tex: 1 textured, 3 textured with mipmaps; boxes: lit boxes.
BENCHMARK(BM_Frame2000LitBoxes30UiQuads)
    ->ArgNames({"ui", "tex", "boxes"})
    ->Args({30, 3, 2000})
    ->Args({0, 0, 0})
    ->Args({0, 0, 2000})
    ->Args({0, 3, 2000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Seconds since this process started, from the kernel's record of it.
double secondsSinceProcessStart() {
    // Counts from before main, so loading the program is included. It relies on Linux's /proc.
    std::ifstream stat("/proc/self/stat"), up("/proc/uptime");
    std::string s((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The process name is in parentheses and may itself hold spaces or a ')', so reading starts
    // after the last one. Skipping two characters lands on field 3.
    std::istringstream fields(s.substr(s.rfind(')') + 2));
    std::string f;
    // The loop leaves field 22, the start time in clock ticks since boot, in f.
    for (int i = 3; i <= 22 && fields >> f; ++i) {
    }
    double uptime = 0;
    up >> uptime;
    // At 100 ticks a second, a start of 12345 ticks is 123.45 s. An uptime of 123.70 s then gives
    // 0.25 s.
    return uptime - std::stod(f) / double(sysconf(_SC_CLK_TCK));
}

int firstFrame() {
    auto t0 = std::chrono::steady_clock::now();
    std::string error;
    auto window = openWindow(error);
    if (!window) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // All readings count from the same t0, so the length of a stage is the difference of two of
    // them.
    auto since = [t0] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    double windowAt = since();
    World world;
    buildBoxes(world, 50);
    auto renderer = Renderer::create(window.get());
    double rendererAt = since();
    renderer->renderFrame(world);
    double inMain = since();
    std::printf("window and context %.0f ms, shaders %.0f ms, first frame %.0f ms\n",
                windowAt * 1000, (rendererAt - windowAt) * 1000, (inMain - rendererAt) * 1000);
    std::printf(
        "first frame presented: %.0f ms after process start (%.0f ms after main; clock ticks of 10 "
        "ms)\n",
        secondsSinceProcessStart() * 1000, inMain * 1000);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The flag is looked for before the benchmark library reads the arguments, and no benchmark
    // runs in that mode.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--first-frame") == 0) return firstFrame();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
