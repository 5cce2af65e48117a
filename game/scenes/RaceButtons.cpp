#include "game/scenes/RaceButtons.h"

#include <functional>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "game/content/art/ControlIcons.h"
#include "game/content/art/MenuArt.h"
#include "game/controls/RaceControls.h"
#include "game/hud/ButtonResponderPause.h"
#include "game/hud/ButtonResponderResume.h"
#include "game/hud/ButtonResponder_Controls.h"
#include "game/hud/KeyboardDriving.h"
#include "game/hud/RaceActions.h"
#include "game/menus/PanelKeys.h"
#include "game/race/GamePlay.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/ButtonsReport.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/SettingsScene.h"
#include "game/scenes/SceneKit.h"
#include "game/state/RaceCodes.h"

namespace bendway::scenes {

using namespace engine;
using art::ButtonFace;

namespace {

const Color WHITE{1, 1, 1, 1};
const Vec2 CENTRE{0.5f, 0.5f};
// Above the race interface, under the help, crash and end-of-race canvases.
constexpr int SORT_ORDER = 20;
// The settings over the paused race, over every race canvas.
constexpr int SETTINGS_SORT_ORDER = 45;

// A button's picture, centred on its pivot as touch buttons need.
RawImage& face(World& w, GameObject& parent, const char* name, Vec2 anchor, Vec2 position,
               float size, ButtonFace f) {
    GameObject& g = uiObject(w, &parent, name, at(anchor, position, {size, size}, CENTRE))
                        .gameObject();
    auto& image = g.addComponent<RawImage>();
    image.setTexture(textureOf(art::buttonFace(f, false)));
    image.raycastTarget = false;
    return image;
}

template <class B>
B& touchButton(World& w, GameObject& parent, const char* name, Vec2 anchor, Vec2 position,
               float size, ButtonFace f) {
    auto& b = face(w, parent, name, anchor, position, size, f).gameObject().addComponent<B>();
    b.heldTexture = textureOf(art::buttonFace(f, true));
    return b;
}

void caption(World& w, GameObject& button, const char* text) {
    uiText(w, button, "Caption", at({0.5f, 0}, {0, -14}, {200, 34}, {0.5f, 1}), text, 26, WHITE);
}

void buildDrivingButtons(World& w, GameObject& canvas, KeyboardDriving& keys, int gameType) {
    GameObject& driving = uiObject(w, &canvas, DRIVING_BUTTONS, filling()).gameObject();
    auto control = [&](const char* name, Vec2 anchor, Vec2 position, float size, ButtonFace f,
                       int number) -> ButtonResponder_Controls& {
        auto& b =
            touchButton<ButtonResponder_Controls>(w, driving, name, anchor, position, size, f);
        b.buttonNumber = number;
        return b;
    };
    using C = ButtonResponder_Controls;
    // Right thumb: throttle in the corner over the speed panel, nitro and the
    // gun beside it. Left thumb: the steering arrows over the bars, and paint.
    control(THROTTLE_BUTTON, {1, 0}, {-95, 197}, 150, ButtonFace::Throttle, C::THROTTLE);
    keys.nitroButton =
        control(NITRO_BUTTON, {1, 0.5f}, {-285, -300}, 110, ButtonFace::Nitro, C::NITRO);
    if (gameType == GameType::SHOOTING)
        control(FIRE_BUTTON, {1, 0}, {-255, 215}, 130, ButtonFace::Fire, C::FIRE);
    control(STEER_LEFT_BUTTON, {0, 0}, {80, 220}, 120, ButtonFace::SteerLeft, C::STEER_LEFT);
    control(STEER_RIGHT_BUTTON, {0, 0}, {210, 220}, 120, ButtonFace::SteerRight, C::STEER_RIGHT);
    control(PAINT_BUTTON, {0, 0}, {325, 195}, 70, ButtonFace::Paint, C::PAINT);
    // On the desktop the keyboard and pad drive; the buttons are a phone's.
    driving.setActive(isPhone(w.platform()));
}

// Hidden; the pause panel's SETTINGS shows it, and closing it uncovers the
// panel again with the race still paused.
GameObject& settingsOverlay(World& w) {
    GameObject& c = canvas(w, "SettingsCanvas", SETTINGS_SORT_ORDER);
    Ref<GameObject> overlay = &c;
    buildSettingsPanel(w, &c, [overlay] {
        if (overlay) overlay->setActive(false);
    });
    c.setActive(false);
    return c;
}

GameObject& buildPausePanel(World& w, GameObject& canvas, AudioListener* ears) {
    // The backdrop takes the pointer so nothing under the panel is pressed.
    UiImage& shade = uiImage(w, canvas, PAUSE_PANEL, filling(), {0.02f, 0.03f, 0.06f, 0.62f});
    shade.raycastTarget = true;
    GameObject& bg = shade.gameObject();
    GameObject& box =
        uiImage(w, bg, "Box", at(CENTRE, {0, 0}, {640, 420}), {0.06f, 0.09f, 0.16f, 0.94f})
            .gameObject();
    uiText(w, box, "Title", at({0.5f, 1}, {0, -48}, {600, 70}), "PAUSED", 60,
           {1, 0.86f, 0.2f, 1});

    auto& resume = touchButton<ButtonResponderResume>(w, box, PAUSE_RESUME_BUTTON, CENTRE,
                                                      {-200, -20}, 130, ButtonFace::Resume);
    resume.blackBg = bg;
    resume.audioListener = ears;
    caption(w, resume.gameObject(), "RESUME");
    Button& restart = panelButton(w, box, PAUSE_RESTART_BUTTON, 0, ButtonFace::Restart, "RESTART",
                                  [&w] { restartRace(w); });
    Button& levels = panelButton(w, box, PAUSE_LEVEL_MAP_BUTTON, 200, ButtonFace::LevelMap,
                                 "LEVELS", [&w] { openLevelMap(w); });

    Ref<GameObject> settings = &settingsOverlay(w);
    Button& openSettings =
        menuButton(w, box, PAUSE_SETTINGS_BUTTON, at(CENTRE, {0, -172}, {220, 50}),
                   {0.16f, 0.26f, 0.5f, 1}, textureOf(art::menuPill()), "SETTINGS", 23,
                   [settings] {
                       if (settings) settings->setActive(true);
                   });

    auto& keys =
        bg.addComponent<PanelKeys>().add(resume).add(restart).add(levels).add(openSettings);
    keys.backAction = controls::PAUSE;
    keys.back = [r = Ref<ButtonResponderResume>(resume)] {
        if (r) r->click();
    };
    return bg;
}

}  // namespace

Button& panelButton(World& w, GameObject& box, const char* name, float x, ButtonFace f,
                    const char* text, std::function<void()> onClick) {
    RawImage& image = face(w, box, name, CENTRE, {x, -20}, 130, f);
    image.raycastTarget = true;
    auto& b = image.gameObject().addComponent<Button>();
    b.onClick = std::move(onClick);
    caption(w, image.gameObject(), text);
    return b;
}

GameObject& buildRaceButtons(World& w, GamePlay& race, int gameType) {
    // The player's stored keys and pad buttons, for the race loop and the keyboard driving.
    controls::apply(w);
    GameObject& c = canvas(w, BUTTONS_CANVAS, SORT_ORDER);
    race.gamePlayCanvases.push_back(c);
    AudioListener* ears = race.getComponent<AudioListener>();
    auto& keys = w.createObject("KeyboardDriving").addComponent<KeyboardDriving>();

    buildDrivingButtons(w, c, keys, gameType);
    auto& pause = touchButton<ButtonResponderPause>(w, c, PAUSE_BUTTON, {1, 1}, {-320, -102}, 76,
                                                    ButtonFace::Pause);
    pause.audioListener = ears;
    keys.pauseButton = pause;
    // Last, so the panel draws over every button.
    pause.blackBg = buildPausePanel(w, c, ears);

    addButtonsReport(w);
    return c;
}

}  // namespace bendway::scenes
