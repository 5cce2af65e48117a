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
    if (!caption.empty())
        uiText(w, image.gameObject(), "Caption", filling(), std::move(caption), fontSize,
               hud::WHITE);
    return b;
}

GameObject& loadingOverlay(World& w, GameObject& canvas) {
    GameObject& g = uiObject(w, &canvas, "Loading", filling()).gameObject();
    uiImage(w, g, "Shade", filling(), {0.02f, 0.04f, 0.1f, 0.85f}).raycastTarget = true;
    uiText(w, g, "Caption", at({0.5f, 0.5f}, {0, 0}, {600, 80}), "LOADING...", 48, hud::YELLOW);
    g.setActive(false);
    return g;
}

}  // namespace bendway::scenes
