// Keeps, of one map object per level, only the selected level's.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace bendway {

class MapSelecter : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> maps;  // maps[i] is level i + 1's

    void Awake() override;
};

}  // namespace bendway
