/*
 * Builds the results screen shown over the race canvas and wires it to its script.
 * buildResultsScreen makes the root object and adds RaceCompletedStats to it. The helpers for the
 * boxes, the badge and the buttons then create the widgets and store references to them in that
 * script's fields. Most texts start blank or at zero and the bars start empty, so the values come
 * from the script and not from here. The script must therefore exist before any helper runs, and
 * the array slots and list orders used here are ones that other code indexes by.
 */
#include "game/scenes/ResultsScreen.h"

#include <string>

#include "engine/content/TexturePainter.h"
#include "engine/core/World.h"
#include "engine/ui/RawImage.h"
#include "game/content/art/Icons.h"
#include "game/content/art/MenuArt.h"
#include "game/menus/PanelKeys.h"
#include "game/results/RaceCompletedStats.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/HudStyle.h"
#include "game/scenes/RaceCompletePanel.h"
#include "game/scenes/ResultsReport.h"
#include "game/scenes/SaveReplayButton.h"
#include "game/scenes/SceneKit.h"

namespace bendway::scenes {

using namespace engine;
using namespace hud;

namespace {

const Color SHADE{0.02f, 0.04f, 0.1f, 0.6f};
const Color BOX{0.05f, 0.08f, 0.16f, 0.88f};
const Color FUEL{0.95f, 0.55f, 0.15f, 1};
const Color COINS{1, 0.8f, 0.2f, 1};
constexpr float BOX_WIDTH = 600, BOX_HEIGHT = 84;

// Painted from back to front: a light disc of radius 29 under a dark one of 24 leaves a rim 5
// wide, and the hands, 18 and 13 long, stay inside the dial. The centre follows ICON_SIZE but the
// radii do not, so an icon under 58 across would cut the rim.
Image clockFace() {
    const int s = art::ICON_SIZE;
    Image img(s, s);
    TexturePainter p(img);
    const float m = s / 2.0f;
    p.circle(m, m, 29, {0.9f, 0.92f, 0.96f, 1});
    p.circle(m, m, 24, {0.12f, 0.14f, 0.2f, 1});
    p.line(m, m, m, m - 18, 4, WHITE);
    p.line(m, m, m + 13, m, 4, WHITE);
    return img;
}

// Grey time bar: light and dark stripes, one a second or so.
Image secondsStripes() {
    Image img(64, 8);
    TexturePainter p(img);
    p.fill({0.85f, 0.85f, 0.85f, 1});
    // Each dark stripe is 8 wide in a step of 16. As 64 is a multiple of 16, copies laid side by
    // side join without a break in the pattern.
    for (int x = 0; x < 64; x += 16) p.rect(float(x), 0, 8, 8, {0.6f, 0.6f, 0.6f, 1});
    return img;
}

// Makes a template for a loose icon that is created without a parent. The builder runs later and
// keeps only a reference to icon and the name's pointer, so both must outlive the template.
Template iconTemplate(const char* name, const Image& icon, float size) {
    return Template{name, [name, &icon, size](World& w) -> GameObject& {
                        GameObject& o =
                            uiObject(w, nullptr, name, at({0.5f, 0.5f}, {0, 0}, {size, size}))
                                .gameObject();
                        auto& image = o.addComponent<RawImage>();
                        image.setTexture(textureOf(icon));
                        // Keeps an icon passing over a button from taking its clicks.
                        image.raycastTarget = false;
                        return o;
                    }};
}

// Makes box b, from 0 to 3, and records it and its coin in the script under that same index. Box 0
// is the total, taller and with a larger coin. The caller's y values depend on these heights:
// 84-high boxes at 62, -32 and -126 are 94 apart, leaving gaps of 10, and the 100-high total at
// 170 ends 16 above the first.
GameObject& box(World& w, GameObject& screen, RaceCompletedStats& s, int b, float y) {
    GameObject& o =
        uiImage(w, screen, "StatsBox" + std::to_string(b),
                at({0.5f, 0.5f}, {0, y}, {BOX_WIDTH, b == 0 ? 100 : BOX_HEIGHT}), BOX)
            .gameObject();
    s.statsBoxes[size_t(b)] = o;
    const float icon = b == 0 ? 52 : 40;
    s.coinIcons[size_t(b)] =
        rawImage(w, o, "Coin", at({0.5f, 0.5f}, {40, 0}, {icon, icon}), textureOf(art::coinIcon()))
            .gameObject();
    return o;
}

// Right-aligned so that the digits end beside the maximum: at x 150 and 110 wide it stops at 205,
// and the left-aligned text of outOf starts at 252 - 45 = 207.
Text& number(World& w, GameObject& box, const char* name, float x, int size) {
    return uiText(w, box, name, at({0.5f, 0.5f}, {x, 0}, {110, 60}), "0", size, YELLOW,
                  TextAnchor::MiddleRight);
}

Text& outOf(World& w, GameObject& box, const char* name) {
    return uiText(w, box, name, at({0.5f, 0.5f}, {252, 0}, {90, 40}), "/0", 24, SOFT,
                  TextAnchor::MiddleLeft);
}

// Track and fill share one place, so the track shows wherever the fill does not reach. The span is
// -200 to -20, clear of the box's coin, which starts at 20.
UiImage& bar(World& w, GameObject& box, Color colour, TexturePtr texture) {
    const UiPlace place = at({0.5f, 0.5f}, {-110, 0}, {180, 18});
    uiImage(w, box, "BarTrack", place, {0.2f, 0.22f, 0.3f, 1});
    UiImage& b = uiImage(w, box, "Bar", place, colour, std::move(texture));
    b.setFillMethod(FillMethod::Horizontal);
    b.setFillAmount(0);
    return b;
}

void buildBoxes(World& w, GameObject& screen, RaceCompletedStats& s) {
    GameObject& total = box(w, screen, s, 0, 170);
    s.smallBadge = rawImage(w, total, "SmallBadge", at({0.5f, 0.5f}, {-255, 0}, {76, 76}),
                            textureOf(art::rankBadge(1)));
    s.smallPositionLabel = uiText(w, total, "SmallPosition", at({0.5f, 0.5f}, {-110, 0}, {180, 70}),
                                  "", 20, WHITE, TextAnchor::MiddleLeft);
    s.bestStarIcon = rawImage(w, total, "BestStar", at({0.5f, 0.5f}, {-2, 0}, {36, 36}),
                              textureOf(art::starIcon(true)))
                         .gameObject();
    s.mainScore = number(w, total, "MainScore", 150, 48);
    s.mainScoreMaximum = outOf(w, total, "MainScoreMaximum");

    GameObject& first = box(w, screen, s, 1, 62);
    uiText(w, first, "Caption", at({0.5f, 0.5f}, {-200, 0}, {180, 50}), "Race", 28, SOFT,
           TextAnchor::MiddleLeft);
    s.score_1 = number(w, first, "Score", 150, 38);
    s.scoreMaximum_1 = outOf(w, first, "ScoreMaximum");

    GameObject& coins = box(w, screen, s, 2, -32);
    rawImage(w, coins, "Icon", at({0.5f, 0.5f}, {-255, 0}, {44, 44}), textureOf(art::coinIcon()));
    s.coinsBar = bar(w, coins, COINS, nullptr);
    s.score_2 = number(w, coins, "Score", 150, 38);
    s.scoreMaximum_2 = outOf(w, coins, "ScoreMaximum");

    // The third box gets no maximum label. It is built with the fuel icon and colour; the clock
    // picture and the striped texture are only stored, ready for the script.
    GameObject& third = box(w, screen, s, 3, -126);
    s.thirdIcon = rawImage(w, third, "Icon", at({0.5f, 0.5f}, {-255, 0}, {44, 44}),
                           textureOf(art::fuelIcon()));
    s.fuelBar = bar(w, third, FUEL, nullptr);
    s.score_3 = number(w, third, "Score", 150, 38);
    s.clock = namedTexture("resultsClock", clockFace);
    s.secondsBar.texture = namedTexture("secondsBar", secondsStripes);
}

// The badge starts with the lost picture, so no winning place shows before the script has chosen
// one.
void buildBadge(World& w, GameObject& screen, RaceCompletedStats& s) {
    s.badge = rawImage(w, screen, "Badge", at({0.5f, 0.5f}, {0, 60}, {230, 230}),
                       namedTexture("lostBadge", lostBadge));
    Text& place = uiText(w, screen, "Position", at({0.5f, 0.5f}, {0, -120}, {420, 90}), "", 76,
                         YELLOW);
    s.positionLabel = place;
    // A child of the place label, so it moves and hides along with it.
    s.suffixLabel = uiText(w, place.gameObject(), "Suffix", at({0.5f, 0.5f}, {52, 18}, {60, 40}),
                           "", 32, YELLOW, TextAnchor::MiddleLeft);
    // Order matters: rank r sits at index r - 1 and the lost badge comes last. The results report
    // turns an index back into a rank this way and skips the last entry.
    for (int r = 1; r <= 3; ++r) s.positionIcons.push_back(textureOf(art::rankBadge(r)));
    s.positionIcons.push_back(namedTexture("lostBadge", lostBadge));
    // Names and star colours cover the three winning places only; the lost badge's index, 3, has
    // neither.
    s.positionNames = {"1st Place", "2nd Place", "3rd Place"};
    s.starColors = {{1, 0.85f, 0.2f, 1}, {0.85f, 0.9f, 1, 1}, {0.95f, 0.6f, 0.3f, 1}};
    s.starTemplate = iconTemplate("Star", art::starIcon(true), 26);
    s.coinTemplate = iconTemplate("FlyingCoin", art::coinIcon(), 30);
}

void buildButtons(World& w, GameObject& screen, RaceCompletedStats& s) {
    GameObject& row =
        uiObject(w, &screen, "Buttons", at({0.5f, 0}, {0, 34}, {600, 140}, {0.5f, 0}))
            .gameObject();
    // The handlers hold a Ref and test it, so a press after the script is gone does nothing
    // instead of using a dead pointer.
    Ref<RaceCompletedStats> script = &s;
    auto next = [script] {
        if (script) script->respondToNextButton();
    };
    Button& go = endButton(w, row, RESULTS_NEXT_BUTTON, 110, art::ButtonFace::Resume, "NEXT", next);
    Button& again = endButton(w, row, RESULTS_RESTART_BUTTON, -110, art::ButtonFace::Restart,
                              "RESTART", [script] {
                                  if (script) script->Restart();
                              });
    s.buttons = {go.gameObject(), again.gameObject()};
    // NEXT is added before RESTART although it stands to its right. The back action is the same
    // handler as NEXT, so leaving the screen either way runs the same code.
    screen.addComponent<PanelKeys>().add(go).add(again).back = next;
}

}  // namespace

void buildResultsScreen(World& w, GameObject& canvas) {
    GameObject& screen = uiObject(w, &canvas, RESULTS_SCREEN, filling()).gameObject();
    auto& s = screen.addComponent<RaceCompletedStats>();
    // Both take the pointer so nothing of the race under them is pressed.
    UiImage& shade = uiImage(w, screen, "Shade", filling(), SHADE);
    shade.raycastTarget = true;
    s.background222 = shade;
    RawImage& backdrop = rawImage(w, screen, "Backdrop", filling(), textureOf(art::menuBackdrop()));
    backdrop.raycastTarget = true;
    s.background = backdrop;
    s.headingLabel = uiText(w, screen, "Heading", at({0.5f, 1}, {0, -22}, {900, 76}, {0.5f, 1}),
                            "Race Over", 60, YELLOW);
    // Slots 0 to 3 belong to the boxes' own coins; this fifth one is the icon beside the player's
    // total.
    s.coinIcons[4] = rawImage(w, screen, "TotalCoinsIcon", at({1, 1}, {-150, -58}, {46, 46}),
                              textureOf(art::coinIcon()))
                         .gameObject();
    // The pivot on the right edge holds the label 30 from the screen's side, and with right
    // alignment a longer total grows leftwards.
    s.totalCoinsLabel =
        uiText(w, screen, "TotalCoins", at({1, 1}, {-30, -58}, {140, 50}, {1, 0.5f}), "0", 36,
               WHITE, TextAnchor::MiddleRight);
    buildBoxes(w, screen, s);
    buildBadge(w, screen, s);
    // This assigns the whole button list, so it has to run before the save button is appended, or
    // that entry would be lost.
    buildButtons(w, screen, s);
    // It comes in with the other buttons, which keep the first focus.
    s.buttons.push_back(addSaveReplayButton(w, screen).gameObject());
    addResultsReport(w);
}

}  // namespace bendway::scenes
