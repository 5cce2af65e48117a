// The player's flag button with its selector panel, for any menu screen:
// the button shows the stored flag and opens a panel of the 16 flags, worked
// by pointer, touch, arrows / d-pad with Enter / pad A, and closed by
// Escape / pad B or a press beside the panel. Add the button to the screen's
// PanelKeys so keys reach it. The panel covers the middle of the screen up to
// 80 units under its top: a button placed above (or beside) it closes the
// panel on a second press.
#pragma once

#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "game/menus/ButtonResponderFlag.h"
#include "game/scenes/SceneKit.h"

namespace bendway::scenes {

inline constexpr const char* FLAG_BUTTON = "FlagButton";
inline constexpr const char* FLAG_SELECTOR = "FlagSelector";

// The 16 flag pictures in flag order (flag k at k - 1).
std::vector<engine::TexturePtr> flagTextures();
// A flag picture with a thin light rim.
engine::RawImage& flagPicture(engine::World& w, engine::GameObject& parent, std::string name,
                              const UiPlace& place, const engine::TexturePtr& flag);

ButtonResponderFlag& buildFlagButton(engine::World& w, engine::GameObject& parent,
                                     const UiPlace& place);

}  // namespace bendway::scenes
