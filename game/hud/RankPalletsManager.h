// The lap race's live standings board: six rows (the first three places and
// three around the player), refreshed on real time, and the table of driver
// names by race position that the cars fill in while they race.
#pragma once

#include <array>
#include <string>
#include <string_view>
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
    // The most bytes of a cut name: four a character in UTF-8, and the "...".
    static constexpr size_t CUT_NAME_BYTES = 4 * NAME_CUT + 3;
    // A cut name held by value off the heap, so a flip keeps the name it was
    // started with and starting one allocates nothing.
    struct CutName {
        std::array<char, CUT_NAME_BYTES> bytes{};
        size_t size = 0;
        explicit CutName(std::string_view name)
            : size(name.copy(bytes.data(), bytes.size())) {}
        std::string_view view() const { return {bytes.data(), size}; }
    };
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
    engine::Seq setNameLabel(int indx, CutName name);
    void updatePallets();

    // The background tint of a row holding the player.
    static constexpr engine::Color PLAYER_ROW{100 / 255.0f, 1, 70 / 255.0f, 1};

  private:
    mutable std::string nameShown_;
    std::string playerShown_;
    void flipRow(int row, int element);
    void writeRow(int row, int element);
};

}  // namespace bendway
