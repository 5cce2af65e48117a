/*
 * Builds the leaderboard scene in two halves: a 3D stage with the stored bike on a pedestal, and a
 * canvas with tabs, arrows and a table of empty rows. The builders create the widgets and store
 * them in LeaderboardMenu, which the buttons call through a handle to change the board. Tabs,
 * arrows and the back button also register with one PanelKeys, so the order of the build calls
 * sets the order in which they are added.
 */
#include "game/scenes/LeaderboardScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/MeshBuilder.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/content/art/MenuArt.h"
#include "game/content/art/Paints.h"
#include "game/menus/LeaderboardMenu.h"
#include "game/menus/PanelKeys.h"
#include "game/race/CameraOrbit.h"
#include "game/scenes/AdsObject.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/FlagPicker.h"
#include "game/scenes/HudStyle.h"
#include "game/scenes/LeaderboardReport.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SoundBank.h"
#include "game/scenes/VehicleModel.h"
#include "game/state/PrefKeys.h"

namespace bendway::scenes {

using namespace engine;

namespace {

const Color BACKDROP{0.03f, 0.06f, 0.15f, 1};
const Color TAB{0.16f, 0.22f, 0.38f, 1}, CHOSEN_TAB{0.95f, 0.6f, 0.15f, 1};
const Color ROW{0.09f, 0.13f, 0.24f, 0.92f}, OWN_ROW{0.55f, 0.4f, 0.08f, 0.95f};
const Color ARROW{0.35f, 0.45f, 0.7f, 1}, BACK{0.6f, 0.2f, 0.25f, 1};
constexpr const char* TAB_CAPTIONS[LeaderboardMenu::MODES] = {"RACING", "KNOCK-OUT",
                                                              "POLICE CHASE", "SMASH & CRASH",
                                                              "SHOOTING"};
// The 3D view takes the left of the screen, the board the right.
constexpr float VIEW_WIDTH = 0.46f;
// The table is centred 230 units right of the middle and 520 wide, so it spans -30 to 490.
constexpr float TABLE_X = 230, TABLE_WIDTH = 520;
// Row i sits at -266 - 38 * i, so the third (i = 2) is at -342. Rows are 34 high, which leaves 4
// units between them.
constexpr float ROW_TOP = -266, ROW_STEP = 38, ROW_HEIGHT = 34, HEADING_Y = -228;
// The camera looks down at the bike on the podium from the front.
const Vec3 BIKE_CENTRE{0, 1.5f, 0};
constexpr float CAMERA_PITCH = 14, CAMERA_DISTANCE = 16;

// Two stacked cylinders: the base is centred at 0.15 and 0.3 high, so it ends at 0.3, where the
// drum begins (0.75 - 0.45). The drum ends at 1.2, the height at which the stage puts the bike's
// stand; change both together.
MeshData pedestalMesh() {
    MeshData m = MeshBuilder::cylinder({0, 0.15f, 0}, 2.1f, 0.3f, 48, Axis::Y, true,
                                       Color32{60, 66, 84, 255});
    MeshBuilder::append(m, MeshBuilder::cylinder({0, 0.75f, 0}, 1.8f, 0.9f, 48, Axis::Y, true,
                                                 Color32{214, 170, 54, 255}),
                        Mat4(1));
    return m;
}

void buildStage(World& w) {
    // This camera draws no objects, only the background colour. It is needed because the view
    // camera below covers just the left 46% of the screen, and the rest would otherwise not be
    // cleared.
    GameObject& backdrop = w.createObject("BackdropCamera");
    auto& clear = backdrop.addComponent<Camera>();
    clear.backgroundColor = BACKDROP;
    clear.cullingMask = 0;
    clear.depth = -1;

    GameObject& light = w.createObject("Light");
    light.transform().setEulerAngles({40, -30, 0});
    light.addComponent<Light>();

    GameObject& podium = w.createObject("Podium");
    meshChild(w, podium, "Pedestal", {0, 0, 0}, namedMesh("pedestal", pedestalMesh),
              vertexColored());
    // The drum's radius is 1.8, so z = -1.82 puts the figure just in front of its surface; at 1.8
    // or less it would sink into it. The height 0.75 is the drum's middle.
    label3d(w, podium, "Place", {0, 0.75f, -1.82f}, 40, 0.22f, hud::WHITE, "1");
    // The stored bike in its stored paint; none chosen yet (0) shows the first.
    const PrefStore& prefs = w.prefs();
    std::vector<const Image*> paints = art::playerPaintSet(), handles = art::handlePaintSet();
    // Stored numbers count from 1 and the sets from 0. A stored 0 is raised to 1 and gives index
    // 0; a stored 3 gives index 2. The same index picks the body paint and the handle paint, so
    // both sets must keep the same order.
    int paint = std::max(1, keys::readInt(prefs, keys::PLAYER_TEXTURE, 1));
    int bike = std::max(1, keys::readInt(prefs, keys::SELECTED_CAR, 1));
    GameObject& stand = child(w, podium, "Stand", {0, 1.2f, 0});
    stand.transform().setLocalEulerAngles({0, 145, 0});
    vehicleModel(w, stand, bike - 1, textured(textureOf(*paints[size_t(paint - 1)])),
                 textured(textureOf(*handles[size_t(paint - 1)])));

    GameObject& target = w.createObject("PodiumTarget");
    target.transform().setPosition(BIKE_CENTRE);
    GameObject& cam = w.createObject("Camera");
    cam.transform().setEulerAngles({CAMERA_PITCH, 0, 0});
    // The rotation has to be set first, because the position is found by stepping back from the
    // bike along the camera's forward direction. That keeps the bike in the centre of the view.
    cam.transform().setPosition(BIKE_CENTRE - cam.transform().forward() * CAMERA_DISTANCE);
    auto& camera = cam.addComponent<Camera>();
    camera.backgroundColor = BACKDROP;
    camera.fieldOfView = 32;
    camera.applyBend = false;
    camera.viewport = {0, 0, VIEW_WIDTH, 1};
    // The orbit's target is an object at the very point the camera was aimed at, not the podium's
    // origin on the floor.
    cam.addComponent<CameraOrbit>().target = target;
}

// Menu button with the pill picture shared by the tabs, arrows and back button of this scene.
Button& pill(World& w, GameObject& parent, const char* name, const UiPlace& place, Color tint,
             const char* caption, int fontSize, std::function<void()> onClick) {
    return menuButton(w, parent, name, place, tint, textureOf(art::menuPill()), caption, fontSize,
                      std::move(onClick));
}

void buildTabs(World& w, GameObject& c, LeaderboardMenu& menu, PanelKeys& keys) {
    Ref<LeaderboardMenu> ref = &menu;
    // The index t counts from 0 for the arrays, while ShowMode takes the game type, which counts
    // from 1. The offset (t - 2) * 190 gives -380, -190, 0, 190 and 380, centred for five tabs,
    // with 10 units between tabs 180 wide.
    for (int t = 0; t < LeaderboardMenu::MODES; ++t) {
        int type = t + 1;
        Button& tab = pill(w, c, LEADERBOARD_MODE_BUTTONS[t],
                           at({0.5f, 1}, {float(t - 2) * 190, -108}, {180, 50}), TAB,
                           TAB_CAPTIONS[t], 19, [ref, type] {
                               if (ref) ref->ShowMode(type);
                           });
        menu.modeTabs[size_t(t)] = tab.gameObject().getComponent<UiImage>();
        keys.add(tab);
    }
}

void buildTable(World& w, GameObject& c, LeaderboardMenu& menu, PanelKeys& keys) {
    Ref<LeaderboardMenu> ref = &menu;
    // The board has no height and hangs from the canvas's top edge, so the vertical offsets of its
    // children are distances from the top of the screen.
    GameObject& table =
        uiObject(w, &c, "Board", at({0.5f, 1}, {TABLE_X, 0}, {TABLE_WIDTH, 0}, {0.5f, 1}))
            .gameObject();
    Button& previous = pill(w, table, LEADERBOARD_PREVIOUS_BUTTON,
                            at({0, 1}, {30, -172}, {60, 48}), ARROW, "<", 30, [ref] {
                                if (ref) ref->PreviousBoard();
                            });
    Button& next = pill(w, table, LEADERBOARD_NEXT_BUTTON, at({1, 1}, {-30, -172}, {60, 48}),
                        ARROW, ">", 30, [ref] {
                            if (ref) ref->NextBoard();
                        });
    // The arrows are also kept as objects in the menu, apart from their place among the keys.
    keys.add(previous).add(next);
    menu.previousBoardButton = previous.gameObject();
    menu.nextBoardButton = next.gameObject();
    menu.boardCaption = uiText(w, table, "Caption", at({0.5f, 1}, {0, -172}, {360, 48}), "", 25,
                               hud::YELLOW);

    uiText(w, table, "PlaceHeading", at({0, 1}, {8, HEADING_Y}, {40, 28}, {0, 0.5f}), "#", 20,
           hud::SOFT, TextAnchor::MiddleRight);
    uiText(w, table, "NameHeading", at({0, 1}, {112, HEADING_Y}, {240, 28}, {0, 0.5f}), "NAME", 20,
           hud::SOFT, TextAnchor::MiddleLeft);
    menu.valueHeading =
        uiText(w, table, "ValueHeading", at({1, 1}, {-12, HEADING_Y}, {160, 28}, {1, 0.5f}), "",
               20, hud::SOFT, TextAnchor::MiddleRight);
    // All rows are made once with empty texts, and row i is stored at menu.rows[i]. The array
    // needs room for leaderboard::SIZE rows.
    for (int i = 0; i < leaderboard::SIZE; ++i) {
        UiImage& strip = uiImage(w, table, "Row" + std::to_string(i + 1),
                                 at({0.5f, 1}, {0, ROW_TOP - float(i) * ROW_STEP},
                                    {TABLE_WIDTH, ROW_HEIGHT}),
                                 ROW);
        GameObject& row = strip.gameObject();
        LeaderboardMenu::Row& r = menu.rows[size_t(i)];
        r.strip = strip;
        r.place = uiText(w, row, "Place", at({0, 0.5f}, {8, 0}, {40, ROW_HEIGHT}, {0, 0.5f}), "",
                         22, hud::YELLOW, TextAnchor::MiddleRight);
        // The columns follow from the left: place from 8 to 48, flag from 60 to 98, name from 112.
        // The name heading above uses the same 112, so move them together.
        r.flag = flagPicture(w, row, "Flag", at({0, 0.5f}, {60, 0}, {38, 24}, {0, 0.5f}), nullptr);
        r.name = uiText(w, row, "Name", at({0, 0.5f}, {112, 0}, {240, ROW_HEIGHT}, {0, 0.5f}), "",
                        21, hud::WHITE, TextAnchor::MiddleLeft);
        r.value = uiText(w, row, "Value", at({1, 0.5f}, {-12, 0}, {160, ROW_HEIGHT}, {1, 0.5f}),
                         "", 21, hud::WHITE, TextAnchor::MiddleRight);
    }
    // This line lies in the area of the rows, near the third one, and starts without text.
    Text& empty = uiText(w, table, "Empty", at({0.5f, 1}, {0, -340}, {TABLE_WIDTH, 40}), "", 22,
                         hud::SOFT);
    empty.setWordWrap(true);
    menu.emptyLabel = empty;
    menu.flags = flagTextures();
}

}  // namespace

void buildLeaderboardScene(World& w) {
    addSoundBank(w);
    addAdsHandler(w);
    buildStage(w);
    GameObject& c = canvas(w, "LeaderboardCanvas", 10);
    auto& menu = c.addComponent<LeaderboardMenu>();
    // The menu gets the same colours the tabs and rows are built with, plus the highlighted ones,
    // so it can switch a strip or tab both ways.
    menu.tabColor = TAB;
    menu.chosenTabColor = CHOSEN_TAB;
    menu.rowColor = ROW;
    menu.ownRowColor = OWN_ROW;
    Ref<LeaderboardMenu> ref = &menu;

    uiText(w, c, "Title", at({0.5f, 1}, {0, -40}, {600, 60}), "LEADERBOARD", 46, hud::YELLOW);
    auto& keys = c.addComponent<PanelKeys>();
    buildTabs(w, c, menu, keys);
    buildTable(w, c, menu, keys);
    // One handler serves both the BACK button and the back key.
    auto back = [ref] {
        if (ref) ref->GoToMainMenu();
    };
    keys.add(pill(w, c, LEADERBOARD_BACK_BUTTON, at({0, 0}, {30, 30}, {200, 62}), BACK, "BACK", 28,
                  back));
    keys.back = back;
    // A phone has no mouse to move the view with.
    if (!isPhone(w.platform()))
        uiText(w, c, "ViewHint", at({VIEW_WIDTH / 2, 1}, {0, -206}, {400, 50}, {0.5f, 0.5f}),
               "Alt + middle drag: turn the view\nMiddle drag: move it   Wheel: zoom", 17,
               hud::SOFT);
    menu.loading = loadingOverlay(w, c);
    addLeaderboardReport(w, menu);
}

}  // namespace bendway::scenes
