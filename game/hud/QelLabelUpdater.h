// A placeholder label: `number` 1 shows "---" until a screen fills the
// box for real.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace bendway {

class QelLabelUpdater : public engine::Behaviour {
  public:
    static constexpr const char* PLACEHOLDER = "---";

    int number = 0;
    engine::Ref<engine::Text> textComponent;

    void Start() override;
    void Update() override;
};

}  // namespace bendway
