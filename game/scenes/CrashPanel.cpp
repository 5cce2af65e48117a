#include "game/scenes/CrashPanel.h"

#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/content/art/Icons.h"
#include "game/hud/CrashedAlert.h"
#include "game/menus/PanelKeys.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/SceneKit.h"

namespace bendway::scenes {

using namespace engine;

namespace {

const Color WHITE{1, 1, 1, 1};
const Color YELLOW{1, 0.86f, 0.2f, 1};

Button& button(World& w, GameObject& parent, const char* name, Vec2 position, Color tint,
               const char* caption, std::function<void()> onClick) {
    UiImage& face = uiImage(w, parent, name, at({0.5f, 0.5f}, position, {150, 150}), tint,
                            textureOf(art::roundButton()));
    face.raycastTarget = true;
    auto& b = face.gameObject().addComponent<Button>();
    b.onClick = std::move(onClick);
    uiText(w, face.gameObject(), "Caption", at({0.5f, 0}, {0, -24}, {200, 36}, {0.5f, 1}), caption,
           26, WHITE);
    return b;
}

}  // namespace

GameObject& buildCrashPanel(World& w) {
    GameObject& c = canvas(w, CRASH_CANVAS, 35);
    auto& alert = c.addComponent<CrashedAlert>();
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
    Button& resumeButton =
        button(w, b, RESUME_BUTTON, {-200, -20}, {0.3f, 0.85f, 0.35f, 1}, "RESUME", resume);
    Button& restart = button(w, b, RESTART_BUTTON, {0, -20}, YELLOW, "RESTART", [script] {
        if (script) script->RestartGame();
    });
    Button& levels =
        button(w, b, LEVEL_MAP_BUTTON, {200, -20}, {0.35f, 0.6f, 1, 1}, "LEVELS", [script] {
            if (script) script->OnLevelSelection();
        });
    panel.addComponent<PanelKeys>().add(resumeButton).add(restart).add(levels).back = resume;
    alert.crashAlert = panel;
    return c;
}

}  // namespace bendway::scenes
