/*
 * Builds the preview screen by creating the canvas first, putting the LevelReview script on it,
 * and then letting the helpers create the widgets and hand them to that script. The helpers leave
 * the level name and the drivers' names empty and set no flag, since filling them in is the
 * script's work. Buttons and keys call back into the script through a checked reference. The
 * loading overlay and the two report sections come last, once the widgets they concern exist.
 */
#include "game/scenes/LevelReviewScene.h"

#include <functional>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/content/LevelData.h"
#include "game/content/art/ReviewArt.h"
#include "game/content/art/Themes.h"
#include "game/menus/LevelReview.h"
#include "game/menus/PanelKeys.h"
#include "game/scenes/AdsObject.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/ButtonsReport.h"
#include "game/scenes/FlagPicker.h"
#include "game/scenes/HudStyle.h"
#include "game/scenes/LevelReviewReport.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SoundBank.h"

namespace bendway::scenes {

using namespace engine;

namespace {

const Color NAVY{0.03f, 0.05f, 0.12f, 1};
const Color RIVAL_ROW{0.13f, 0.19f, 0.36f, 1};
// The field in two columns of eight, the player last.
constexpr int ROWS_PER_COLUMN = 8;
// A row is 42 high in steps of 48, which leaves a gap of 6; a column is 300 wide in steps of 320,
// which leaves 20.
const Vec2 ROW{300, 42};
constexpr float ROW_STEP = 48, COLUMN_STEP = 320;

Button& plateButton(World& w, GameObject& parent, const char* name, const UiPlace& place,
                    Color tint, const char* caption, std::function<void()> onClick) {
    return menuButton(w, parent, name, place, tint, textureOf(art::menuButton()), caption, 32,
                      std::move(onClick));
}

// Fills levelImages and hands over the picture and the name label, but chooses no level itself.
void buildLevelPicture(World& w, GameObject& parent, LevelReview& review) {
    UiImage& card = uiImage(w, parent, "LevelCard", at({0.5f, 0.5f}, {-330, 20}, {300, 340}),
                            {1, 1, 1, 1}, textureOf(art::menuPanel()));
    GameObject& g = card.gameObject();
    uiText(w, g, "Mode", at({0.5f, 1}, {0, -34}, {280, 40}), "LAP RACE", 26, hud::YELLOW);
    GameObject& picture = uiObject(w, &g, "LevelPicture", at({0.5f, 1}, {0, -70}, {260, 163}))
                              .gameObject();
    auto& display = picture.addComponent<RawImage>();
    // The picture is only for show, so it must not catch presses.
    display.raycastTarget = false;
    review.rwLevelDisplay = display;
    // Pushed in level order, so the picture of level n sits at index n - 1. Levels with the same
    // theme get the same picture.
    for (int n = 1; n <= LEVEL_COUNT; ++n)
        review.levelImages.push_back(
            textureOf(art::levelPicture(art::themeIndex(levelData(n).theme))));
    review.levelNameLabel = uiText(w, g, "LevelName", at({0.5f, 1}, {0, -252}, {280, 56}), "",
                                   44, hud::WHITE);
}

// Creates the strips, flags and names in row order, so index r means the same driver in imgStrips,
// rwFlags and playerNameLabels.
void buildField(World& w, GameObject& parent, LevelReview& review) {
    UiImage& panel = uiImage(w, parent, "Field", at({0.5f, 0.5f}, {170, 20}, {680, 440}),
                             {1, 1, 1, 1}, textureOf(art::menuPanel()));
    GameObject& g = panel.gameObject();
    uiText(w, g, "Title", at({0.5f, 1}, {0, -14}, {600, 40}), "STARTING FIELD", 26, hud::YELLOW);
    for (int r = 0; r < LevelReview::ROWS; ++r) {
        int col = r / ROWS_PER_COLUMN, line = r % ROWS_PER_COLUMN;
        Vec2 pos{(float(col) - 0.5f) * COLUMN_STEP, 138 - float(line) * ROW_STEP};
        UiImage& strip = uiImage(w, g, "Row" + std::to_string(r + 1), at({0.5f, 0.5f}, pos, ROW),
                                 RIVAL_ROW, textureOf(art::menuButton()));
        review.imgStrips[size_t(r)] = strip;
        GameObject& row = strip.gameObject();
        review.rwFlags[size_t(r)] =
            flagPicture(w, row, "Flag", at({0, 0.5f}, {36, 0}, {48, 30}), nullptr);
        review.playerNameLabels[size_t(r)] =
            uiText(w, row, "Name", at({0, 0.5f}, {96, 0}, {196, ROW.y}), "", 20,
                   hud::WHITE, TextAnchor::MiddleLeft);
    }
    // The report finds a row's flag number by its texture's place in this list, so the order must
    // stay that of the flag numbers.
    review.flagImages = flagTextures();
}

GameObject& buildLoading(World& w, GameObject& parent) {
    GameObject& g = uiObject(w, &parent, LOADING, filling()).gameObject();
    // The shade fills the screen and takes the pointer, so the buttons beneath cannot be pressed
    // while it shows.
    uiImage(w, g, "Shade", filling(), {0, 0, 0.02f, 0.75f}).raycastTarget = true;
    uiText(w, g, "Text", at({0.5f, 0.5f}, {0, 0}, {600, 80}), "LOADING...", 48, hud::YELLOW);
    return g;
}

}  // namespace

void buildLevelReviewScene(World& w) {
    w.createObject("Camera").addComponent<Camera>().backgroundColor = NAVY;
    addSoundBank(w);
    addAdsHandler(w);

    GameObject& c = canvas(w, "LevelReviewCanvas", 10);
    menuBackdrop(w, c);
    auto& review = c.addComponent<LevelReview>();
    // The callbacks below hold this reference and test it before use, so one that runs after the
    // script is gone does nothing.
    Ref<LevelReview> script = &review;

    uiText(w, c, "Title", at({0.5f, 1}, {0, -16}, {600, 64}), "RACE PREVIEW", 46, hud::YELLOW);
    buildLevelPicture(w, c, review);
    buildField(w, c, review);
    // Top right, clear of the selector's panel, so a second press closes it.
    uiText(w, c, "FlagCaption", at({1, 1}, {-140, -56}, {200, 40}, {1, 0.5f}), "YOUR FLAG", 22,
           hud::WHITE, TextAnchor::MiddleRight);
    // Centred on its pivot, as a touch button's hit rectangle is.
    ButtonResponderFlag& flag =
        buildFlagButton(w, c, at({1, 1}, {-82, -56}, {84, 52}, {0.5f, 0.5f}));
    // The player's row shows the chosen flag too, so the field is drawn again after a choice.
    flag.onFlagChosen = [script] {
        if (script) script->drawField();
    };
    Button& start = plateButton(w, c, START_BUTTON, at({0.5f, 0}, {300, 40}, {320, 96}),
                               {0.2f, 0.75f, 0.3f, 1}, "START", [script] {
                                   if (script) script->StartGame();
                               });
    // Shared by the BACK button and the back key, so both leave the screen in the same way.
    auto back = [script] {
        if (script) script->GoToLevels();
    };
    Button& backButton = plateButton(w, c, BACK_BUTTON, at({0.5f, 0}, {-330, 48}, {240, 80}),
                                    {0.35f, 0.45f, 0.7f, 1}, "BACK", back);
    // Above BACK, so the arrows from START still reach BACK and the flag first.
    Button& garage = plateButton(w, c, CHANGE_BIKE_BUTTON, at({0.5f, 0}, {-330, 170}, {240, 64}),
                                 {0.95f, 0.55f, 0.15f, 1}, "CHANGE BIKE", [&w, script] {
                                     // The overlay goes up before the load is asked for, so it
                                     // covers the screen during the change.
                                     if (script) script->displayLoading();
                                     w.scenes().load("VehicleSelection");
                                 });
    // The order of adding matters to the focus: START comes first and the garage last.
    c.addComponent<PanelKeys>().add(start).add(backButton).add(flag).add(garage).back = back;
    // Built after the buttons, so it follows them among the canvas's children.
    review.loading = buildLoading(w, c);

    addLevelReviewReport(w);
    addButtonsReport(w);
}

}  // namespace bendway::scenes
