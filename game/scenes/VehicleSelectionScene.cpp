/*
 * Builds the garage: a stage with every vehicle on a turntable, and a canvas with labels, stat
 * bars and buttons around it. One VehicleSelection on the canvas receives references to the parts
 * it updates, and the button callbacks lead back to its methods. The stage is filled in before the
 * controls, and the reports are added last. Callbacks hold a Ref to the script and test it, so a
 * press after the script has gone does nothing.
 */
#include "game/scenes/VehicleSelectionScene.h"

#include <cmath>
#include <string>

#include "engine/content/MeshBuilder.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/art/Paints.h"
#include "game/content/art/ReviewArt.h"
#include "game/menus/PanelKeys.h"
#include "game/menus/VehicleSelection.h"
#include "game/race/CameraOrbit.h"
#include "game/scenes/AdsObject.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/ButtonsReport.h"
#include "game/scenes/HudStyle.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SoundBank.h"
#include "game/scenes/VehicleModel.h"
#include "game/scenes/VehicleSelectionReport.h"

namespace bendway::scenes {

using namespace engine;

namespace {

const Color GARAGE_DARK{0.05f, 0.06f, 0.09f, 1};
const Color GREEN{0.2f, 0.75f, 0.3f, 1};
const Color BLUE{0.35f, 0.45f, 0.7f, 1};
const Color ORANGE{0.95f, 0.55f, 0.15f, 1};
const Color PURPLE{0.6f, 0.35f, 0.8f, 1};
constexpr const char* VEHICLE_NAMES[shop::VEHICLE_COUNT] = {
    "SPORT BIKE", "QUAD", "KART", "DIRT BIKE", "TRIKE", "CHOPPER", "SCOOTER", "MUSCLE TRIKE"};
// These captions, the upgrade button names and the garage's stat arrays share one index, cast to
// shop::Stat in buildStats, so their orders must agree.
constexpr const char* STAT_NAMES[3] = {"SPEED", "HANDLING", "BRAKE"};
// The right-hand column of buttons: keys move along it, and left and right
// stay free for changing the vehicle.
constexpr float COLUMN_X = 330;
const Vec3 CAMERA_POSITION{3.0f, 3.2f, -11.5f};
// Degrees downward. From 11.5 units back, the distance along the view is 11.5 / cos 12, about
// 11.76. The view drops 11.5 * tan 12, about 2.44, on the way, so from a height of 3.2 it meets
// the centre's depth about 0.76 above the plate.
constexpr float CAMERA_PITCH = 12;

// Centred at -0.08 with a thickness of 0.16, the plate has its top at height 0, where the vehicles
// stand.
MeshData turntableMesh() {
    return MeshBuilder::cylinder({0, -0.08f, 0}, 2.4f, 0.16f, 48, Axis::Y, true,
                                 Color32{70, 74, 86, 255});
}

void buildStage(World& w, VehicleSelection& garage) {
    GameObject& cam = w.createObject("Camera");
    // Off to the right, so the vehicle stands left of the stats panel.
    cam.transform().setPosition(CAMERA_POSITION);
    cam.transform().setEulerAngles({CAMERA_PITCH, 0, 0});
    auto& camera = cam.addComponent<Camera>();
    camera.backgroundColor = GARAGE_DARK;
    camera.fieldOfView = 40;
    camera.applyBend = false;
    // It turns about the point it looks at level with the turntable's centre.
    cam.addComponent<CameraOrbit>().distance =
        -CAMERA_POSITION.z / std::cos(CAMERA_PITCH * DEG2RAD);

    GameObject& light = w.createObject("Light");
    light.transform().setEulerAngles({45, -35, 0});
    light.addComponent<Light>();

    // The paints have to be loaded before the models, which start with the first of each list.
    // Both sets must end with the police paint, since the last entry is what gets removed, and at
    // least one paint must remain after that.
    for (const Image* img : art::playerPaintSet()) garage.paints.push_back(textureOf(*img));
    for (const Image* img : art::handlePaintSet()) garage.handlePaints.push_back(textureOf(*img));
    // The police paint is the chase's own, not the player's choice.
    garage.paints.pop_back();
    garage.handlePaints.pop_back();

    GameObject& turntable = w.createObject("Turntable");
    turntable.transform().setEulerAngles({0, 150, 0});
    meshChild(w, turntable, "Plate", {0, 0, 0}, namedMesh("turntable", turntableMesh),
              vertexColored());
    garage.turntable = turntable;
    for (int i = 0; i < shop::VEHICLE_COUNT; ++i) {
        // Each vehicle gets its own pair of materials, so one can be repainted without the others.
        // The lists grow in step with the loop, so entry i belongs to model i.
        MaterialPtr paint = textured(garage.paints.front());
        MaterialPtr handle = textured(garage.handlePaints.front());
        garage.paintMaterials.push_back(paint);
        garage.handleMaterials.push_back(handle);
        // All the models stand on the same spot and none is hidden here, so showing a single one
        // is left to the garage script.
        garage.models[size_t(i)] = vehicleModel(w, turntable, i, paint, handle);
    }
}

Button& plate(World& w, GameObject& parent, const char* name, const UiPlace& place, Color tint,
              const char* caption, int fontSize, std::function<void()> onClick) {
    return menuButton(w, parent, name, place, tint, textureOf(art::menuButton()), caption, fontSize,
                      std::move(onClick));
}

// Relies on the caption being the first child of the button and having a Text. If menuButton ever
// puts another child before it, this lookup has to change as well.
Text& captionOf(Button& button) {
    return *button.gameObject().transform().child(0)->gameObject().getComponent<Text>();
}

void buildStats(World& w, GameObject& c, VehicleSelection& garage, PanelKeys& keys) {
    Ref<VehicleSelection> script = &garage;
    for (int s = 0; s < 3; ++s) {
        // Rows are 68 apart, at 190, 122 and 54. The buttons are 56 high, which leaves 12 between
        // them.
        float y = 190 - float(s) * 68;
        std::string name = STAT_NAMES[s];
        uiText(w, c, name + "Caption", at({0.5f, 0.5f}, {-20, y + 16}, {200, 30}, {0, 0.5f}), name,
               22, hud::WHITE, TextAnchor::MiddleLeft);
        // The dark back and the yellow bar share one rectangle. The back is made first so that the
        // bar lies over it, and the unfilled part shows dark.
        uiImage(w, c, name + "BarBack", at({0.5f, 0.5f}, {-20, y - 14}, {200, 18}, {0, 0.5f}),
                {0.1f, 0.1f, 0.14f, 0.9f});
        UiImage& bar = uiImage(w, c, name + "Bar",
                               at({0.5f, 0.5f}, {-20, y - 14}, {200, 18}, {0, 0.5f}), hud::YELLOW);
        bar.setFillMethod(FillMethod::Horizontal);
        garage.statBars[size_t(s)] = bar;
        auto stat = shop::Stat(s);
        Button& up = plate(w, c, GARAGE_UPGRADE_BUTTONS[s], at({0.5f, 0.5f}, {COLUMN_X, y}, {180, 56}),
                           ORANGE, "+", 22, [script, stat] {
                               // The stat is captured by value, so each button keeps the one of
                               // its own row.
                               if (script) script->Upgrade(stat);
                           });
        garage.upgradeButtons[size_t(s)] = up;
        garage.upgradeLabels[size_t(s)] = captionOf(up);
        keys.add(up);
    }
}

}  // namespace

void buildVehicleSelectionScene(World& w) {
    addSoundBank(w);
    addAdsHandler(w);
    GameObject& c = canvas(w, "VehicleSelectionCanvas", 10);
    auto& garage = c.addComponent<VehicleSelection>();
    for (int i = 0; i < shop::VEHICLE_COUNT; ++i) garage.vehicleNames[size_t(i)] = VEHICLE_NAMES[i];
    buildStage(w, garage);
    Ref<VehicleSelection> script = &garage;
    // Wraps a method of the garage script as a click callback. Each callback carries its own copy
    // of the reference and the method, so it can outlive this function.
    auto call = [script](void (VehicleSelection::*handler)()) {
        return [script, handler] {
            if (script) (script.get()->*handler)();
        };
    };

    uiText(w, c, "Title", at({0.5f, 1}, {0, -46}, {600, 64}), "GARAGE", 46, hud::YELLOW);
    uiText(w, c, "CoinsCaption", at({1, 1}, {-180, -46}, {120, 40}, {1, 0.5f}), "COINS", 22,
           hud::WHITE, TextAnchor::MiddleRight);
    // The caption ends at -180 and the number begins at -170, each pivoted on that edge. The gap
    // of 10 stays the same however long the number gets.
    garage.coinsLabel = uiText(w, c, "Coins", at({1, 1}, {-170, -46}, {160, 40}, {0, 0.5f}), "0",
                               30, hud::YELLOW, TextAnchor::MiddleLeft);
    // The name, status and message labels start empty and are handed to the script, which has the
    // vehicle to describe.
    garage.nameLabel =
        uiText(w, c, "VehicleName", at({0.5f, 1}, {-280, -120}, {420, 50}), "", 38, hud::WHITE);
    garage.statusLabel =
        uiText(w, c, "VehicleStatus", at({0.5f, 1}, {-280, -160}, {420, 36}), "", 26, hud::YELLOW);
    garage.messageLabel = uiText(w, c, "Message", at({0.5f, 1}, {-280, -196}, {420, 36}), "", 24,
                                 {1, 0.35f, 0.3f, 1});
    // The two arrows sit at -480 and -80, so their middle is -280, the line the vehicle's labels
    // are centred on. They are not added to the panel's keys.
    plate(w, c, GARAGE_PREVIOUS_BUTTON, at({0.5f, 0.5f}, {-480, -20}, {64, 80}), BLUE, "<", 40,
          call(&VehicleSelection::PreviousVehicle));
    plate(w, c, GARAGE_NEXT_BUTTON, at({0.5f, 0.5f}, {-80, -20}, {64, 80}), BLUE, ">", 40,
          call(&VehicleSelection::NextVehicle));

    auto& keys = c.addComponent<PanelKeys>();
    Button& start = plate(w, c, GARAGE_START_BUTTON, at({0.5f, 0}, {COLUMN_X, 62}, {320, 80}),
                          GREEN, "START", 32, call(&VehicleSelection::StartGame));
    garage.startButton = start;
    // Buttons join the keys in this order: START, the three upgrades, then PAINT, BUY and the
    // video.
    keys.add(start);
    buildStats(w, c, garage, keys);
    // The three wide buttons step down by 58 from -20 to -136. With a height of 50 that leaves 8
    // between them.
    Button& paint = plate(w, c, GARAGE_PAINT_BUTTON, at({0.5f, 0.5f}, {COLUMN_X, -20}, {320, 50}), PURPLE,
                          "PAINT", 24, call(&VehicleSelection::ChangePaint));
    Button& buy = plate(w, c, GARAGE_BUY_BUTTON, at({0.5f, 0.5f}, {COLUMN_X, -78}, {320, 50}), GREEN,
                        "BUY", 26, call(&VehicleSelection::BuyVehicle));
    garage.buyButton = buy;
    garage.buyLabel = captionOf(buy);
    Button& video = plate(w, c, GARAGE_VIDEO_BUTTON, at({0.5f, 0.5f}, {COLUMN_X, -136}, {320, 50}), BLUE,
                          "WATCH VIDEO: FREE", 22, call(&VehicleSelection::WatchVideoAd));
    garage.videoButton = video;
    garage.videoHandler = &video.gameObject().addComponent<VehicleRewardVidoHandler>();
    // The button and the back key share this one callback, so both leave the screen in the same
    // way.
    auto back = call(&VehicleSelection::GoToLevels);
    plate(w, c, GARAGE_BACK_BUTTON, at({0.5f, 0}, {-280, 66}, {240, 80}), BLUE, "BACK", 32, back);
    // BACK stays off the column: Escape and pad B take it.
    keys.add(paint).add(buy).add(video).back = back;
    // Made after all the buttons, so that it is drawn on top of them.
    garage.loading = loadingOverlay(w, c);

    addVehicleSelectionReport(w);
    addButtonsReport(w);
}

}  // namespace bendway::scenes
