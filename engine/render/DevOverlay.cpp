/*
 * Shows an ImGui window of frame figures and the object tree over the frame. Events flip
 * visibility and feed ImGui. The first visible draw creates the ImGui context and both backends;
 * until then initialised_ keeps event forwarding and teardown from touching them. A visible draw
 * starts an ImGui frame, builds the window and renders it within the one call.
 */
#include "engine/render/DevOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderFrame.h"

namespace engine {

DevOverlay::~DevOverlay() {
    if (!initialised_) return;
    // The backends' shutdown calls use the ImGui context, so it goes last.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void DevOverlay::handleEvent(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F1) {
        visible_ = !visible_;
        // Back to 0, so the next draw refreshes the figures at once instead of up to 29 frames
        // later.
        framesSinceFigures_ = 0;
        return;
    }
    if (visible_ && initialised_) ImGui_ImplSDL2_ProcessEvent(&e);
}

// Draws g as a tree node and recurses into its children only while the node is open, so a closed
// branch costs one line.
static void objectTree(GameObject& g) {
    Transform& t = g.transform();
    ImGuiTreeNodeFlags flags = t.childCount() == 0 ? ImGuiTreeNodeFlags_Leaf : 0;
    if (!g.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(140, 140, 140, 255));
    // The object's address is the node's id, so siblings with the same name open and close
    // separately.
    bool open = ImGui::TreeNodeEx(&g, flags, "%s", g.name().c_str());
    if (!g.activeInHierarchy()) ImGui::PopStyleColor();
    // TreeNodeEx pushes onto ImGui's id stack only when it returns true, so a closed node must not
    // reach TreePop.
    if (!open) return;
    Vec3 p = t.localPosition(), r = t.localEulerAngles(), s = t.localScale();
    ImGui::TextDisabled("pos %.2f %.2f %.2f  rot %.1f %.1f %.1f  scale %.2f %.2f %.2f", p.x, p.y,
                        p.z, r.x, r.y, r.z, s.x, s.y, s.z);
    for (Transform* c : t.children()) objectTree(c->gameObject());
    ImGui::TreePop();
}

void DevOverlay::draw(World& world, const RenderStats& stats, const FrameStats& frames) {
    if (!visible_) return;
    if (!initialised_) {
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;
        ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(window_.sdlWindow()),
                                     window_.glContext());
        ImGui_ImplOpenGL3_Init("#version 330 core");
        initialised_ = true;
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({420, 480}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Developer")) {
        ImGui::Text("frame %.2f ms  (cpu %.2f ms)", stats.frameMs, stats.cpuMs);
        // Counts 0, 30, 60 and so on recompute; the frames between show the stored summary.
        if (framesSinceFigures_++ % 30 == 0) figures_ = frames.summary();
        const FrameStats::Summary& f = figures_;
        ImGui::Text("%d frames  %.1f fps  mean %.2f ms", f.frames, f.fps, f.meanMs);
        ImGui::Text("p50 %.2f  p90 %.2f  p99 %.2f  max %.2f ms", f.p50Ms, f.p90Ms, f.p99Ms,
                    f.maxMs);
        // Scaled to 33 ms: a frame over 16.7 ms reaches past the middle.
        ImGui::PlotLines("##frames", frames.recent().data(), FrameStats::RECENT,
                         frames.recentStart(), "frame ms (last 240)", 0, 33.4f, {400, 60});
        ImGui::Text("draw calls %d  (world %d, interface %d)  instances %d", stats.drawCalls,
                    stats.worldDraws, stats.uiDraws, stats.instances);
        ImGui::Text("triangles %d  (mean %.0f; interface %d)", stats.triangles, f.triangles,
                    stats.uiTriangles);
        for (size_t i = 0; i < stats.passTriangles.size(); ++i)
            ImGui::Text("  pass %zu: %d", i, stats.passTriangles[i]);
        ImGui::Text("objects %zu  step %lld", world.objects().size(),
                    static_cast<long long>(world.time().frameCount));
        ImGui::Separator();
        for (auto& o : world.objects())
            if (!o->transform().parent()) objectTree(*o);
    }
    // ImGui wants End after Begin even when Begin returned false, as for a collapsed window.
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
