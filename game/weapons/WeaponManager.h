// Keeps exactly one of the player car's ten guns shown in the shooting mode:
// gun n (from 1) at power level n - 1.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/GameObject.h"

namespace bendway {

class WeaponManager : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> weapons;  // level order
    int currentWeapon = 0;  // 1-based; 0 before the first swap
    int targetWeapon = 0;

    static engine::Ref<WeaponManager> agent;

    void Awake() override;
    void Update() override;
};

}  // namespace bendway
