// The crash panel: when the player's car crashes it shakes the camera,
// rumbles, freezes the race and offers resume, restart or the level map.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace bendway {

class CrashedAlert : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> crashAlert;  // the panel with its three buttons

    void Start() override;
    void Update() override;

    // Button handlers.
    void ResumeGame();
    void RestartGame();
    void OnLevelSelection();

    // The level map, when the game has one; else the race starts over.
    static constexpr const char* LEVEL_MAP_SCENE = "LevelSelection";
    static constexpr const char* RACE_SCENE = "GamePlay";

  private:
    engine::Seq ShowCrashedAlert();
    engine::Seq ResetSideHitFlag();
    engine::Seq DisableSound();
    void setListener(bool on);
};

}  // namespace bendway
