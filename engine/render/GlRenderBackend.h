// The OpenGL 3.3 core back end: instanced meshes, dynamic geometry, the
// interface and read-back. Needs a current context (the window's).
#pragma once

#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine {

class GlRenderBackend : public RenderBackend {
  public:
    GlRenderBackend();
    ~GlRenderBackend() override;
    void beginFrame(int width, int height) override;
    void drawPass(const RenderFrame& frame, const CameraPass& pass) override;
    void drawUi(const UiDrawList& list, int width, int height) override;
    bool readPixels(Image& out) override;
    void endFrame() override;
    int drawCalls() const override;

  private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace engine
