// The leaderboard screen: one board at a time, chosen by mode and, in the lap
// races, by level; its entries with place, flag, name and time or score, the
// player's own rows marked, a line when the board is empty, and the way back
// to the main menu.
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
#include "game/services/Leaderboard.h"

namespace bendway {

class LeaderboardMenu : public engine::Behaviour {
  public:
    static constexpr int MODES = 5;  // game types 1 to 5

    struct Row {
        engine::Ref<engine::UiImage> strip;
        engine::Ref<engine::Text> place, name, value;
        engine::Ref<engine::RawImage> flag;
    };

    // Editor values.
    std::array<engine::Ref<engine::UiImage>, MODES> modeTabs;  // by game type - 1
    engine::Color tabColor, chosenTabColor, rowColor, ownRowColor;
    engine::Ref<engine::GameObject> previousBoardButton, nextBoardButton;
    engine::Ref<engine::Text> boardCaption, valueHeading, emptyLabel;
    std::array<Row, leaderboard::SIZE> rows;
    std::vector<engine::TexturePtr> flags;  // flag k at k - 1
    engine::Ref<engine::GameObject> loading;

    int board() const { return board_; }
    // What the rows show, best first.
    const std::vector<leaderboard::Entry>& shown() const { return shown_; }
    // An entry under the name the player goes by now.
    bool own(const leaderboard::Entry& entry) const;

    void Start() override;
    void ShowMode(int gameType);
    void NextBoard();
    void PreviousBoard();
    void GoToMainMenu();

  private:
    void show(int gameType);
    void showRow(Row& row, int place, const leaderboard::Entry* entry);

    int board_ = 0;
    int lapLevel_ = 1;  // of the lap races' boards
    std::vector<leaderboard::Entry> shown_;
};

}  // namespace bendway
