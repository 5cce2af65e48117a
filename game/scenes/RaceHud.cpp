#include "game/scenes/RaceHud.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Gradient.h"
#include "game/content/art/Icons.h"
#include "game/hud/CountDown.h"
#include "game/race/GamePlay.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/CrashPanel.h"
#include "game/scenes/HelpPanel.h"
#include "game/scenes/RaceButtons.h"
#include "game/scenes/RankBoard.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/TrackItems.h"
#include "game/state/RaceCodes.h"

namespace bendway::scenes {

using namespace engine;

namespace {

const Color WHITE{1, 1, 1, 1};
const Color YELLOW{1, 0.86f, 0.2f, 1};
const Color PANEL{0.04f, 0.06f, 0.1f, 0.55f};

UiPlace stretched() {
    UiPlace p;
    p.anchorMin = {0, 0};
    p.anchorMax = {1, 1};
    p.size = {0, 0};
    return p;
}

void addGradient(GameObject& g, Color32 top, Color32 bottom) {
    auto& gr = g.addComponent<engine::Gradient>();
    gr.setTopColor(top);
    gr.setBottomColor(bottom);
}

// A labelled bar whose image fills from the left.
UiImage& fillBar(World& w, GameObject& parent, const char* name, Vec2 position, Color color,
                 const Image& icon, Color iconTint) {
    UiImage& back = uiImage(w, parent, name, at({0, 0}, position, {200, 22}), PANEL);
    uiImage(w, back.gameObject(), "Icon", at({0, 0.5f}, {-30, 0}, {30, 30}, {0, 0.5f}), iconTint,
            textureOf(icon));
    UiPlace inner = stretched();
    inner.size = {-6, -6};
    UiImage& fill = uiImage(w, back.gameObject(), "Fill", inner, color);
    fill.setFillMethod(FillMethod::Horizontal);
    return fill;
}

void buildRacePanel(World& w, GamePlay& race, GameObject& hud, int gameType, int laps) {
    // Top right: place, lap and clock.
    UiImage& panel = uiImage(w, hud, "RacePanel", at({1, 1}, {-14, -14}, {250, 150}), PANEL);
    GameObject& p = panel.gameObject();
    uiText(w, p, "Position", at({0, 1}, {12, -4}, {90, 80}), "1", 64, YELLOW,
           TextAnchor::MiddleRight);
    uiText(w, p, "Suffix", at({0, 1}, {104, -12}, {40, 30}), "st", 24, YELLOW,
           TextAnchor::UpperLeft);
    std::string racers = "/";
    racers += std::to_string(race.totalOpponents + 1);  // g++ 12 warns wrongly of "/" + string
    uiText(w, p, "Racers", at({0, 1}, {104, -44}, {80, 34}), racers, 26, WHITE,
           TextAnchor::MiddleLeft);
    uiText(w, p, "PositionWord", at({1, 1}, {-10, -10}, {110, 24}), "position", 16, WHITE,
           TextAnchor::MiddleRight);
    uiText(w, p, "Lap", at({0, 0}, {12, 40}, {226, 30}), "LAP: 1/" + std::to_string(laps), 24,
           WHITE, TextAnchor::MiddleLeft);
    uiText(w, p, "Time", at({0, 0}, {12, 8}, {226, 30}), "00.00.00", 24, WHITE,
           TextAnchor::MiddleLeft);

    // Last-place warning of the knock-out race; its images start switched off.
    UiImage& alertBg = uiImage(w, hud, "PositionAlertBg", at({1, 1}, {-14, -170}, {250, 40}),
                               {0.85f, 0.1f, 0.1f, 0.6f});
    alertBg.setEnabled(false);
    race.positionAlertBg = alertBg;
    UiImage& alert = uiImage(w, alertBg.gameObject(), "PositionAlert",
                             at({0, 0.5f}, {8, 0}, {30, 30}), WHITE, textureOf(art::lockIcon()));
    alert.setEnabled(false);
    race.positionAlert = alert;

    // Bottom left: fuel, health, nitro.
    fillBar(w, hud, "FuelBar", {54, 82}, {1, 0.7f, 0.1f, 1}, art::fuelIcon(), WHITE);
    fillBar(w, hud, "HealthBar", {54, 50}, {0.9f, 0.15f, 0.15f, 1}, art::roundButton(),
            {1, 0.3f, 0.3f, 1});
    uiImage(w, hud, "NitroIcon", at({0, 0}, {20, 110}, {40, 40}), WHITE,
            textureOf(art::nitroIcon()));
    uiText(w, hud, "NitroCount", at({0, 0}, {66, 112}, {60, 36}), "0", 30, WHITE,
           TextAnchor::MiddleLeft);
    uiText(w, hud, "SavedFuel", at({0, 0}, {56, 14}, {200, 24}), "saved fuel", 16, WHITE,
           TextAnchor::MiddleLeft);

    // Bottom right: speed and distance.
    UiImage& speed = uiImage(w, hud, "SpeedPanel", at({1, 0}, {-14, 14}, {200, 96}), PANEL);
    uiText(w, speed.gameObject(), "Speed", at({0, 1}, {10, -4}, {120, 60}), "0", 52, WHITE,
           TextAnchor::MiddleRight);
    uiText(w, speed.gameObject(), "SpeedUnit", at({1, 1}, {-8, -26}, {64, 24}), "km/h", 20, YELLOW,
           TextAnchor::MiddleLeft);
    uiText(w, speed.gameObject(), "Distance", at({0, 0}, {10, 4}, {180, 28}), "0000 Units", 20,
           WHITE, TextAnchor::MiddleCenter);

    // The lap progress strip beside the map; its lines run 600 units tall.
    UiImage& strip = uiImage(w, hud, "RankLineParent", at({0, 1}, {222, -16}, {6, 600}, {0.5f, 1}),
                             {1, 1, 1, 0.35f});
    strip.gameObject().transform().setLocalScale({0.31f, 0.31f, 1});
    race.rankLineParent = strip;
    (void)gameType;
}

void buildMessages(World& w, GamePlay& race, GameObject& hud, GameObject& signal) {
    Text& pop =
        uiText(w, hud, "PopUpLabel", at({0.5f, 1}, {0, -90}, {700, 60}), "Level 1", 46, YELLOW);
    race.popUpLabel = pop;
    Text& position = uiText(w, hud, "PositionPopUpLabel", at({0.5f, 0.5f}, {0, 150}, {300, 120}),
                            "1", 96, WHITE);
    addGradient(position.gameObject(), {255, 240, 120, 255}, {255, 150, 20, 255});
    race.positionPopUpLabel = position;
    Text& lap =
        uiText(w, hud, "LapPopUpLabel", at({0.5f, 0.5f}, {0, 60}, {700, 80}), "", 56, WHITE);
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

void buildModeWidgets(World& w, GamePlay& race, GameObject& hud, int gameType) {
    // Police chase: targets left.
    UiImage& targets = uiImage(w, hud, "TargetIndicator", at({0.5f, 1}, {0, -20}, {300, 24}),
                               {0.2f, 0.3f, 0.6f, 0.5f});
    targets.setFillMethod(FillMethod::Horizontal);
    UiPlace inner = stretched();
    inner.size = {-6, -6};
    uiImage(w, targets.gameObject(), "Remaining", inner, {0.3f, 0.6f, 1, 1})
        .setFillMethod(FillMethod::Horizontal);
    race.targetIndicator = targets;

    // Shooting: gun, power and series bars, praise and gun messages.
    GameObject& shooting =
        uiObject(w, &hud, "ShootingPanel", at({0.5f, 0}, {0, 14}, {360, 90})).gameObject();
    race.currentWeapon = uiImage(w, shooting, "CurrentWeapon", at({0, 0.5f}, {0, 0}, {70, 70}),
                                 WHITE, textureOf(art::nitroIcon()));
    UiImage& power = uiImage(w, shooting, "WeaponBar", at({0, 0.5f}, {80, 14}, {270, 18}), YELLOW);
    power.setFillMethod(FillMethod::Horizontal);
    race.weaponBar = power;
    UiImage& series = uiImage(w, shooting, "MultiplierBar", at({0, 0.5f}, {80, -14}, {270, 12}),
                              {0.3f, 1, 0.4f, 1});
    series.setFillMethod(FillMethod::Horizontal);
    series.setFillAmount(0);
    race.multiplierBar = series;
    // Only the shooting mode has a gun.
    shooting.setActive(gameType == GameType::SHOOTING);
    for (int i = 0; i < 10; ++i) race.weapons.push_back({textureOf(art::nitroIcon())});
    race.weaponPopUpLabel = uiText(w, hud, "WeaponPopUpLabel",
                                   at({0.5f, 0.5f}, {0, 180}, {600, 70}), "Awesome", 52, YELLOW);
    race.weaponNotifyLabel =
        uiText(w, hud, "WeaponNotifyLabel", at({0.5f, 0}, {0, 120}, {600, 40}), "", 28, WHITE);

    UiImage& white = uiImage(w, hud, "WhiteAlertBg", stretched(), {1, 1, 1, 0.6f});
    race.whiteAlertBg = white;
}

GameObject& buildGameOver(World& w) {
    GameObject& c = canvas(w, "GameOverCanvas", 40);
    uiImage(w, c, "Shade", stretched(), {0, 0, 0, 0.45f});
    UiImage& panel =
        uiImage(w, c, "Panel", at({0.5f, 0.5f}, {0, 0}, {560, 300}), {0.06f, 0.09f, 0.16f, 0.92f});
    uiText(w, panel.gameObject(), "Title", at({0.5f, 1}, {0, -40}, {520, 70}), "RACE OVER", 56,
           YELLOW);
    uiImage(w, panel.gameObject(), "Badge", at({0.5f, 0.5f}, {0, -30}, {110, 110}), WHITE,
            textureOf(art::rankBadge(1)));
    return c;
}

}  // namespace

void buildRaceHud(World& w, GamePlay& race, GameObject& signal, int gameType, int laps) {
    GameObject& hud = canvas(w, "GamePlayCanvas", 10);
    buildRacePanel(w, race, hud, gameType, laps);
    buildModeWidgets(w, race, hud, gameType);
    buildMessages(w, race, hud, signal);
    buildRankBoard(w, hud);
    race.gamePlayCanvases = {hud};
    buildHelpPanel(w, race, hud, gameType);
    race.gameOverCanvas = buildGameOver(w);
    buildCrashPanel(w);
    buildRaceButtons(w, race, gameType);
    race.koLabelTemplate = koLabelTemplate();
    race.rankLine = rankLineTemplate();
    race.rankDot = rankDotTemplate();
}

}  // namespace bendway::scenes
