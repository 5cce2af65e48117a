#include "game/scenes/RaceHud.h"

#include "engine/core/World.h"
#include "engine/ui/Gradient.h"
#include "game/content/art/Icons.h"
#include "game/hud/FuelBar.h"
#include "game/hud/HealthBar.h"
#include "game/hud/QelBarUpdater.h"
#include "game/hud/QelTextUpdater.h"
#include "game/hud/TargetColorName.h"
#include "game/race/GamePlay.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/HudStyle.h"
#include "game/scenes/SceneKit.h"
#include "game/state/RaceCodes.h"

namespace bendway::scenes {

using namespace engine;

namespace {

using namespace hud;
constexpr float PANEL_WIDTH = 250;
// The timed and shooting modes' panel: two rows.
constexpr float SHORT_PANEL = 80;
constexpr float LOWER_ROW = 8, UPPER_ROW = 42, ROW_HEIGHT = 30;

// A label kept live by its display.
Text& display(World& w, GameObject& parent, const char* name, const UiPlace& place, int number,
              std::string sceneText, int fontSize, Color color,
              TextAnchor alignment = TextAnchor::MiddleLeft) {
    Text& t = uiText(w, parent, name, place, std::move(sceneText), fontSize, color, alignment);
    t.gameObject().addComponent<QelTextUpdater>().number = number;
    return t;
}

// A small word in the panel's top right corner.
void caption(World& w, GameObject& panel, const char* name, int number) {
    display(w, panel, name, at({1, 1}, {-10, -10}, {130, 24}), number, "", 16, WHITE,
            TextAnchor::MiddleRight);
}

UiPlace row(float y, float width = PANEL_WIDTH - 24) {
    return at({0, 0}, {12, y}, {width, ROW_HEIGHT});
}

GameObject& panel(World& w, GameObject& hud, float height) {
    return uiImage(w, hud, "RacePanel", at({1, 1}, {-14, -14}, {PANEL_WIDTH, height}), PANEL)
        .gameObject();
}

// Lap races: place out of racers, lap and clock; under them the knock-out
// race's last-place warning, whose images start switched off.
void lapRacePanel(World& w, GamePlay& race, GameObject& hud) {
    GameObject& p = panel(w, hud, 150);
    // The number ends where its suffix begins, whatever its width.
    display(w, p, "Position", at({0, 1}, {12, -4}, {90, 80}), 2, "", 64, YELLOW,
            TextAnchor::MiddleRight);
    display(w, p, "Suffix", at({0, 1}, {103, -12}, {40, 30}), 4, "", 24, YELLOW,
            TextAnchor::UpperLeft);
    display(w, p, "Racers", at({0, 1}, {104, -44}, {80, 34}), 8, "", 26, WHITE);
    caption(w, p, "PositionWord", 9);
    display(w, p, "Lap", row(40), 3, "", 24, WHITE);
    display(w, p, "Time", row(LOWER_ROW), 6, "", 24, WHITE);

    UiImage& alertBg = uiImage(w, hud, "PositionAlertBg", at({1, 1}, {-14, -168}, {250, 26}),
                               {0.85f, 0.1f, 0.1f, 0.6f});
    alertBg.setEnabled(false);
    race.positionAlertBg = alertBg;
    UiImage& alert = uiImage(w, alertBg.gameObject(), "PositionAlert",
                             at({0, 0.5f}, {8, 0}, {22, 22}), WHITE, textureOf(art::lockIcon()));
    alert.setEnabled(false);
    race.positionAlert = alert;
}

// Police chase: the clock, then the targets still to take down. The clock
// is laid a row low: its display lifts it into the lap row this mode lacks.
void chasePanel(World& w, GamePlay& race, GameObject& hud) {
    GameObject& p = panel(w, hud, SHORT_PANEL);
    display(w, p, "Time", row(UPPER_ROW - 40), 6, "", 24, WHITE);
    display(w, p, "TakedownsWord", at({0, 0}, {12, LOWER_ROW}, {100, ROW_HEIGHT}), 9, "", 16,
            WHITE);
    UiImage& targets = uiImage(w, p, "TargetIndicator", at({1, 0}, {-12, 14}, {110, 18}),
                               {0.2f, 0.3f, 0.6f, 0.5f});
    targets.setFillMethod(FillMethod::Horizontal);
    UiPlace inner = at({0.5f, 0.5f}, {0, 0}, {104, 12});
    uiImage(w, targets.gameObject(), "Remaining", inner, {0.3f, 0.6f, 1, 1})
        .setFillMethod(FillMethod::Horizontal);
    race.targetIndicator = targets;
}

// Smash and crash: cars smashed of the target, in the target colour and
// named beside the count, and the clock.
void smashPanel(World& w, GameObject& hud) {
    GameObject& p = panel(w, hud, SHORT_PANEL);
    Text& count = display(w, p, "Smashed", row(UPPER_ROW, 110), 3, "", 28, WHITE);
    uiText(w, p, "TargetColor", at({1, 0}, {-10, LOWER_ROW}, {110, ROW_HEIGHT}), "", 22,
           WHITE, TextAnchor::MiddleRight)
        .gameObject()
        .addComponent<TargetColorName>();
    auto& gradient = count.gameObject().addComponent<Gradient>();
    gradient.setTopColor({255, 255, 255, 255});
    gradient.setBottomColor({200, 210, 230, 255});
    caption(w, p, "SmashesWord", 9);
    display(w, p, "Time", row(LOWER_ROW), 6, "", 24, WHITE);
}

// Shooting: the score with its rises, and the best score.
void shootingPanel(World& w, GameObject& hud) {
    GameObject& p = panel(w, hud, SHORT_PANEL);
    display(w, p, "ShootingScore", row(UPPER_ROW - 4, 160), 11, "0", 32, YELLOW);
    uiText(w, p, "ScoreWord", at({1, 1}, {-10, -10}, {80, 24}), "score", 16, WHITE,
           TextAnchor::MiddleRight);
    uiText(w, p, "BestWord", at({0, 0}, {12, LOWER_ROW}, {60, ROW_HEIGHT}), "best", 16, WHITE,
           TextAnchor::MiddleLeft);
    display(w, p, "ShootingBest", at({0, 0}, {72, LOWER_ROW}, {160, ROW_HEIGHT}), 13, "0", 22,
            WHITE);
}

// A bar on a dark back whose image fills from the left.
UiImage& fillBar(World& w, GameObject& parent, const char* name, float y, Color color,
                 const Image& icon, Color iconTint) {
    UiImage& back = uiImage(w, parent, name, at({0, 0}, {54, y}, {200, 22}), PANEL);
    uiImage(w, back.gameObject(), "Icon", at({0, 0.5f}, {-30, 0}, {30, 30}, {0, 0.5f}), iconTint,
            textureOf(icon));
    UiImage& fill = uiImage(w, back.gameObject(), "Fill", at({0.5f, 0.5f}, {0, 0}, {194, 16}),
                            color);
    fill.setFillMethod(FillMethod::Horizontal);
    return fill;
}

// Bottom left: nitro charges, fuel and health.
void driveBars(World& w, GameObject& hud) {
    UiImage& fuel = fillBar(w, hud, "FuelBar", 82, {1, 0.7f, 0.1f, 1}, art::fuelIcon(), WHITE);
    fuel.gameObject().addComponent<FuelBar>();
    fuel.transform().parent()->gameObject().addComponent<QelBarUpdater>();
    fillBar(w, hud, "HealthBar", 50, {0.9f, 0.15f, 0.15f, 1}, art::roundButton(),
            {1, 0.3f, 0.3f, 1})
        .gameObject()
        .addComponent<HealthBar>();
    uiImage(w, hud, "NitroIcon", at({0, 0}, {20, 110}, {40, 40}), WHITE,
            textureOf(art::nitroIcon()));
    display(w, hud, "NitroCount", at({0, 0}, {66, 112}, {60, 36}), 7, "0", 30, WHITE);
}

// Bottom right: speed and distance.
void speedPanel(World& w, GameObject& hud) {
    GameObject& p = uiImage(w, hud, "SpeedPanel", at({1, 0}, {-14, 14}, {200, 96}), PANEL)
                        .gameObject();
    display(w, p, "Speed", at({0, 1}, {10, -4}, {120, 60}), 5, "0", 52, WHITE,
            TextAnchor::MiddleRight);
    uiText(w, p, "SpeedUnit", at({1, 1}, {-8, -26}, {64, 24}), "km/h", 20, YELLOW,
           TextAnchor::MiddleLeft);
    display(w, p, "Distance", at({0, 0}, {10, 4}, {180, 28}), 1, "", 20, WHITE,
            TextAnchor::MiddleCenter);
}

// The lap strip beside the track map, as tall as the map: the player's
// line climbs its 600 units once a lap. Only the lap races have laps.
void lapStrip(World& w, GamePlay& race, GameObject& hud, int gameType) {
    constexpr float MAP_HEIGHT = 190, STRIP_UNITS = 600;
    UiPlace place = at({0, 1}, {214, -14}, {30, STRIP_UNITS}, {0.5f, 1});
    UiImage& strip = uiImage(w, hud, "RankLineParent", place, PANEL);
    const float s = MAP_HEIGHT / STRIP_UNITS;
    strip.gameObject().transform().setLocalScale({s, s, 1});
    strip.gameObject().setActive(isLapRace(gameType));
    race.rankLineParent = strip;
}

}  // namespace

void buildRacePanel(World& w, GamePlay& race, GameObject& hud, int gameType) {
    if (gameType == GameType::POLICE_CHASE)
        chasePanel(w, race, hud);
    else if (gameType == GameType::SMASH_AND_CRASH)
        smashPanel(w, hud);
    else if (gameType == GameType::SHOOTING)
        shootingPanel(w, hud);
    else
        lapRacePanel(w, race, hud);
    lapStrip(w, race, hud, gameType);
    driveBars(w, hud);
    speedPanel(w, hud);
}

}  // namespace bendway::scenes
