/*
 * Lays out the settings panel and wires its controls to SettingsPanel, which carries out the
 * changes. Rows places labels and controls by column and line, registers the buttons with
 * PanelKeys and records the value texts in the panel. The confirmation and the controls page are
 * built hidden as overlays within the same root. Button callbacks hold testable references,
 * because they run long after the building functions have returned.
 */
#include "game/scenes/SettingsScene.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/content/art/MenuArt.h"
#include "game/content/art/ReviewArt.h"
#include "game/menus/PanelKeys.h"
#include "game/menus/SettingsPanel.h"
#include "game/scenes/AdsObject.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/ControlsPage.h"
#include "game/scenes/FlagPicker.h"
#include "game/scenes/HudStyle.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/SettingsReport.h"
#include "game/scenes/SoundBank.h"

namespace bendway::scenes {

using namespace engine;
using Setting = SettingsPanel::Setting;

namespace {

// In the 1024 x 768 reference, clear of the banner's strip at the bottom.
const Vec2 BOX_SIZE{980, 680};
// The box spans y -318 to 362 around the screen's centre, which leaves 66 units free at the bottom
// and 22 at the top of the 768.
constexpr float BOX_Y = 22;
constexpr float TOP_LINE = 238, LINE = 44;
// A column: its label's left edge and its control's centre.
struct Column {
    float labelX, controlX;
};
// Measured from the box's centre. On the left, labels run from -475 to -245 and controls from -240
// to -30; on the right, from 25 to 255 and from 260 to 470, inside the box's edge at 490.
constexpr Column LEFT{-475, -135}, RIGHT{25, 365};
constexpr float LABEL_WIDTH = 230, CONTROL_WIDTH = 210, CONTROL_HEIGHT = 40;
constexpr int TEXT_SIZE = 21;
const Color BUTTON{0.16f, 0.26f, 0.5f, 1}, STEP_BUTTON{0.22f, 0.36f, 0.62f, 1},
    DANGER{0.6f, 0.2f, 0.25f, 1}, YES{0.7f, 0.22f, 0.22f, 1}, NO{0.2f, 0.6f, 0.32f, 1};

// Lives just as long as buildSettingsPanel runs and holds plain references, so no callback may
// capture it. The call order matters: it sets the order of the buttons in PanelKeys and of the
// rows in the panel.
struct Rows {
    World& w;
    GameObject& box;
    SettingsPanel& panel;
    PanelKeys& keys;
    TexturePtr pill = textureOf(art::menuPill());

    float y(int line) const { return TOP_LINE - float(line) * LINE; }

    void heading(Column c, int line, const char* text) {
        // The pivot on the left edge makes labelX the point where the text begins.
        uiText(w, box, "Heading", at({0.5f, 0.5f}, {c.labelX, y(line)}, {460, LINE}, {0, 0.5f}),
               text, 26, hud::YELLOW, TextAnchor::MiddleLeft);
    }
    void label(Column c, int line, const char* text) {
        uiText(w, box, "Label",
               at({0.5f, 0.5f}, {c.labelX, y(line)}, {LABEL_WIDTH, LINE}, {0, 0.5f}), text,
               TEXT_SIZE, hud::WHITE, TextAnchor::MiddleLeft);
    }
    // Buttons made here are registered for the keys at once; the name and flag controls do not
    // pass through here and are added by hand.
    Button& button(std::string name, Vec2 centre, Vec2 size, Color tint, const char* caption,
                   std::function<void()> onClick) {
        Button& b = menuButton(w, box, std::move(name), at({0.5f, 0.5f}, centre, size), tint, pill,
                               caption, TEXT_SIZE, std::move(onClick));
        keys.add(b);
        return b;
    }
    // Copies the panel reference, setting and direction into the callback instead of capturing
    // this, since the Rows object is gone by the time of a press.
    std::function<void()> change(Setting s, int direction) {
        return [p = Ref<SettingsPanel>(&panel), s, direction] {
            if (p) p->change(s, direction);
        };
    }
    // Down and up a step on each side of the value.
    void volume(Column c, int line, const char* text, Setting s, const char* name) {
        label(c, line, text);
        Vec2 step{56, CONTROL_HEIGHT};
        // Puts the step buttons flush with the control's ends: (210 - 56) / 2 = 77, so they cover
        // -105 to -49 and 49 to 105. The value gets the 98 units between them.
        float side = (CONTROL_WIDTH - step.x) / 2;
        button(std::string(name) + "Down", {c.controlX - side, y(line)}, step, STEP_BUTTON, "-",
               change(s, -1));
        Text& value =
            uiText(w, box, "Value",
                   at({0.5f, 0.5f}, {c.controlX, y(line)}, {CONTROL_WIDTH - 2 * step.x, LINE}), "",
                   TEXT_SIZE, hud::WHITE);
        button(std::string(name) + "Up", {c.controlX + side, y(line)}, step, STEP_BUTTON, "+",
               change(s, +1));
        // The value text starts empty; the row ties it to its setting so that the panel can reach
        // it, and the settings report reads the same rows.
        panel.rows.push_back({text, s, &value});
    }
    // One button showing the value; a press steps to the next choice.
    void choice(Column c, int line, const char* text, Setting s, const char* name) {
        label(c, line, text);
        Button& b = button(std::string(name) + "Button", {c.controlX, y(line)},
                           {CONTROL_WIDTH, CONTROL_HEIGHT}, BUTTON, "", change(s, +1));
        // The button's own caption is left empty and this text fills the button instead, which
        // gives the row a Text to point to.
        Text& value = uiText(w, b.gameObject(), "Caption", filling(), "", TEXT_SIZE, hud::WHITE);
        panel.rows.push_back({text, s, &value});
    }
};

GameObject& confirmation(World& w, GameObject& root, SettingsPanel& panel) {
    GameObject& g = uiObject(w, &root, RESET_CONFIRM, filling()).gameObject();
    // Covers the whole panel and takes the pointer, so the settings below cannot be pressed while
    // the question is up.
    uiImage(w, g, "Shade", filling(), {0, 0, 0.02f, 0.7f}).raycastTarget = true;
    UiImage& box = uiImage(w, g, "Box", at({0.5f, 0.5f}, {0, BOX_Y}, {620, 290}), hud::WHITE,
                           textureOf(art::menuPanel()));
    box.raycastTarget = true;
    GameObject& b = box.gameObject();
    uiText(w, b, "Title", at({0.5f, 1}, {0, -50}, {580, 50}), "ERASE ALL PROGRESS?", 34,
           hud::YELLOW);
    uiText(w, b, "Text", at({0.5f, 1}, {0, -120}, {560, 70}),
           "Levels, records, coins and bikes are erased. Your settings, name and flag stay.", 20,
           hud::WHITE)
        .setWordWrap(true);
    Ref<SettingsPanel> p = &panel;
    // Wraps a handler of the panel into a callback that does nothing once the panel is gone.
    auto call = [p](void (SettingsPanel::*handler)()) {
        return [p, handler] {
            if (p) (p.get()->*handler)();
        };
    };
    TexturePtr pill = textureOf(art::menuPill());
    Button& no = menuButton(w, b, RESET_NO_BUTTON, at({0.5f, 0}, {120, 40}, {200, 58}, {0.5f, 0}),
                            NO, pill, "NO", 26, call(&SettingsPanel::CancelReset));
    Button& yes =
        menuButton(w, b, RESET_YES_BUTTON, at({0.5f, 0}, {-120, 40}, {200, 58}, {0.5f, 0}), YES,
                   pill, "YES", 26, call(&SettingsPanel::ResetProgress));
    // NO first: Enter straight away keeps the progress.
    g.addComponent<PanelKeys>().add(no).add(yes).back = call(&SettingsPanel::CancelReset);
    // Hidden only after it has been filled; the panel gets it as confirmPanel.
    g.setActive(false);
    return g;
}

// The controls page over the whole panel, hidden until CONTROLS is pressed.
GameObject& controlsOverlay(World& w, GameObject& root) {
    GameObject& g = uiObject(w, &root, SETTINGS_CONTROLS, filling()).gameObject();
    menuBackdrop(w, g);
    // Closing the page just hides it, so the same objects serve the next opening.
    Ref<GameObject> self = &g;
    buildControlsPage(w, &g, [self] {
        if (self) self->setActive(false);
    });
    g.setActive(false);
    return g;
}

}  // namespace

GameObject& buildSettingsPanel(World& w, GameObject* parent, std::function<void()> onClose) {
    GameObject& root = uiObject(w, parent, SETTINGS_PANEL, filling()).gameObject();
    // The shade takes the pointer so nothing under the panel is pressed.
    uiImage(w, root, "Shade", filling(), {0.02f, 0.03f, 0.06f, 0.6f}).raycastTarget = true;
    UiImage& boxImage = uiImage(w, root, "Box", at({0.5f, 0.5f}, {0, BOX_Y}, BOX_SIZE),
                                {0.06f, 0.09f, 0.16f, 0.96f});
    boxImage.raycastTarget = true;
    GameObject& box = boxImage.gameObject();
    uiText(w, box, "Title", at({0.5f, 1}, {0, -34}, {600, 52}), "SETTINGS", 40, hud::YELLOW);

    auto& panel = root.addComponent<SettingsPanel>();
    // Kept by the panel, so the host decides where closing leads.
    panel.onClose = std::move(onClose);
    auto& keys = root.addComponent<PanelKeys>();
    Rows rows{w, box, panel, keys};

    rows.heading(LEFT, 0, "SOUND");
    rows.volume(LEFT, 1, "MASTER VOLUME", Setting::MasterVolume, "MasterVolume");
    rows.volume(LEFT, 2, "MUSIC VOLUME", Setting::MusicVolume, "MusicVolume");
    rows.volume(LEFT, 3, "EFFECTS VOLUME", Setting::EffectsVolume, "EffectsVolume");
    rows.choice(LEFT, 4, "SOUND EFFECTS", Setting::Effects, "Effects");
    rows.choice(LEFT, 5, "MUTE ALL", Setting::Mute, "Mute");
    rows.heading(LEFT, 6, "DISPLAY");
    rows.choice(LEFT, 7, "WINDOW", Setting::Display, "Display");
    rows.choice(LEFT, 8, "WINDOW SIZE", Setting::WindowSize, "WindowSize");
    rows.choice(LEFT, 9, "VSYNC", Setting::Vsync, "Vsync");
    rows.choice(LEFT, 10, "FRAME CAP", Setting::FrameCap, "FrameCap");

    rows.heading(RIGHT, 0, "PLAYER");
    rows.label(RIGHT, 1, "NAME");
    NameEntry name =
        nameEntry(w, box, SETTINGS_NAME_BUTTON,
                  at({0.5f, 0.5f}, {RIGHT.controlX, rows.y(1)}, {CONTROL_WIDTH, CONTROL_HEIGHT}));
    // Added between the left column's controls and the flag, which keeps the key order in step
    // with the layout.
    keys.add(*name.frame);
    Ref<SettingsPanel> ref = &panel;
    name.field->onValueChanged = [ref](const std::string& typed) {
        if (ref) ref->SetPlayerName(typed);
    };
    panel.nameField = name.field;
    rows.label(RIGHT, 2, "FLAG");
    keys.add(buildFlagButton(w, box, at({0.5f, 0.5f}, {RIGHT.controlX, rows.y(2)}, {66, 44})));
    rows.heading(RIGHT, 3, "GAME");
    rows.choice(RIGHT, 4, "PHONE STEERING", Setting::Steering, "Steering");
    rows.choice(RIGHT, 5, "LEVEL MAP", Setting::LevelMap, "LevelMap");
    auto call = [ref](void (SettingsPanel::*handler)()) {
        return [ref, handler] {
            if (ref) (ref.get()->*handler)();
        };
    };
    // The two wide buttons span the right column.
    const Vec2 wideCentre{(RIGHT.labelX + RIGHT.controlX + CONTROL_WIDTH / 2) / 2, 0};
    // From the label edge at 25 to the controls' right edge at 470: 445 wide, centred on 247.5.
    const Vec2 wideSize{RIGHT.controlX + CONTROL_WIDTH / 2 - RIGHT.labelX, CONTROL_HEIGHT};
    // Built before its button, because the button's callback needs the reference.
    Ref<GameObject> controls = &controlsOverlay(w, root);
    rows.button(SETTINGS_CONTROLS_BUTTON, {wideCentre.x, rows.y(6)}, wideSize, BUTTON,
                "CONTROLS...", [controls] {
                    if (controls) controls->setActive(true);
                });
    rows.button(RESET_PROGRESS_BUTTON, {wideCentre.x, rows.y(7)}, wideSize, DANGER,
                "RESET PROGRESS...", call(&SettingsPanel::AskResetProgress));
    // Centred 50 above the box's lower edge, at y -290.
    rows.button(SETTINGS_BACK_BUTTON, {0, -BOX_SIZE.y / 2 + 50}, {220, 58}, DANGER, "BACK",
                call(&SettingsPanel::Close));
    // The back key closes the panel just as the BACK button does.
    keys.back = call(&SettingsPanel::Close);

    panel.confirmPanel = confirmation(w, root, panel);
    // Drawn above the rest of the panel, so it comes last.
    controls->transform().setAsLastSibling();
    addSettingsReport(w, panel);
    return root;
}

// Shows the panel as a scene of its own, where closing loads the main menu. The panel builder
// takes its parent and close action from the caller, so nothing in it depends on this scene.
void buildSettingsScene(World& w) {
    addSoundBank(w);
    addAdsHandler(w);
    w.build([&] {
        GameObject& c = canvas(w, "SettingsCanvas", 10);
        menuBackdrop(w, c);
        buildSettingsPanel(w, &c, [&w] { w.scenes().load("MainMenu"); });
    });
}

}  // namespace bendway::scenes
