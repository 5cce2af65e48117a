// An interface image: a sprite (or plain colour) stretched over the
// element's rectangle, optionally filled only partly, horizontally,
// vertically or radially, for bars and timers.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// Where a fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.
class UiImage : public Graphic {
  public:
    const Sprite& sprite() const { return sprite_; }
    void setSprite(Sprite s);
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m);
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin);
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);  // limited to 0..1
    bool fillClockwise() const { return clockwise_; }
    void setFillClockwise(bool on);

    const Texture* mainTexture() const override { return sprite_.texture.get(); }

  protected:
    void populateMesh(std::vector<UiVertex>& out, const Rect& r) override;

  private:
    Sprite sprite_;
    FillMethod fillMethod_ = FillMethod::None;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool clockwise_ = true;
};

}  // namespace engine
