/*
 * Builds the help overlay of a race on a canvas of its own and hands its parts to the race
 * controller: the panel object, the two pictures, and a picture and text found under names the
 * controller defines. Presses travel from the buttons, or from the back key, through a handle to
 * the controller's methods. Nothing here shows or hides the panel, and the panel is built in any
 * mode, while the in-race button depends on mode and level.
 */
#include "game/scenes/HelpPanel.h"

#include <functional>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "game/content/art/HelpPictures.h"
#include "game/menus/PanelKeys.h"
#include "game/race/GamePlay.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/SceneKit.h"
#include "game/state/PrefKeys.h"
#include "game/state/RaceCodes.h"

namespace bendway::scenes {

using namespace engine;

namespace {

const Color WHITE{1, 1, 1, 1};
const Color YELLOW{1, 0.86f, 0.2f, 1};

// A flat button with its caption on it; `onClick` reaches the race through a handle.
Button& button(World& w, GameObject& parent, const char* name, const UiPlace& place, Color tint,
               const char* caption, int fontSize, std::function<void()> onClick) {
    UiImage& face = uiImage(w, parent, name, place, tint);
    // The face is what the pointer hits, so it has to be a raycast target for presses to reach the
    // button.
    face.raycastTarget = true;
    auto& b = face.gameObject().addComponent<Button>();
    b.onClick = std::move(onClick);
    uiText(w, face.gameObject(), "Caption", filling(), caption, fontSize, WHITE);
    return b;
}

void buildHelpButton(World& w, GameObject& hud, const Ref<GamePlay>& race) {
    button(w, hud, HELP_BUTTON, at({0, 0.5f}, {14, 120}, {56, 56}), {0.2f, 0.45f, 0.9f, 0.9f}, "?",
           38, [race] {
               if (race) race->Help();
           });
}

}  // namespace

GameObject& buildHelpPanel(World& w, GamePlay& race, GameObject& hud, int gameType) {
    // The callbacks below outlive this call, so they hold this handle by value and do nothing once
    // the controller is gone.
    Ref<GamePlay> script = &race;
    GameObject& c = canvas(w, HELP_CANVAS, 30);
    GameObject& p = uiObject(w, &c, HELP_PANEL, at({0.5f, 0.5f}, {0, 0}, {740, 580})).gameObject();
    // The shade grows with the panel and takes the pointer, so nothing
    // under the panel is pressed.
    uiImage(w, p, "Shade", at({0.5f, 0.5f}, {0, 0}, {4000, 4000}), {0, 0, 0, 0.55f})
        .raycastTarget = true;
    // The frame is 12 units larger than the face in both directions, so a 6 unit yellow border
    // shows on each side. It must come before the face, which covers its middle.
    uiImage(w, p, "Frame", at({0.5f, 0.5f}, {0, 0}, {752, 592}), {1, 0.86f, 0.2f, 0.9f});
    uiImage(w, p, "Face", at({0.5f, 0.5f}, {0, 0}, {740, 580}), {0.05f, 0.08f, 0.14f, 1});
    uiText(w, p, "Title", at({0.5f, 1}, {0, -14}, {700, 52}), "HOW TO PLAY", 40, YELLOW);

    // The picture reaches from 72 to 258 units below the panel's top (72 + 186), and the text
    // starts at 274. A taller picture needs the text moved down.
    auto& picture =
        uiObject(w, &p, GamePlay::HELP_PICTURE, at({0.5f, 1}, {0, -72}, {330, 186}, {0.5f, 1}))
            .gameObject()
            .addComponent<RawImage>();
    picture.raycastTarget = false;
    uiText(w, p, GamePlay::HELP_TEXT, at({0.5f, 1}, {0, -274}, {680, 200}, {0.5f, 1}), "", 22,
           WHITE)
        .setWordWrap(true);

    auto resume = [script] {
        if (script) script->Resume();
    };
    // Both buttons are 280 wide and centred 170 to either side, so they span -310 to -30 and 30 to
    // 310, with 60 units between them.
    Button& close = button(w, p, HELP_CLOSE_BUTTON, at({0.5f, 0}, {-170, 24}, {280, 62}, {0.5f, 0}),
                           {0.25f, 0.7f, 0.3f, 1}, "CLOSE", 28, resume);
    Button& dontShow =
        button(w, p, HELP_DONT_SHOW_BUTTON, at({0.5f, 0}, {170, 24}, {280, 62}, {0.5f, 0}),
               {0.3f, 0.45f, 0.8f, 1}, "DON'T SHOW AGAIN", 22, [script] {
                   if (script) script->DontshowAgain();
               });
    // Escape or the pad's B closes it as CLOSE does.
    p.addComponent<PanelKeys>().add(close).add(dontShow).back = resume;

    race.helpAlert = p;
    // Smash and crash has index 0 and the chase index 1; code that picks a picture by index relies
    // on this order.
    race.instructions = {textureOf(art::smashHelpPicture()), textureOf(art::chaseHelpPicture())};

    // Help is offered on the first levels of the chase and of smash and crash.
    bool offered = gameType == GameType::POLICE_CHASE || gameType == GameType::SMASH_AND_CRASH;
    // With no level stored the fallback is 1, which counts as a first level. The limit itself is
    // included.
    if (offered && keys::readInt(w.prefs(), keys::SELECTED_LEVEL, 1) <= race.HELP_MAX_LEVELS)
        buildHelpButton(w, hud, script);
    return c;
}

}  // namespace bendway::scenes
