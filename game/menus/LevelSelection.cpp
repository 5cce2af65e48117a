#include "game/menus/LevelSelection.h"

namespace bendway {

engine::Ref<LevelSelection> LevelSelection::agent;
int LevelSelection::gameType = 0;
std::string LevelSelection::gameTypeLevelName;
int LevelSelection::focusedLevel = 1;
int LevelSelection::isAlertInProgress = 0;
std::string LevelSelection::levelName;

}  // namespace bendway
