// What the report sections of the end screens share: a label's text and an
// object's visibility as the player sees them.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace bendway::scenes {

// The label's text while the player can see it, else null.
inline engine::Json shownText(const engine::Ref<engine::Text>& t) {
    if (!t || !t->gameObject().activeInHierarchy()) return nullptr;
    return t->text();
}

inline bool shown(const engine::Ref<engine::GameObject>& o) {
    return o && o->activeInHierarchy();
}

}  // namespace bendway::scenes
