#include "game/scenes/ControlsPage.h"

#include <string>

#include "engine/core/World.h"
#include "engine/input/PadButton.h"
#include "game/content/art/MenuArt.h"
#include "game/content/art/ReviewArt.h"
#include "game/controls/ControlsMenu.h"
#include "game/controls/RaceControls.h"
#include "game/menus/PanelKeys.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/ControlsReport.h"
#include "game/scenes/HudStyle.h"
#include "game/scenes/MenuKit.h"

namespace bendway::scenes {

using namespace engine;

namespace {

const Color ROW{0.14f, 0.24f, 0.46f, 1};
const Color STEP{0.16f, 0.26f, 0.5f, 1};
const Color BACK{0.6f, 0.2f, 0.25f, 1};
const Color GO{0.16f, 0.5f, 0.3f, 1};
const Color SHADE{0, 0, 0.02f, 0.72f};
// Rows and the tuning line stay clear of the bottom buttons with the ad banner up.
constexpr float ROW_TOP = -140, ROW_STEP = 46, ROW_HEIGHT = 42;
constexpr float KEY_X = 90, PAD_X = 275;  // column centres from the middle
constexpr float TUNING_Y = -556;

Button& pill(World& w, GameObject& parent, std::string name, const UiPlace& place, Color tint,
             const char* caption, int size, std::function<void()> onClick) {
    return menuButton(w, parent, std::move(name), place, tint, textureOf(art::menuPill()), caption,
                      size, std::move(onClick));
}

// A handler of the page's script, while it lasts.
std::function<void()> call(Ref<ControlsMenu> ref, void (ControlsMenu::*handler)()) {
    return [ref, handler] {
        if (ref) (ref.get()->*handler)();
    };
}

// A hidden dark layer over the page that takes the pointer, with a box in the middle.
struct Overlay {
    GameObject &layer, &box;
};
Overlay overlay(World& w, GameObject& page, const char* name, Vec2 boxSize) {
    UiImage& shade = uiImage(w, page, name, filling(), SHADE);
    shade.raycastTarget = true;
    UiImage& box = uiImage(w, shade.gameObject(), "Box", at({0.5f, 0.5f}, {0, 0}, boxSize),
                           hud::WHITE, textureOf(art::menuPanel()));
    box.raycastTarget = true;
    shade.gameObject().setActive(false);
    return {shade.gameObject(), box.gameObject()};
}

// "Press a key for ...": every key and button goes to the chosen action,
// so its panel has no buttons for Enter to press; Escape or pad Back cancel.
void buildPrompt(World& w, GameObject& page, ControlsMenu& menu, Ref<ControlsMenu> ref) {
    auto [layer, box] = overlay(w, page, CONTROLS_PROMPT, {800, 300});
    menu.prompt = &layer;
    menu.promptText =
        &uiText(w, box, "Text", at({0.5f, 0.5f}, {0, 70}, {740, 60}), "", 36, hud::YELLOW);
    uiText(w, box, "Hint", at({0.5f, 0.5f}, {0, 10}, {740, 40}),
           "or a pad button  -  ESCAPE or pad BACK cancels", 22, hud::SOFT);
    pill(w, box, CONTROLS_CANCEL_BUTTON, at({0.5f, 0.5f}, {0, -80}, {220, 60}), BACK, "CANCEL", 26,
         call(ref, &ControlsMenu::CancelChoice));
    auto& keys = layer.addComponent<PanelKeys>();
    keys.backPadButtons = {PadButton::Back};
    keys.back = call(ref, &ControlsMenu::CancelChoice);
}

// "<KEY> is already <action>": swap the two or keep both as they were.
void buildConflict(World& w, GameObject& page, ControlsMenu& menu, Ref<ControlsMenu> ref) {
    auto [layer, box] = overlay(w, page, CONTROLS_CONFLICT, {800, 320});
    menu.conflict = &layer;
    menu.conflictText =
        &uiText(w, box, "Text", at({0.5f, 0.5f}, {0, 80}, {740, 60}), "", 34, hud::YELLOW);
    menu.swapText =
        &uiText(w, box, "Swap", at({0.5f, 0.5f}, {0, 22}, {740, 40}), "", 24, hud::WHITE);
    Button& swap = pill(w, box, CONTROLS_SWAP_BUTTON, at({0.5f, 0.5f}, {-130, -85}, {220, 60}), GO,
                        "SWAP", 28, call(ref, &ControlsMenu::Swap));
    Button& cancel = pill(w, box, CONTROLS_CANCEL_BUTTON, at({0.5f, 0.5f}, {130, -85}, {220, 60}),
                          BACK, "CANCEL", 28, call(ref, &ControlsMenu::CancelChoice));
    layer.addComponent<PanelKeys>().add(swap).add(cancel).back =
        call(ref, &ControlsMenu::CancelChoice);
}

// A caption over a value with a step down and a step up beside it.
void stepper(World& w, GameObject& page, float x, const char* caption, const char* down,
             const char* up, Ref<Text>& value, Ref<ControlsMenu> ref,
             void (ControlsMenu::*step)(int), PanelKeys& keys) {
    auto by = [ref, step](int steps) {
        return [ref, step, steps] {
            if (ref) (ref.get()->*step)(steps);
        };
    };
    uiText(w, page, "Caption", at({0.5f, 1}, {x, TUNING_Y + 44}, {300, 34}), caption, 22,
           hud::SOFT);
    value = &uiText(w, page, "Value", at({0.5f, 1}, {x, TUNING_Y}, {110, 50}), "", 28, hud::WHITE);
    keys.add(
        pill(w, page, down, at({0.5f, 1}, {x - 95, TUNING_Y}, {64, 52}), STEP, "-", 32, by(-1)));
    keys.add(pill(w, page, up, at({0.5f, 1}, {x + 95, TUNING_Y}, {64, 52}), STEP, "+", 32, by(1)));
}

void buildPage(World& w, GameObject* parent, std::function<void()> onBack) {
    GameObject& page = uiObject(w, parent, CONTROLS_PAGE, filling()).gameObject();
    // Whatever the page covers takes no pointer while it is up.
    uiImage(w, page, "Shade", filling(), {0.02f, 0.04f, 0.1f, 0.9f}).raycastTarget = true;
    auto& menu = page.addComponent<ControlsMenu>();
    Ref<ControlsMenu> ref = &menu;
    auto& keys = page.addComponent<PanelKeys>();
    keys.back = onBack;

    uiText(w, page, "Title", at({0.5f, 1}, {0, -50}, {600, 60}), "CONTROLS", 48, hud::YELLOW);
    uiText(w, page, "KeyHeading", at({0.5f, 1}, {KEY_X, -102}, {200, 34}), "KEY", 22, hud::SOFT);
    uiText(w, page, "PadHeading", at({0.5f, 1}, {PAD_X, -102}, {200, 34}), "PAD", 22, hud::SOFT);

    float y = ROW_TOP;
    int index = 0;
    for (const controls::Action& a : controls::actions()) {
        // The texts lie over the button rather than in it, so that the focus
        // frame (the button's last child) stays under them.
        std::string name = std::string(CONTROLS_ROW) + a.name;
        GameObject& g = uiObject(w, &page, name, at({0.5f, 1}, {0, y}, {800, ROW_HEIGHT})).gameObject();
        Button& row = pill(w, g, "Face", filling(), ROW, "", 0, [ref, index] {
            if (ref) ref->ChooseAction(index);
        });
        menu.rows.push_back(
            {&uiText(w, g, "Action", at({0.5f, 0.5f}, {-370, 0}, {360, ROW_HEIGHT}, {0, 0.5f}), a.label, 24,
                     hud::WHITE, TextAnchor::MiddleLeft),
             &uiText(w, g, "Key", at({0.5f, 0.5f}, {KEY_X, 0}, {200, ROW_HEIGHT}), "", 24, hud::YELLOW),
             &uiText(w, g, "Pad", at({0.5f, 0.5f}, {PAD_X, 0}, {200, ROW_HEIGHT}), "", 24, hud::YELLOW)});
        for (auto* t : {menu.rows.back().label.get(), menu.rows.back().key.get(),
                        menu.rows.back().padButton.get()})
            t->raycastTarget = false;  // a click goes through to the button
        keys.add(row);
        y -= ROW_STEP;
        ++index;
    }

    stepper(w, page, -300, "STICK DEAD ZONE", DEAD_ZONE_DOWN_BUTTON, DEAD_ZONE_UP_BUTTON,
            menu.deadZoneText, ref, &ControlsMenu::StepDeadZone, keys);
    stepper(w, page, 50, "STEERING SENSITIVITY", SENSITIVITY_DOWN_BUTTON, SENSITIVITY_UP_BUTTON,
            menu.sensitivityText, ref, &ControlsMenu::StepSensitivity, keys);
    uiText(w, page, "Caption", at({0.5f, 1}, {330, TUNING_Y + 44}, {200, 34}), "RUMBLE", 22,
           hud::SOFT);
    Button& rumble = pill(w, page, RUMBLE_BUTTON, at({0.5f, 1}, {330, TUNING_Y}, {140, 52}), STEP,
                          "", 0, call(ref, &ControlsMenu::ToggleRumble));
    menu.rumbleText = &uiText(w, rumble.gameObject(), "Caption", filling(), "", 28, hud::WHITE);
    keys.add(rumble);

    Button& restore = pill(w, page, CONTROLS_RESTORE_BUTTON, at({1, 0}, {-30, 30}, {340, 62}), STEP,
                           "RESTORE DEFAULTS", 26, call(ref, &ControlsMenu::RestoreDefaults));
    Button& back = pill(w, page, CONTROLS_BACK_BUTTON, at({0, 0}, {30, 30}, {200, 62}), BACK,
                        "BACK", 28, onBack);
    keys.add(restore).add(back);

    buildPrompt(w, page, menu, ref);
    buildConflict(w, page, menu, ref);
    addControlsReport(w, menu);
}

}  // namespace

void buildControlsPage(World& w, GameObject* parent, std::function<void()> onBack) {
    w.build([&] { buildPage(w, parent, std::move(onBack)); });
}

}  // namespace bendway::scenes
