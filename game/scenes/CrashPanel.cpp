/*
 * Puts together the canvas, the panel and its three buttons and ties them to the CrashedAlert
 * script. The script sits on the canvas rather than the panel, so hiding the panel doesn't switch
 * the script off. Presses and keys reach its handlers through lambdas, and the script gets the
 * panel as its crashAlert.
 */
#include "game/scenes/CrashPanel.h"

#include <functional>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/hud/CrashedAlert.h"
#include "game/menus/PanelKeys.h"
#include "game/scenes/RaceButtons.h"
#include "game/scenes/SceneKit.h"

namespace bendway::scenes {

using namespace engine;

GameObject& buildCrashPanel(World& w) {
    GameObject& c = canvas(w, CRASH_CANVAS, 35);
    auto& alert = c.addComponent<CrashedAlert>();
    // The handlers hold a Ref and test it, so a press after the script is gone does nothing.
    Ref<CrashedAlert> script = &alert;

    UiPlace whole = filling();
    GameObject& panel = uiObject(w, &c, CRASH_PANEL, whole).gameObject();
    // The shade takes the pointer so nothing under the panel is pressed.
    uiImage(w, panel, "Shade", whole, {0.05f, 0, 0, 0.6f}).raycastTarget = true;
    UiImage& box = uiImage(w, panel, BUTTON_BOX, at({0.5f, 0.5f}, {0, 0}, {640, 380}),
                           {0.08f, 0.06f, 0.1f, 0.94f});
    GameObject& b = box.gameObject();
    uiText(w, b, "Title", at({0.5f, 1}, {0, -50}, {600, 70}), "CRASHED!", 60, {1, 0.3f, 0.2f, 1});
    auto resume = [script] {
        if (script) script->ResumeGame();
    };
    using art::ButtonFace;
    Button& resumeButton =
        panelButton(w, b, RESUME_BUTTON, -200, ButtonFace::Resume, "RESUME", resume);
    Button& restart = panelButton(w, b, RESTART_BUTTON, 0, ButtonFace::Restart, "RESTART", [script] {
        if (script) script->RestartGame();
    });
    Button& levels =
        panelButton(w, b, LEVEL_MAP_BUTTON, 200, ButtonFace::LevelMap, "LEVELS", [script] {
            if (script) script->OnLevelSelection();
        });
    // The back key shares the Resume button's lambda, so both leave the panel the same way.
    panel.addComponent<PanelKeys>().add(resumeButton).add(restart).add(levels).back = resume;
    alert.crashAlert = panel;
    return c;
}

}  // namespace bendway::scenes
