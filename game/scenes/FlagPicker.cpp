/*
 * Builds a flag button and, on a canvas of its own, the selector panel it opens. The same script,
 * ButtonResponderFlag, works both the button and the choices: a choice gets a number, while the
 * button gets the selector. One `close` lambda serves the back key and a press on the shade. The
 * selector is switched off last, once its contents are in place.
 */
#include "game/scenes/FlagPicker.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/content/art/Flags.h"
#include "game/content/art/ReviewArt.h"
#include "game/menus/PanelKeys.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/HudStyle.h"

namespace bendway::scenes {

using namespace engine;

namespace {

constexpr int SELECTOR_SORT_ORDER = 60;  // over every menu screen
constexpr int COLUMNS = 4;
// The panel leaves the top of the screen free for the button to sit in.
const Vec2 CHOICE{120, 75}, CHOICE_STEP{160, 116};
constexpr float RIM = 3;

}  // namespace

std::vector<TexturePtr> flagTextures() {
    std::vector<TexturePtr> out;
    for (int i = 0; i < art::FLAG_COUNT; ++i) out.push_back(textureOf(art::flag(i)));
    return out;
}

RawImage& flagPicture(World& w, GameObject& parent, std::string name, const UiPlace& place,
                      const TexturePtr& flag) {
    GameObject& g = uiObject(w, &parent, std::move(name), place).gameObject();
    auto& image = g.addComponent<RawImage>();
    image.setTexture(flag);
    image.raycastTarget = false;
    UiPlace rim = filling();
    // The rim reaches 3 units past the picture on each side, so it adds 6 to the width and the
    // height.
    rim.size = {2 * RIM, 2 * RIM};
    uiImage(w, g, "Rim", rim, {1, 1, 1, 1}, textureOf(art::pictureFrame()));
    return image;
}

ButtonResponderFlag& buildFlagButton(World& w, GameObject& parent, const UiPlace& place) {
    std::vector<TexturePtr> flags = flagTextures();

    GameObject& c = canvas(w, "FlagSelectorCanvas", SELECTOR_SORT_ORDER);
    GameObject& selector = uiObject(w, &c, FLAG_SELECTOR, filling()).gameObject();
    // The shade takes the pointer beside the panel; the panel takes it over itself.
    UiImage& shade = uiImage(w, selector, "Shade", filling(), {0, 0, 0.02f, 0.6f});
    shade.raycastTarget = true;
    // With 16 flags in 4 columns the grid is 640 by 464 and the box 700 by 584. The division drops
    // a remainder, so the flag count must stay a multiple of COLUMNS or the last row gets no room.
    Vec2 grid = CHOICE_STEP * Vec2(COLUMNS, float(art::FLAG_COUNT / COLUMNS));
    UiImage& box = uiImage(w, selector, "Box", at({0.5f, 0.5f}, {0, -24}, grid + Vec2(60, 120)),
                           {1, 1, 1, 1}, textureOf(art::menuPanel()));
    box.raycastTarget = true;
    uiText(w, box.gameObject(), "Title", at({0.5f, 1}, {0, -42}, {600, 50}), "CHOOSE YOUR FLAG",
           34, hud::YELLOW);

    auto& keys = selector.addComponent<PanelKeys>();
    for (int k = 1; k <= art::FLAG_COUNT; ++k) {
        int col = (k - 1) % COLUMNS, row = (k - 1) / COLUMNS;
        // Flag 1 lands at (-240, 146), flag 6 at (-80, 30) and flag 16 at (240, -202). The 1.5 is
        // half of COLUMNS - 1 and centres the row, so it must change along with COLUMNS.
        Vec2 pos{(float(col) - 1.5f) * CHOICE_STEP.x, 146 - float(row) * CHOICE_STEP.y};
        RawImage& image = flagPicture(w, box.gameObject(), "Flag" + std::to_string(k),
                                      at({0.5f, 0.5f}, pos, CHOICE), flags[size_t(k - 1)]);
        GameObject& choice = image.gameObject();
        // The country hangs under its picture: 6 units of gap and 26 of text fit in the 41 left
        // between rows (116 - 75).
        uiText(w, choice, "Country", at({0.5f, 0}, {0, -6}, {170, 26}, {0.5f, 1}),
               art::flagCountry(k - 1), 17, hud::WHITE);
        auto& b = choice.addComponent<ButtonResponderFlag>();
        b.buttonNumber = k;
        b.flagImages = flags;
        keys.add(b);
    }

    RawImage& face = flagPicture(w, parent, FLAG_BUTTON, place, flags[1]);
    auto& current = face.gameObject().addComponent<ButtonResponderFlag>();
    current.flagSelector = &selector;
    current.flagImages = flags;
    Ref<ButtonResponderFlag> button = &current;
    // launchFlagSelector also opens the panel, so the check makes sure that closing can't open it.
    auto close = [button] {
        if (button && button->selectorShown()) button->launchFlagSelector();
    };
    keys.back = close;
    shade.gameObject().addComponent<Button>().onClick = close;
    // Closed until the button opens it, also when the button starts out hidden
    // (the settings over a paused race) and so does not start yet.
    selector.setActive(false);
    return current;
}

}  // namespace bendway::scenes
