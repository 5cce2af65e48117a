// The end-of-race canvas and what it holds: the race-complete panel with its
// standings, header, badge, shooting result, buttons and loading cover.
#pragma once

#include <functional>

#include "engine/content/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "game/content/art/ControlIcons.h"
#include "game/scenes/SceneKit.h"

namespace bendway::scenes {

inline constexpr const char* GAME_OVER_CANVAS = "GameOverCanvas";
inline constexpr const char* RACE_COMPLETE_PANEL = "RaceCompletePanel";
inline constexpr const char* CONTINUE_BUTTON = "ContinueButton";
inline constexpr const char* NEXT_LEVEL_BUTTON = "NextLevelButton";
inline constexpr const char* END_RESTART_BUTTON = "RestartButton";
inline constexpr const char* VIDEO_BUTTON = "VideoButton";

// What the two end screens share: a picture that takes no pointer, the badge
// of a lost race (a dark medal crossed out) and a round button with its
// caption under it.
engine::RawImage& rawImage(engine::World& w, engine::GameObject& parent, const char* name,
                           const UiPlace& place, const engine::TexturePtr& texture);
engine::Image lostBadge();
engine::Button& endButton(engine::World& w, engine::GameObject& parent, const char* name, float x,
                          art::ButtonFace face, const char* caption, std::function<void()> onClick);

// The one place that decides what the end-of-race canvas shows. Returns the
// canvas, built shown so that its scripts register before the race runs: the
// results screen in the carousel form, the race-complete panel in the list form.
engine::GameObject& buildGameOverCanvas(engine::World& world);

}  // namespace bendway::scenes
