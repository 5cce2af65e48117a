// An interface image showing a whole texture (or part of it by uv rectangle)
// over the element's rectangle: flags, level pictures, icons made by code.
#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
  public:
    const TexturePtr& texture() const { return texture_; }
    void setTexture(TexturePtr t);
    // Texture coordinates shown, v down the image; (0, 0, 1, 1) is the whole picture.
    Rect uvRect() const { return uvRect_; }
    void setUvRect(const Rect& r);

    const Texture* mainTexture() const override { return texture_.get(); }

  protected:
    void populateMesh(std::vector<UiVertex>& out, const Rect& r) override;

  private:
    TexturePtr texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
