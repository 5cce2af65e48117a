#include "game/scenes/RankBoard.h"

#include <string>

#include "engine/content/TexturePainter.h"
#include "engine/core/World.h"
#include "game/content/art/Flags.h"
#include "game/hud/RankPalletsManager.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/RankRowFlag.h"
#include "game/scenes/SceneKit.h"

namespace bendway::scenes {

using namespace engine;

namespace {

// Under the track map (190 high from 14 below the top) in the reference screen.
constexpr float TOP = -222, LEFT = 14;
constexpr float WIDTH = 236, ROW_HEIGHT = 27, ROW_GAP = 3, GROUP_GAP = 9;

// A row's plate at its size in the reference screen: a light rim round a
// dark inside, so the tint of the player's row shows mostly on the rim.
Image rowPlate() {
    const int w = int(WIDTH - 8), h = int(ROW_HEIGHT);
    Image img(w, h);
    TexturePainter p(img);
    p.fill({0.07f, 0.09f, 0.14f, 0.85f});
    const Color rim{1, 1, 1, 1};
    p.rect(0, 0, float(w), 2, rim).rect(0, float(h - 2), float(w), 2, rim);
    p.rect(0, 0, 2, float(h), rim).rect(float(w - 2), 0, 2, float(h), rim);
    return img;
}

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
        GameObject& row = uiImage(w, board, "Row" + std::to_string(i + 1),
                                  at({0.5f, 1}, {0, y}, {WIDTH - 8, ROW_HEIGHT}, {0.5f, 1}),
                                  {1, 1, 1, 1}, namedTexture("rankRowPlate", rowPlate))
                              .gameObject();
        manager.positionLabels[size_t(i)] =
            uiText(w, row, "Position", at({0, 0.5f}, {6, 0}, {30, ROW_HEIGHT}),
                   std::to_string(i + 1), 18, {1, 0.86f, 0.2f, 1}, TextAnchor::MiddleRight);
        UiImage& flag = uiImage(w, row, "Flag", at({0, 0.5f}, {42, 0}, {30, 19}), {1, 1, 1, 1});
        flag.setEnabled(false);
        Text& name =
            uiText(w, row, "Name", at({0, 0.5f}, {80, 0}, {WIDTH - 92, ROW_HEIGHT}),
                   RankPalletsManager::EMPTY_NAME, 16, {1, 1, 1, 1}, TextAnchor::MiddleLeft);
        name.reserve(RankPalletsManager::CUT_NAME_BYTES);  // any cut name, without growing
        manager.nameLabels[size_t(i)] = name;
        auto& shows = row.addComponent<RankRowFlag>();
        shows.nameLabel = name;
        shows.flagImage = flag;
        for (int f = 0; f < art::FLAG_COUNT; ++f) shows.flags[size_t(f)] = textureOf(art::flag(f));
    }
    return board;
}

}  // namespace bendway::scenes
