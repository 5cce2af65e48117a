#include "game/scenes/RankBoard.h"

#include <string>

#include "engine/core/World.h"
#include "game/hud/RankPalletsManager.h"
#include "game/scenes/RankRowFlag.h"
#include "game/scenes/SceneKit.h"

namespace bendway::scenes {

using namespace engine;

namespace {

// Under the track map (190 high from 14 below the top) in the reference screen.
constexpr float TOP = -222, LEFT = 14;
constexpr float WIDTH = 236, ROW_HEIGHT = 27, ROW_GAP = 3, GROUP_GAP = 9;

}  // namespace

GameObject& buildRankBoard(World& w, GameObject& hud) {
    const int rows = RankPalletsManager::ROWS;
    float height = rows * ROW_HEIGHT + (rows - 1) * ROW_GAP + GROUP_GAP + 8;
    GameObject& board = uiImage(w, hud, RANK_BOARD, at({0, 1}, {LEFT, TOP}, {WIDTH, height}),
                                {0.03f, 0.05f, 0.09f, 0.55f})
                            .gameObject();
    auto& manager = board.addComponent<RankPalletsManager>();
    for (int i = 0; i < rows; ++i) {
        float y = -4 - float(i) * (ROW_HEIGHT + ROW_GAP) - (i >= 3 ? GROUP_GAP : 0);
        // The row's plate is the image that tints when it holds the player.
        GameObject& row =
            uiImage(w, board, "Row" + std::to_string(i + 1),
                    at({0.5f, 1}, {0, y}, {WIDTH - 8, ROW_HEIGHT}, {0.5f, 1}), {1, 1, 1, 1})
                .gameObject();
        uiImage(w, row, "Shade", at({0.5f, 0.5f}, {0, 0}, {WIDTH - 12, ROW_HEIGHT - 4}),
                {0.06f, 0.08f, 0.13f, 0.78f});
        manager.positionLabels[size_t(i)] =
            uiText(w, row, "Position", at({0, 0.5f}, {6, 0}, {30, ROW_HEIGHT}),
                   std::to_string(i + 1), 18, {1, 0.86f, 0.2f, 1}, TextAnchor::MiddleRight);
        UiImage& flag = uiImage(w, row, "Flag", at({0, 0.5f}, {42, 0}, {30, 19}), {1, 1, 1, 1});
        flag.setEnabled(false);
        Text& name =
            uiText(w, row, "Name", at({0, 0.5f}, {80, 0}, {WIDTH - 92, ROW_HEIGHT}),
                   RankPalletsManager::EMPTY_NAME, 16, {1, 1, 1, 1}, TextAnchor::MiddleLeft);
        manager.nameLabels[size_t(i)] = name;
        auto& shows = row.addComponent<RankRowFlag>();
        shows.nameLabel = name;
        shows.flagImage = flag;
    }
    return board;
}

}  // namespace bendway::scenes
