// A flash over the screen: each time its object is shown, its image starts
// at the alpha it was built with and fades out over `duration` seconds of
// game time; then the object hides itself, so the next show flashes again.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"

namespace bendway {

class UIFlash : public engine::Behaviour {
  public:
    float duration = 1;  // seconds

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    engine::Ref<engine::UiImage> image_;
    float alpha_ = 1;  // as built
};

}  // namespace bendway
