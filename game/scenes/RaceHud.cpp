#include "game/scenes/RaceHud.h"

#include <cmath>

#include "engine/content/TexturePainter.h"
#include "engine/core/World.h"
#include "engine/ui/Gradient.h"
#include "game/content/art/Guns.h"
#include "game/content/art/Icons.h"
#include "game/hud/BlinkText.h"
#include "game/hud/CountDown.h"
#include "game/hud/QelTextUpdater.h"
#include "game/hud/RotateCircle.h"
#include "game/hud/UIFlash.h"
#include "game/race/GamePlay.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/CrashPanel.h"
#include "game/scenes/HelpPanel.h"
#include "game/scenes/HudStyle.h"
#include "game/scenes/RaceButtons.h"
#include "game/scenes/RaceCompletePanel.h"
#include "game/scenes/RankBoard.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/TrackItems.h"
#include "game/state/RaceCodes.h"

namespace bendway::scenes {

using namespace engine;

namespace {

using namespace hud;

void addGradient(GameObject& g, Color32 top, Color32 bottom) {
    auto& gr = g.addComponent<engine::Gradient>();
    gr.setTopColor(top);
    gr.setBottomColor(bottom);
}

// The centre column from the top: the level and warning line, the lap and
// mode messages, then the countdown; the rank pop-up flashes under the
// place it changes, in the right column.
void buildMessages(World& w, GamePlay& race, GameObject& hud, GameObject& signal) {
    Text& pop =
        uiText(w, hud, "PopUpLabel", at({0.5f, 1}, {0, -80}, {600, 56}), "Level 1", 46, YELLOW);
    // It carries the warnings (time running out, fuel low); the level
    // stands still for its first second.
    pop.gameObject().addComponent<BlinkText>().nextFrame = 1;
    race.popUpLabel = pop;
    // The new place with its suffix, as the panel above writes it.
    Text& position = uiText(w, hud, "PositionPopUpLabel", at({1, 1}, {-70, -196}, {194, 110}),
                            "", 96, WHITE, TextAnchor::MiddleRight);
    addGradient(position.gameObject(), {255, 240, 120, 255}, {255, 150, 20, 255});
    race.positionPopUpLabel = position;
    Text& suffix = uiText(w, position.gameObject(), "Suffix",
                          at({1, 0.5f}, {2, 18}, {56, 44}, {0, 0.5f}), "", 40, WHITE,
                          TextAnchor::MiddleLeft);
    addGradient(suffix.gameObject(), {255, 240, 120, 255}, {255, 150, 20, 255});
    suffix.gameObject().addComponent<QelTextUpdater>().number = 4;
    Text& lap =
        uiText(w, hud, "LapPopUpLabel", at({0.5f, 1}, {0, -118}, {600, 110}, {0.5f, 1}), "", 56,
               WHITE);
    addGradient(lap.gameObject(), {255, 255, 255, 255}, {120, 200, 255, 255});
    lap.gameObject().setActive(false);
    race.lapPopUpLabel = lap;

    Text& count =
        uiText(w, hud, "CountDownLabel", at({0.5f, 0.5f}, {0, 40}, {400, 220}), "", 170, WHITE);
    addGradient(count.gameObject(), {192, 0, 0, 255}, {64, 0, 0, 255});
    auto& countDown = count.gameObject().addComponent<CountDown>();
    countDown.maxValue = 3;
    countDown.signal = signal;
}

// A dashed ring, for a spinner round an icon.
Image spinnerRing() {
    Image img(64, 64);
    TexturePainter p(img);
    constexpr int DASHES = 12;
    for (int i = 0; i < DASHES; ++i) {
        float a = float(i) * 6.2831853f / DASHES, b = a + 0.3f;
        p.line(32 + 29 * std::cos(a), 32 + 29 * std::sin(a), 32 + 29 * std::cos(b),
               32 + 29 * std::sin(b), 4, {1, 1, 1, 1});
    }
    return img;
}

void buildModeWidgets(World& w, GamePlay& race, GameObject& hud, int gameType) {
    // Shooting: the gun in its spinning ring, the power and series bars
    // with the power's number, and the praise and gun messages.
    GameObject& shooting =
        uiImage(w, hud, "ShootingPanel", at({0.5f, 0}, {0, 14}, {420, 90}), PANEL).gameObject();
    // It spins about its centre, round the gun.
    uiImage(w, shooting, "GunRing", at({0, 0.5f}, {45, 0}, {84, 84}, {0.5f, 0.5f}), YELLOW,
            namedTexture("spinnerRing", spinnerRing))
        .gameObject()
        .addComponent<RotateCircle>();
    race.currentWeapon = uiImage(w, shooting, "CurrentWeapon", at({0, 0.5f}, {10, 0}, {70, 70}),
                                 WHITE, textureOf(art::gunIcon(0)));
    UiImage& power = uiImage(w, shooting, "WeaponBar", at({0, 0.5f}, {96, 14}, {240, 18}), YELLOW);
    power.setFillMethod(FillMethod::Horizontal);
    race.weaponBar = power;
    UiImage& series = uiImage(w, shooting, "MultiplierBar", at({0, 0.5f}, {96, -14}, {240, 12}),
                              {0.3f, 1, 0.4f, 1});
    series.setFillMethod(FillMethod::Horizontal);
    series.setFillAmount(0);
    race.multiplierBar = series;
    uiText(w, shooting, "Power", at({1, 0.5f}, {-10, 0}, {64, 40}), "x 1", 28, YELLOW,
           TextAnchor::MiddleRight)
        .gameObject()
        .addComponent<QelTextUpdater>()
        .number = 12;
    // Only the shooting mode has a gun.
    shooting.setActive(gameType == GameType::SHOOTING);
    for (int i = 0; i < art::GUN_COUNT; ++i)
        race.weapons.push_back({textureOf(art::gunIcon(i))});
    race.weaponPopUpLabel = uiText(w, hud, "WeaponPopUpLabel",
                                   at({0.5f, 0.5f}, {0, 120}, {600, 70}), "Awesome", 52, YELLOW);
    race.weaponNotifyLabel =
        uiText(w, hud, "WeaponNotifyLabel", at({0.5f, 0}, {0, 120}, {600, 60}), "", 28, WHITE);

    // Flashes each time a police target is introduced, then clears.
    UiImage& white = uiImage(w, hud, "WhiteAlertBg", filling(), {1, 1, 1, 0.6f});
    white.gameObject().addComponent<UIFlash>().duration = 2;
    race.whiteAlertBg = white;
}

}  // namespace

void buildRaceHud(World& w, GamePlay& race, GameObject& signal, int gameType) {
    GameObject& hud = canvas(w, "GamePlayCanvas", 10);
    buildRacePanel(w, race, hud, gameType);
    buildModeWidgets(w, race, hud, gameType);
    buildMessages(w, race, hud, signal);
    buildRankBoard(w, hud);
    race.gamePlayCanvases = {hud};
    buildHelpPanel(w, race, hud, gameType);
    race.gameOverCanvas = buildGameOverCanvas(w);
    buildCrashPanel(w);
    buildRaceButtons(w, race, gameType);
    race.koLabelTemplate = koLabelTemplate();
    race.rankLine = rankLineTemplate();
    race.rankDot = rankDotTemplate();
}

}  // namespace bendway::scenes
