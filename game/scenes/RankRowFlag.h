// Shows the flag of the driver a rank board row names: the roster's flag
// for a rival, the stored flag for the player, none for an empty place.
#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace bendway::scenes {

class RankRowFlag : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> nameLabel;
    engine::Ref<engine::UiImage> flagImage;
    // Flag pictures by flag index, made with the board.
    std::array<engine::TexturePtr, 16> flags;

    void Awake() override;
    void LateUpdate() override;

    // 0..15, or -1 when the name is nobody's. The player's name (when it is
    // not empty) takes the stored flag `playerFlag` (1..16).
    static int flagOf(const std::string& name, const std::string& playerName, int playerFlag);

  private:
    std::string shown_;
    bool first_ = true;
};

}  // namespace bendway::scenes
