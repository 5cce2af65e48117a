// The lap race preview: the chosen level's picture and number, the field of
// 15 drawn rivals and the player with their names and flags, and the start
// and back buttons.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace bendway {

class LevelReview : public engine::Behaviour {
  public:
    static constexpr int ROWS = 16;
    static constexpr int PLAYER_ROW = 15;
    static constexpr const char* DEFAULT_PLAYER_NAME = "You";
    static constexpr const char* RACE_SCENE = "GamePlay";
    static constexpr const char* LEVELS_SCENE = "LevelSelection";
    static inline const engine::Color PLAYER_ROW_COLOR{50 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1};

    static engine::Ref<LevelReview> agent;

    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::RawImage> rwLevelDisplay;
    std::vector<engine::TexturePtr> levelImages;  // levelImages[n - 1] is level n's
    engine::Ref<engine::Text> levelNameLabel;
    std::array<engine::Ref<engine::UiImage>, ROWS> imgStrips;
    std::array<engine::Ref<engine::RawImage>, ROWS> rwFlags;
    std::vector<engine::TexturePtr> flagImages;  // flag k is flagImages[k - 1]
    std::array<engine::Ref<engine::Text>, ROWS> playerNameLabels;

    void Start() override;

    // Button handlers.
    void StartGame();
    void GoToLevels();
    void displayLoading();

    // Draws a new field of rivals around the stored flag and shows it.
    void drawField();
    // The level the screen shows and the race will start: stored, kept in range.
    int level() const;

  private:
    void showFlag(int row, int flagIndex);
};

}  // namespace bendway
