/*
 * Builds the main menu on one canvas that carries both the MainMenu and GUIEvents scripts. Each
 * button's press goes to a GUIEvents method through a small wrapper that checks the script still
 * exists. As widgets are made they are handed to the scripts and added to a key panel, so the
 * order of building is also the order of key focus. The unlock picture has its own full-screen
 * layer and key panel. The report comes last and reads what was built.
 */
#include "game/scenes/MainMenuScene.h"

#include "engine/core/World.h"
#include "engine/ui/RawImage.h"
#include "game/content/art/Icons.h"
#include "game/content/art/MenuArt.h"
#include "game/menus/GUIEvents.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PanelKeys.h"
#include "game/scenes/AdsObject.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/ButtonsReport.h"
#include "game/scenes/FlagPicker.h"
#include "game/scenes/HudStyle.h"
#include "game/scenes/MainMenuReport.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/SoundBank.h"

namespace bendway::scenes {

using namespace engine;

namespace {

constexpr Vec2 CARD_SIZE{290, 150};
// Cards 290 wide in steps of 310 leave a gap of 20. The rows are 180 apart with cards 150 high,
// which leaves 30.
constexpr float COLUMN = 310, ROW_TOP = 20, ROW_BOTTOM = -160;
constexpr Vec2 BAR_BUTTON_SIZE{220, 62};
constexpr float BAR_Y = -300;
const Color RALLY{0.2f, 0.55f, 1, 1}, KNOCK_OUT{0.95f, 0.55f, 0.15f, 1},
    CHASE{0.25f, 0.4f, 0.95f, 1}, SMASH{0.9f, 0.25f, 0.25f, 1}, SHOOT{0.2f, 0.7f, 0.35f, 1},
    DRIFT{0.45f, 0.47f, 0.52f, 1}, BAR{0.16f, 0.26f, 0.5f, 1}, QUIT{0.6f, 0.2f, 0.25f, 1};

// The parts of a card that the builder still needs: the button for the keys, the rectangle for
// GUIEvents and the line for text set later.
struct ModeCard {
    Button* button;
    RectTransform* rect;
    Text* line;
};

// A mode's card: the lock (first child) where the mode can be locked, its
// name and a line on how it is played.
ModeCard modeCard(World& w, GameObject& modes, const char* name, Vec2 position, Color tint,
                  const char* caption, const char* line, bool lockable,
                  std::function<void()> onClick) {
    Button& b = menuButton(w, modes, name, at({0.5f, 0.5f}, position, CARD_SIZE), tint,
                           textureOf(art::menuCard()), "", 30, std::move(onClick));
    GameObject& card = b.gameObject();
    // The menu report looks for this child by the name "Lock". A mode without it is never reported
    // as locked.
    if (lockable)
        uiImage(w, card, "Lock", at({1, 1}, {-12, -8}, {52, 52}, {0.5f, 0.5f}), hud::WHITE,
                textureOf(art::lockIcon()));
    uiText(w, card, "Caption", at({0.5f, 0.5f}, {0, 18}, {270, 50}), caption, 28, hud::WHITE);
    Text& text =
        uiText(w, card, "Line", at({0.5f, 0.5f}, {0, -30}, {270, 40}), line, 18, {1, 1, 1, 0.9f});
    return {&b, card.getComponent<RectTransform>(), &text};
}

// The frame is what takes the key focus, while the field returned is what holds the text. The
// entry is added to the keys here, so calling this after the mode cards puts the name after them.
InputField& nameField(World& w, GameObject& c, PanelKeys& keys) {
    uiText(w, c, "NameLabel", at({0.5f, 1}, {-250, -180}, {200, 40}), "YOUR NAME", 24,
           hud::YELLOW, TextAnchor::MiddleRight);
    NameEntry entry = nameEntry(w, c, NAME_BUTTON, at({0.5f, 1}, {50, -180}, {360, 60}));
    keys.add(*entry.frame);
    return *entry.field;
}

}  // namespace

void buildMainMenuScene(World& w, const MenuSwitches& switches) {
    addSoundBank(w);
    addAdsHandler(w);
    addButtonsReport(w);
    w.build([&] {
        GameObject& c = canvas(w, "MainMenuCanvas", 10);
        menuBackdrop(w, c);
        auto& menu = c.addComponent<MainMenu>();
        auto& events = c.addComponent<GUIEvents>();
        Ref<GUIEvents> ev = &events;
        // The switches are only copied to the scripts; nothing is deleted or unlocked at this
        // point.
        menu.deletePrefs = switches.deletePrefs;
        menu.unlockAllCars = switches.unlockAllCars;
        menu.unlockAllLevels = switches.unlockAllLevels;
        events.unlockLevels = switches.unlockLevels;

        menu.title = &uiImage(w, c, "Title", at({0.5f, 1}, {0, -12}, {520, 130}), hud::WHITE,
                              textureOf(art::titleBanner()));
        GameObject& panel = uiObject(w, &c, "Menu", filling()).gameObject();
        auto& keys = panel.addComponent<PanelKeys>();

        GameObject& modes = uiObject(w, &c, "Modes", at({0.5f, 0.5f}, {0, 0}, {0, 0})).gameObject();
        // Turns a GUIEvents method into a press handler. The inner lambda copies the reference and
        // the method pointer, because it is kept by a button long after this function's locals are
        // gone.
        auto call = [ev](void (GUIEvents::*handler)()) {
            return [ev, handler] {
                if (ev) (ev.get()->*handler)();
            };
        };
        ModeCard rally = modeCard(w, modes, RALLY_BUTTON, {-COLUMN, ROW_TOP}, RALLY, "RACING",
                                  "Finish the laps ahead", false, call(&GUIEvents::PlayRally));
        ModeCard knockOut =
            modeCard(w, modes, KNOCK_OUT_BUTTON, {0, ROW_TOP}, KNOCK_OUT, "KNOCK-OUT",
                     "Last car at a gate is out", false, call(&GUIEvents::PlayKnockOut));
        ModeCard chase = modeCard(w, modes, POLICE_CRASH_BUTTON, {COLUMN, ROW_TOP}, CHASE,
                                  "POLICE CHASE", "Take every target down", true,
                                  call(&GUIEvents::PlayHP));
        ModeCard smash = modeCard(w, modes, SMASH_N_CRASH_BUTTON, {-COLUMN, ROW_BOTTOM}, SMASH,
                                  "SMASH & CRASH", "Wreck the cars of a colour", true,
                                  call(&GUIEvents::PlaySmashAndCrash));
        // Has no lock, since this mode is not unlocked by playing: the menu report lists it with
        // type 0, as unavailable.
        ModeCard drift = modeCard(w, modes, DRIFT_BUTTON, {0, ROW_BOTTOM}, DRIFT, "DRIFT",
                                  "Coming soon", false, call(&GUIEvents::PlayDrift));
        ModeCard shoot = modeCard(w, modes, SHOOTING_BUTTON, {COLUMN, ROW_BOTTOM}, SHOOT,
                                  "SHOOTING", "", true, call(&GUIEvents::PlayShooting));
        // The card is made with an empty line because the shooting best is shown there.
        menu.shootingBest = shoot.line;
        // The cards go in by rows, left to right, with the first card first in the key order.
        for (const ModeCard& m : {rally, knockOut, chase, smash, drift, shoot}) keys.add(*m.button);
        events.policeCrashButton = chase.rect;
        events.smashNCrashButton = smash.rect;
        events.shootingButton = shoot.rect;
        events.driftButton = drift.rect;
        // Called after the cards have been added, and before the bar's buttons, so the name field
        // comes between them in the key order.
        events.playerNameField = &nameField(w, c, keys);

        TexturePtr pill = textureOf(art::menuPill());
        // Captures by reference, which is fine because it is used only while the scene is being
        // built. The handler it stores comes from call and owns copies of what it needs.
        auto bar = [&](const char* name, float x, Color tint, const char* caption,
                       void (GUIEvents::*handler)()) {
            keys.add(menuButton(w, c, name, at({0.5f, 0.5f}, {x, BAR_Y}, BAR_BUTTON_SIZE), tint,
                                pill, caption, 23, call(handler)));
        };
        // The bar has four places 230 apart, at -345, -115, 115 and 345. Buttons of 220 leave a
        // gap of 10, and the flag button takes the third place.
        bar(HELP_MENU_BUTTON, -345, BAR, "HOW TO PLAY", &GUIEvents::GoToHelp);
        bar(LEADERBOARD_BUTTON, -115, BAR, "LEADERBOARD", &GUIEvents::LaunchLeaderboards);
        keys.add(buildFlagButton(w, c, at({0.5f, 0.5f}, {115, BAR_Y}, {96, 62})));
        bar(QUIT_BUTTON, 345, QUIT, "QUIT", &GUIEvents::QuitGame);
        // In the top corner, clear of the title and the name field.
        keys.add(menuButton(w, c, SETTINGS_BUTTON, at({1, 1}, {-24, -24}, {190, 56}), BAR, pill,
                            "SETTINGS", 23, call(&GUIEvents::GoToSettings)));
        // The back key on the main menu does the same as the QUIT button.
        keys.back = call(&GUIEvents::QuitGame);

        // The unlock picture takes the keys and the pointer while it is up.
        GameObject& close = uiObject(w, &c, "UnlockAlertClose", filling()).gameObject();
        // The shade catches the pointer over the whole canvas, so the menu's buttons cannot be
        // pressed through it.
        uiImage(w, close, "Shade", filling(), {0, 0, 0, 0.6f}).raycastTarget = true;
        Button& ok = menuButton(w, close, UNLOCK_CLOSE_BUTTON,
                                at({0.5f, 0.5f}, {0, -250}, {260, 66}), SHOOT, pill, "LET'S GO!",
                                28, call(&GUIEvents::DisableUnlockAlert));
        // A key panel of its own, with only the one button. The back key here closes the picture
        // instead of quitting the game.
        close.addComponent<PanelKeys>().add(ok).back = call(&GUIEvents::DisableUnlockAlert);
        events.unlockPictureClose = close;

        // Created after the closing layer and outside it, so the picture and the layer are
        // separate objects that can be moved or shown apart.
        RectTransform& picture =
            uiObject(w, &c, "UnlockPicture", at({0.5f, 0.5f}, {0, 0}, {640, 400}));
        auto& image = picture.gameObject().addComponent<RawImage>();
        image.setTexture(textureOf(art::unlockPicture()));
        // The bubble is a child of the picture, so it is on view only while the picture is active
        // too. Its pivot is at the middle of its top edge, so scaling it grows it downwards from
        // there.
        UiImage& bubble = uiImage(w, picture.gameObject(), "LevelLockAlert",
                                  at({0.5f, 0.5f}, {0, 0}, {400, 124}, {0.5f, 1}), hud::WHITE,
                                  textureOf(art::speechBubble()));
        uiText(w, bubble.gameObject(), "Text", at({0.5f, 1}, {0, -10}, {380, 84}, {0.5f, 1}), "",
               21, hud::WHITE);
        events.levelLockAlert = bubble.rectTransform();

        events.loading = loadingOverlay(w, c);
        // Placed after the fields are set, and given the scripts themselves, from which the report
        // reads the widgets.
        addMainMenuReport(w, menu, events);
    });
}

}  // namespace bendway::scenes
