// Places the player's chosen car at the start of a race.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Templates.h"

namespace bendway {

class CarSelector : public engine::Behaviour {
  public:
    std::vector<engine::Template> carTemplates;    // game types 1, 2, 4, 5
    std::vector<engine::Template> carTemplatesHP;  // police chase

    void Start() override;
};

}  // namespace bendway
