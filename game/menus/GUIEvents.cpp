#include "game/menus/GUIEvents.h"

namespace bendway {

int GUIEvents::isAlertActived = 0;
int GUIEvents::_smashNCrashToUnlock = 0;
int GUIEvents::_policeCrashToUnlock = 0;

}  // namespace bendway
