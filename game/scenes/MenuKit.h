// What the menu scenes share: the backdrop, buttons with a caption on a
// tinted face, and the loading overlay shown before a scene load.
#pragma once

#include <functional>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/scenes/SceneKit.h"

namespace bendway::scenes {

void menuBackdrop(engine::World& w, engine::GameObject& canvas);
// `face` is one of the menu art's white faces; the caption, if any, fills it.
engine::Button& menuButton(engine::World& w, engine::GameObject& parent, std::string name,
                           const UiPlace& place, engine::Color tint,
                           const engine::TexturePtr& face, std::string caption, int fontSize,
                           std::function<void()> onClick);
// A framed one-line field for the player's name. The field takes the pointer
// itself; the frame is a button that lets keys and a pad start the editing
// (add it to the screen's PanelKeys).
struct NameEntry {
    engine::Button* frame;
    engine::InputField* field;
};
NameEntry nameEntry(engine::World& w, engine::GameObject& parent, std::string name,
                    const UiPlace& place);
// Hidden; it takes the pointer while shown.
engine::GameObject& loadingOverlay(engine::World& w, engine::GameObject& canvas);

}  // namespace bendway::scenes
