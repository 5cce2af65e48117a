// The lap race's live standings board: six rows (the first three places and
// three around the player), refreshed on real time, and the table of driver
// names by race position that the cars fill in while they race.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace bendway {

class RankPalletsManager : public engine::Behaviour {
  public:
    static constexpr int ROWS = 6;
    static constexpr int POSITIONS = 16;
    static constexpr int NAME_CUT = 13;  // names of 14 or more characters lose their tail
    static constexpr const char* EMPTY_NAME = "---";
    // Read what the cars wrote this step.
    static constexpr int EXECUTION_ORDER = 100;
    int executionOrder() const override { return EXECUTION_ORDER; }

    std::vector<engine::Ref<engine::Text>> snoLabels;
    // The parent of each position label carries the row's background image.
    std::array<engine::Ref<engine::Text>, ROWS> positionLabels;
    std::array<engine::Ref<engine::Text>, ROWS> nameLabels;
    std::array<std::string, POSITIONS> namesAsPerPositions;
    float updateInterval = 0.4f;
    double lastInterval = 0;
    static engine::Ref<RankPalletsManager> agent;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Element indx of namesAsPerPositions, long names cut; "---" outside the table.
    // The name shown for a place, cut to fit; valid until the next call.
    const std::string& getNameAt(int indx) const;
    // Flips row indx to the name: shrinks to a line, swaps, grows back, tints.
    engine::Seq setNameLabel(int indx, std::string name);
    void updatePallets();

    // The background tint of a row holding the player.
    static constexpr engine::Color PLAYER_ROW{100 / 255.0f, 1, 70 / 255.0f, 1};

  private:
    mutable std::string nameShown_;
    void flipRow(int row, int element);
    void writeRow(int row, int element);
};

}  // namespace bendway
