// What draws a frame: OpenGL 3.3 with a window, or nothing at all headless.
#pragma once

#include "engine/content/Image.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual void beginFrame(int width, int height) = 0;
    virtual void drawPass(const RenderFrame& frame, const CameraPass& pass) = 0;
    // Pixels with y up from the bottom left, blended, clipped by each command's rectangle.
    virtual void drawUi(const UiDrawList& list, int width, int height) = 0;
    // The frame drawn so far, row 0 at the top; false when nothing is drawn.
    virtual bool readPixels(Image& out) = 0;
    virtual void endFrame() = 0;
    // Draw calls issued since beginFrame.
    virtual int drawCalls() const = 0;
};

// Draws nothing but counts what it would draw.
class NullRenderBackend : public RenderBackend {
  public:
    void beginFrame(int, int) override { draws_ = 0; }
    void drawPass(const RenderFrame&, const CameraPass& pass) override {
        draws_ += int(pass.draws.size());
    }
    void drawUi(const UiDrawList& list, int, int) override {
        for (auto& c : list.commands) draws_ += c.indexCount > 0 ? 1 : 0;
    }
    bool readPixels(Image&) override { return false; }
    void endFrame() override {}
    int drawCalls() const override { return draws_; }

  private:
    int draws_ = 0;
};

}  // namespace engine
