/*
 * Builds the end-of-race canvas in one of two forms chosen by the stored preferences. In the
 * carousel form buildResultsScreen supplies the content. In the list form a full-size panel gets a
 * RaceComplete script, and the builders lay out its widgets and store references to them in that
 * script's fields, so the script has to exist before they run. Texts start empty or with
 * placeholders, and button presses go back to the script through small handlers.
 */
#include "game/scenes/RaceCompletePanel.h"

#include <functional>
#include <string>

#include "engine/content/TexturePainter.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "game/content/art/ControlIcons.h"
#include "game/content/art/Flags.h"
#include "game/content/art/Icons.h"
#include "game/hud/QelTextUpdater.h"
#include "game/hud/UIFadeIn.h"
#include "game/menus/PanelKeys.h"
#include "game/results/RaceComplete.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/HudStyle.h"
#include "game/scenes/RaceCompleteReport.h"
#include "game/scenes/ResultsScreen.h"
#include "game/scenes/SaveReplayButton.h"
#include "game/scenes/SceneKit.h"
#include "game/state/PrefKeys.h"

namespace bendway::scenes {

using namespace engine;
using namespace hud;

namespace {

const Color NAVY{0.02f, 0.04f, 0.1f, 0.9f};
const Color STRIP{0.09f, 0.13f, 0.24f, 0.92f};
// A step of 24 with a height of 22 leaves a gap of 2 units between rows.
constexpr float ROW_HEIGHT = 22, ROW_STEP = 24, STANDINGS_WIDTH = 470;
constexpr float TOP = -150;  // under the header and the level

// Sixteen rows, place, flag, name and time, on the left half.
GameObject& buildStandings(World& w, GameObject& panel, RaceComplete& rc) {
    // The height is written for 16 rows, 16 * 24 = 384, while the loop runs to
    // RaceComplete::POSITIONS, so the two have to change together.
    GameObject& standings =
        uiObject(w, &panel, "Standings",
                 at({0.5f, 1}, {-250, TOP}, {STANDINGS_WIDTH, 16 * ROW_STEP}, {0.5f, 1}))
            .gameObject();
    for (int p = 0; p < RaceComplete::POSITIONS; ++p) {
        // Rows hang from the top of the box: p = 0 lies at 0 and p = 15 at -360, where its bottom
        // edge at -382 still fits in the 384.
        UiImage& strip =
            uiImage(w, standings, "Row" + std::to_string(p + 1),
                    at({0.5f, 1}, {0, -p * ROW_STEP}, {STANDINGS_WIDTH, ROW_HEIGHT}, {0.5f, 1}),
                    STRIP);
        GameObject& row = strip.gameObject();
        // Index p holds place p + 1 in all four per-row arrays, and the report reads them by the
        // same index.
        rc.imgStrips[size_t(p)] = strip;
        uiText(w, row, "Place", at({0, 0.5f}, {6, 0}, {34, ROW_HEIGHT}), std::to_string(p + 1),
               18, YELLOW, TextAnchor::MiddleRight);
        // There is no texture yet, so the flag is switched off. Whoever gives it a texture has to
        // enable it too, and the report gives no country for a flag that is off.
        RawImage& flag = rawImage(w, row, "Flag", at({0, 0.5f}, {50, 0}, {32, 20}), nullptr);
        flag.setEnabled(false);
        rc.rwFlags[size_t(p)] = flag;
        rc.playerNameLabels[size_t(p)] =
            uiText(w, row, "Name", at({0, 0.5f}, {92, 0}, {250, ROW_HEIGHT}), "---", 17, WHITE,
                   TextAnchor::MiddleLeft);
        rc.timeLabels[size_t(p)] = uiText(w, row, "Time", at({1, 0.5f}, {-10, 0}, {120, ROW_HEIGHT}),
                                          "--:--:--", 17, SOFT, TextAnchor::MiddleRight);
    }
    // The index is the flag's number. The report finds a row's country by comparing textures with
    // this table, so rows have to show these same textures, not copies.
    for (int f = 0; f < art::FLAG_COUNT; ++f) rc.flagImages[size_t(f)] = textureOf(art::flag(f));
    return standings;
}

// The medal with three stars over it (hidden on a lost race).
void buildBadge(World& w, GameObject& panel, RaceComplete& rc) {
    // The badge starts as the lost one, which is not among badgeImages. A rank medal appears only
    // once its texture is swapped in.
    RawImage& badge = rawImage(w, panel, "Badge", at({0.5f, 1}, {250, TOP - 6}, {150, 150}, {0.5f, 1}),
                               namedTexture("lostBadge", lostBadge));
    // The stars are children of the badge, so deactivating the badge object hides them too.
    GameObject& stars =
        uiObject(w, &badge.gameObject(), "Stars", at({0.5f, 1}, {0, 18}, {150, 40}, {0.5f, 0.5f}))
            .gameObject();
    // The offsets are -44, 0 and 44, and the middle star sits 8 units higher, which makes a
    // shallow arc.
    for (int i = 0; i < 3; ++i)
        uiImage(w, stars, "Star" + std::to_string(i + 1),
                at({0.5f, 0.5f}, {float(i - 1) * 44, i == 1 ? 8.0f : 0.0f}, {40, 40}), YELLOW,
                textureOf(art::starIcon(true)));
    badge.gameObject().addComponent<UIFadeIn>().shouldRotate = false;
    // The push order matters: rank r ends up at index r - 1, and the report turns the index back
    // into a rank by adding 1.
    for (int r = 1; r <= 3; ++r) rc.badgeImages.push_back(textureOf(art::rankBadge(r)));
    rc.rwBadge = badge;
}

// Place out of the field, race time and best time, under the badge.
void buildRightContent(World& w, GameObject& panel, RaceComplete& rc) {
    // The badge starts at TOP - 6 and is 150 high, so it ends at TOP - 156. Starting here at TOP -
    // 170 leaves 14 units between them.
    GameObject& right =
        uiObject(w, &panel, "RightContent", at({0.5f, 1}, {250, TOP - 170}, {400, 200}, {0.5f, 1}))
            .gameObject();
    GameObject& place =
        uiObject(w, &right, "PositionBox", at({0.5f, 1}, {0, 0}, {400, 70}, {0.5f, 1})).gameObject();
    uiText(w, place, "Caption", at({0, 0.5f}, {20, 0}, {160, 50}), "Position", 26, SOFT,
           TextAnchor::MiddleLeft);
    rc.positionLabel =
        uiText(w, place, "Value", at({1, 0.5f}, {-20, 0}, {200, 70}), "", 54, YELLOW,
               TextAnchor::MiddleRight);
    GameObject& times =
        uiObject(w, &right, "TimeBox", at({0.5f, 1}, {0, -80}, {400, 90}, {0.5f, 1})).gameObject();
    rc.timeLabel = uiText(w, times, "Time", at({0.5f, 1}, {0, 0}, {400, 40}, {0.5f, 1}), "", 28,
                          WHITE);
    // The label starts white. The report recognises a new best time by this label's colour alone,
    // so a change of colour here is more than a matter of looks.
    rc.bestTimeLabel = uiText(w, times, "BestTime", at({0.5f, 1}, {0, -44}, {400, 40}, {0.5f, 1}),
                              "", 28, WHITE);
    rc.rightContent = right;
}

// The shooting mode's score and best score, under the centred badge.
void buildShootingContent(World& w, GameObject& panel, RaceComplete& rc) {
    GameObject& shooting =
        uiObject(w, &panel, "ShootingContent", at({0.5f, 0.5f}, {0, -170}, {600, 60})).gameObject();
    uiText(w, shooting, "ScoreCaption", at({0.5f, 0.5f}, {-190, 0}, {130, 50}), "Score", 28, SOFT,
           TextAnchor::MiddleRight);
    // The "0" is only the starting text; the updater on the same object is what keeps the score
    // current.
    uiText(w, shooting, "Score", at({0.5f, 0.5f}, {-52, 0}, {110, 60}), "0", 46, YELLOW,
           TextAnchor::MiddleLeft)
        .gameObject()
        .addComponent<QelTextUpdater>()
        .number = 14;
    uiText(w, shooting, "BestCaption", at({0.5f, 0.5f}, {90, 0}, {110, 50}), "Best", 28, SOFT,
           TextAnchor::MiddleRight);
    // This is the same display number, 13, as the best score on the race's own shooting panel.
    uiText(w, shooting, "Best", at({0.5f, 0.5f}, {218, 0}, {110, 60}), "0", 46, YELLOW,
           TextAnchor::MiddleLeft)
        .gameObject()
        .addComponent<QelTextUpdater>()
        .number = 13;
    // It stays hidden until something activates it through rc.shootingContent, so the other modes
    // never need to switch it off.
    shooting.setActive(false);
    rc.shootingContent = shooting;
    Text& congrats = uiText(w, panel, "CongratsAlert", at({0.5f, 1}, {0, TOP + 4}, {900, 44}),
                            "Congratulations! Smash and Crash is unlocked.", 30,
                            {0.45f, 1, 0.5f, 1});
    congrats.gameObject().setActive(false);
    rc.congratsAlert = congrats.gameObject();
}

// Level map (continue or next level), restart and the video, along the bottom.
void buildButtons(World& w, GameObject& panel, RaceComplete& rc) {
    GameObject& row =
        uiObject(w, &panel, "Buttons", at({0.5f, 0}, {0, 30}, {600, 140}, {0.5f, 0})).gameObject();
    // The handlers keep a Ref and test it at each press, so a press after the script is gone does
    // nothing.
    Ref<RaceComplete> script = &rc;
    auto toLevels = [script] {
        if (script) script->GoToLevels();
    };
    using art::ButtonFace;
    // NEXT and LEVELS share the place at x = -170 and the same handler, so they are alternatives.
    // The script gets both objects below and can show the one that fits.
    Button& next =
        endButton(w, row, NEXT_LEVEL_BUTTON, -170, ButtonFace::Resume, "NEXT", toLevels);
    Button& go = endButton(w, row, CONTINUE_BUTTON, -170, ButtonFace::LevelMap, "LEVELS", toLevels);
    Button& restart =
        endButton(w, row, END_RESTART_BUTTON, 0, ButtonFace::Restart, "RESTART", [script] {
            if (script) script->Restart();
        });
    Button& video =
        endButton(w, row, VIDEO_BUTTON, 170, ButtonFace::Video, "UNLOCK NEXT", [script] {
            if (script) script->WatchVideoAd();
        });
    // The video offer starts hidden but is still handed to PanelKeys, so it needs no separate
    // registration when it is shown.
    video.gameObject().setActive(false);
    rc.nextLevel = next.gameObject();
    rc.tapToContinue = go.gameObject();
    rc.watchVideoButton = video.gameObject();
    // The buttons are added in their order from left to right. The back action does the same as
    // NEXT and LEVELS.
    panel.addComponent<PanelKeys>().add(next).add(go).add(restart).add(video).back = toLevels;
}

// An opaque cover over the whole panel. It takes the pointer, so the buttons under it cannot be
// pressed while it is shown.
GameObject& buildLoading(World& w, GameObject& panel) {
    UiImage& cover = uiImage(w, panel, "Loading", filling(), {0.01f, 0.02f, 0.06f, 1});
    cover.raycastTarget = true;
    uiText(w, cover.gameObject(), "Text", at({0.5f, 0.5f}, {0, 0}, {600, 80}), "Loading...", 44,
           YELLOW);
    return cover.gameObject();
}

}  // namespace

// The texture may be null, as for the standings' flags, and be set later. Turning raycastTarget
// off keeps the picture from catching presses meant for what lies beneath it.
RawImage& rawImage(World& w, GameObject& parent, const char* name, const UiPlace& place,
                   const TexturePtr& texture) {
    auto& image = uiObject(w, &parent, name, place).gameObject().addComponent<RawImage>();
    image.setTexture(texture);
    image.raycastTarget = false;
    return image;
}

// Paints in order, each shape over the last: radius 60 under radius 52 leaves a rim 8 wide, and
// the two strokes cross on the inner disc. The centre follows BADGE_SIZE but the radii are fixed,
// so the size has to be at least 120 for the medal to fit.
Image lostBadge() {
    const int s = art::BADGE_SIZE;
    Image img(s, s);
    TexturePainter p(img);
    const float m = s / 2.0f;
    p.circle(m, m, 60, {0.55f, 0.58f, 0.64f, 1});
    p.circle(m, m, 52, {0.16f, 0.18f, 0.24f, 1});
    p.line(m - 26, m - 26, m + 26, m + 26, 12, {0.9f, 0.22f, 0.18f, 1});
    p.line(m + 26, m - 26, m - 26, m + 26, 12, {0.9f, 0.22f, 0.18f, 1});
    return img;
}

Button& endButton(World& w, GameObject& parent, const char* name, float x, art::ButtonFace face,
                  const char* caption, std::function<void()> onClick) {
    // Raised by 14, the 96-unit picture spans -34 to 62 about the row's centre. The caption below
    // it runs from -38 to -68, just inside the 140-unit row of the race-complete panel.
    UiImage& image = uiImage(w, parent, name, at({0.5f, 0.5f}, {x, 14}, {96, 96}), WHITE,
                             textureOf(art::buttonFace(face, false)));
    image.raycastTarget = true;
    auto& b = image.gameObject().addComponent<Button>();
    b.onClick = std::move(onClick);
    uiText(w, image.gameObject(), "Caption", at({0.5f, 0}, {0, -4}, {220, 30}, {0.5f, 1}),
           caption, 22, WHITE);
    return b;
}

GameObject& buildGameOverCanvas(World& w) {
    GameObject& c = canvas(w, GAME_OVER_CANVAS, 40);
    // This form returns early, so here neither the RaceComplete script nor its report section is
    // added.
    if (keys::carouselForm(w.prefs())) {
        buildResultsScreen(w, c);
        return c;
    }
    // It takes the pointer so nothing of the race under it is pressed.
    uiImage(w, c, "Shade", filling(), NAVY).raycastTarget = true;
    GameObject& panel = uiObject(w, &c, RACE_COMPLETE_PANEL, filling()).gameObject();
    // It is added before any widget because the builders below write straight into its fields.
    auto& rc = panel.addComponent<RaceComplete>();
    rc.headerLabel =
        uiText(w, panel, "Header", at({0.5f, 1}, {0, -24}, {900, 80}, {0.5f, 1}), "", 66, YELLOW);
    rc.levelLabel =
        uiText(w, panel, "Level", at({0.5f, 1}, {0, -102}, {600, 40}, {0.5f, 1}), "", 30, SOFT);
    buildStandings(w, panel, rc);
    buildBadge(w, panel, rc);
    buildRightContent(w, panel, rc);
    buildShootingContent(w, panel, rc);
    buildButtons(w, panel, rc);
    addSaveReplayButton(w, panel);
    // The cover is built after the panel's other content, the replay button included, so that it
    // lies over all of it.
    rc.loading = buildLoading(w, panel);
    addRaceCompleteReport(w);
    return c;
}

}  // namespace bendway::scenes
