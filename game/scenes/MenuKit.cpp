/*
 * Builds the menu scenes' shared widgets from plain UI images and texts. The name field reuses the
 * common button as its frame, so both take the pointer and draw their face in one way. Objects go
 * under the parent given, and the references handed back point into the world's tree, for the
 * caller to wire up rather than own.
 */
#include "game/scenes/MenuKit.h"

#include "engine/core/World.h"
#include "game/content/art/MenuArt.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/HudStyle.h"

namespace bendway::scenes {

using namespace engine;

void menuBackdrop(World& w, GameObject& canvas) {
    uiImage(w, canvas, "Backdrop", filling(), hud::WHITE, textureOf(art::menuBackdrop()));
}

Button& menuButton(World& w, GameObject& parent, std::string name, const UiPlace& place,
                   Color tint, const TexturePtr& face, std::string caption, int fontSize,
                   std::function<void()> onClick) {
    UiImage& image = uiImage(w, parent, std::move(name), place, tint, face);
    image.raycastTarget = true;
    auto& b = image.gameObject().addComponent<Button>();
    b.onClick = std::move(onClick);
    // An empty caption makes no text object; the name frame relies on this, since its field draws
    // the text.
    if (!caption.empty())
        uiText(w, image.gameObject(), "Caption", filling(), std::move(caption), fontSize,
               hud::WHITE);
    return b;
}

NameEntry nameEntry(World& w, GameObject& parent, std::string name, const UiPlace& place) {
    // The field goes inside the frame, so the frame is made first without a callback and gets one
    // below.
    Button& frame = menuButton(w, parent, std::move(name), place, {0.85f, 0.9f, 1, 1},
                               textureOf(art::menuPill()), "", 26, nullptr);
    // Alpha zero lets the pill show through, while the image still covers the frame and takes the
    // pointer.
    UiImage& hit = uiImage(w, frame.gameObject(), "Field", filling(), {1, 1, 1, 0});
    hit.raycastTarget = true;
    auto& field = hit.gameObject().addComponent<InputField>();
    field.characterLimit = 14;
    field.textComponent = &uiText(w, hit.gameObject(), "Text", filling(), "", 28,
                                  {0.08f, 0.1f, 0.2f, 1}, TextAnchor::MiddleCenter, false);
    field.placeholder = &uiText(w, hit.gameObject(), "Placeholder", filling(), "Tap to type",
                                26, {0.35f, 0.4f, 0.5f, 1}, TextAnchor::MiddleCenter, false);
    // The callback checks a Ref, so a press after the field is gone does nothing.
    Ref<InputField> ref = &field;
    frame.onClick = [ref] {
        if (ref) ref->activate();
    };
    return {&frame, &field};
}

GameObject& loadingOverlay(World& w, GameObject& canvas) {
    GameObject& g = uiObject(w, &canvas, "Loading", filling()).gameObject();
    uiImage(w, g, "Shade", filling(), {0.02f, 0.04f, 0.1f, 0.85f}).raycastTarget = true;
    uiText(w, g, "Caption", at({0.5f, 0.5f}, {0, 0}, {600, 80}), "LOADING...", 48, hud::YELLOW);
    g.setActive(false);
    return g;
}

}  // namespace bendway::scenes
