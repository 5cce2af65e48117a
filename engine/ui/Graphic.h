// Base of everything the interface draws: a colour, a hit flag and a
// triangle stream in the element's local units, rebuilt only when something
// it depends on changed and then passed through the object's mesh effects.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic : public Component {
  public:
    Graphic() : Component(UiKind::Graphic) {}
    Color color() const { return color_; }
    void setColor(const Color& c);
    // Widgets tint their graphic on top of its colour (hover, press); applied
    // when drawing, so the stream is not rebuilt for it.
    Color tint() const { return tint_; }
    void setTint(const Color& c) { tint_ = c; }
    // Hit by raycasts (pointer events) when enabled and active.
    bool raycastTarget = true;

    RectTransform* rectTransform() const { return RectTransform::of(gameObject()); }
    virtual const Texture* mainTexture() const { return nullptr; }

    // Triangles (three vertices each) in local units, pivot at the origin.
    const std::vector<UiVertex>& mesh();
    void setDirty() { dirty_ = true; }
    // Pixels per local unit of the canvas; text renders its glyphs at that size.
    void setCanvasScale(float s);
    float canvasScale() const { return canvasScale_; }

  protected:
    virtual void populateMesh(std::vector<UiVertex>& out, const Rect& r) = 0;
    // A cached stream can go stale for reasons only the graphic knows.
    virtual bool meshStale() const { return false; }
    Color32 vertexColor() const;
    static void addQuad(std::vector<UiVertex>& out, const UiVertex q[4]);

  private:
    Color color_{1, 1, 1, 1};
    Color tint_{1, 1, 1, 1};
    std::vector<UiVertex> mesh_;
    bool dirty_ = true;
    unsigned builtSize_ = ~0u;
    float canvasScale_ = 1;
};

Color32 toColor32(const Color& c);

}  // namespace engine
