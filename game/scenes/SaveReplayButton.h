// The end screens' SAVE REPLAY: writes the run so far to the data folder's
// replays/<mode>-L<level>-<date>.replay and shows the path (or why not) in
// one line under it.
#pragma once

#include <string>

namespace engine {
class World;
class GameObject;
class Button;
}  // namespace engine

namespace bendway::scenes {

inline constexpr const char* SAVE_REPLAY_BUTTON = "SaveReplayButton";
inline constexpr const char* SAVE_REPLAY_LINE = "SaveReplayLine";

// The button and its line on `screen`, which holds the screen's PanelKeys.
engine::Button& addSaveReplayButton(engine::World& w, engine::GameObject& screen);

// Saves the run's recording as the replay of the race on; returns the line to show.
std::string saveReplay(engine::World& w);

}  // namespace bendway::scenes
