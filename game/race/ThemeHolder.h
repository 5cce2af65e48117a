// The look of a level's theme scene: sky, sky colour and the road segment
// templates, used in order and cyclically.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/render/Texture.h"

namespace bendway {

class ThemeHolder : public engine::Behaviour {
  public:
    engine::TexturePtr skyTexture;
    engine::Color skyColor;
    std::vector<engine::Template> roadTemplates;
    static engine::Ref<ThemeHolder> agent;

    void Awake() override { agent = this; }
    void OnDestroy() override {
        if (agent == this) agent = nullptr;
    }
};

}  // namespace bendway
