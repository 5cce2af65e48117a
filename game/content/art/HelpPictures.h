// The help panel's pictures: the road seen from above with the player's
// bike and the cars, drawn as the help texts tell the player to drive.
#pragma once

#include "engine/content/Image.h"

namespace bendway::art {

inline constexpr int HELP_PICTURE_WIDTH = 320;
inline constexpr int HELP_PICTURE_HEIGHT = 180;

// Smash and crash: dash into the target car's side, never into its back.
const engine::Image& smashHelpPicture();
// Police chase: bump the target from both sides, keep clear of traffic.
const engine::Image& chaseHelpPicture();

}  // namespace bendway::art
