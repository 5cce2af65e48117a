/*
 * Defines the static reference that ThemeHolder's Awake sets and OnDestroy clears.
 */
#include "game/race/ThemeHolder.h"

namespace bendway {

engine::Ref<ThemeHolder> ThemeHolder::agent;

}  // namespace bendway
