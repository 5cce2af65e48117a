/*
 * Builds the level map in one of two forms, chosen from the stored preferences when the scene is
 * built. For the list form it lays out one card per level inside a scrolling content object and
 * puts the LevelSelection script on the list itself. That script is then given the heading,
 * content, badges, alert, back button and overlay it works with. Key focus is set up after the
 * cards, because its order depends on which level the list opens at. The report sections are added
 * at the end.
 */
#include "game/scenes/LevelSelectionScene.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "game/content/LevelData.h"
#include "game/content/art/Icons.h"
#include "game/content/art/LevelArt.h"
#include "game/menus/ButtonResponderLevel.h"
#include "game/menus/LevelListScroll.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/PanelKeys.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/ButtonsReport.h"
#include "game/scenes/HudStyle.h"
#include "game/scenes/LevelCarouselScene.h"
#include "game/scenes/LevelMapReport.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SoundBank.h"
#include "game/state/PrefKeys.h"

namespace bendway::scenes {

using namespace engine;

namespace {

// The alert's own canvas uses this plus one, so the two must stay in step.
constexpr int SORT_ORDER = 10;
const Vec2 CENTRE{0.5f, 0.5f};
const Color NAVY{0.03f, 0.06f, 0.15f, 1};
const Color BUTTON_BLUE{0.2f, 0.42f, 0.85f, 1};
const Color VIDEO_RED{0.85f, 0.25f, 0.2f, 1};
// Canvas units: the list's height, a level's slot and the margins at its two
// ends (the right one lets the last level reach the middle of a wide screen).
constexpr float LIST_HEIGHT = 460, SPACING = 310, LEFT_MARGIN = 60, RIGHT_MARGIN = 560;

// A standard button on a pill face with a caption.
Button& pillButton(World& w, GameObject& parent, const char* name, const UiPlace& place,
                   Color tint, const char* caption, int fontSize, std::function<void()> onClick) {
    return menuButton(w, parent, name, place, tint, textureOf(art::pillButton()), caption,
                      fontSize, std::move(onClick));
}

// Makes one card and ties its parts to a ButtonResponderLevel. The lock and the video button are
// both created here for every level, and this function does not decide which of them a level
// shows.
ButtonResponderLevel& levelButton(World& w, GameObject& content, int level) {
    // The half step puts a card in the middle of its slot: level 1 is at 60 + 310 * 0.5 = 215 and
    // level 2 at 525.
    float x = LEFT_MARGIN + SPACING * (float(level) - 0.5f);
    GameObject& card = uiObject(w, &content, LEVEL_BUTTON + std::to_string(level),
                                at({0, 0.5f}, {x, 20}, {art::CARD_WIDTH, art::CARD_HEIGHT}, CENTRE))
                           .gameObject();
    auto& face = card.addComponent<RawImage>();
    face.setTexture(textureOf(art::levelCard()));
    face.raycastTarget = true;  // a drag that starts on a level scrolls the list
    auto& button = card.addComponent<ButtonResponderLevel>();
    button.buttonNumber = level;
    button.headingLabel = uiText(w, card, "Title", at({0.5f, 1}, {0, -44}, {240, 50}),
                                 "LEVEL " + std::to_string(level), 34, hud::WHITE);
    uiText(w, card, "Number", at(CENTRE, {0, -92}, {200, 90}), std::to_string(level), 72,
           {1, 1, 1, 0.85f});

    // This one picture serves as lock and as badge. The map report compares its texture with
    // badgeImages to tell which is showing, so the RawImage must stay on this same object.
    GameObject& lock = uiObject(w, &card, LOCKED_SET, at(CENTRE, {0, 10}, {110, 110}, CENTRE))
                           .gameObject();
    lock.addComponent<RawImage>().setTexture(textureOf(art::lockIcon()));
    button.lockedSet = lock.getComponent<RectTransform>();

    // The press handler tests this reference, so it does nothing once the card's script is gone.
    Ref<ButtonResponderLevel> script = &button;
    Button& video = pillButton(w, card, WATCH_VIDEO_BUTTON,
                               at({0.5f, 0}, {0, -44}, {220, 56}, CENTRE), VIDEO_RED, "  UNLOCK",
                               26, [script] {
                                   if (script) script->WatchVideoAd();
                               });
    // A child of the video button, so it shows and hides together with it.
    uiImage(w, video.gameObject(), "Icon", at({0, 0.5f}, {30, 0}, {44, 44}, CENTRE), hud::WHITE,
            textureOf(art::videoIcon()));
    button.watchVideoButton = &video.gameObject();
    return button;
}

// The shared alert: slides in with the unlock news, or pops over a level
// as a bubble. Its first child carries the text.
RectTransform& buildAlert(World& w, GameObject& canvas, LevelSelection& map) {
    UiImage& box =
        uiImage(w, canvas, LEVEL_MAP_ALERT,
                at(CENTRE, {0, 10}, {art::ALERT_WIDTH, art::ALERT_HEIGHT}, CENTRE), hud::WHITE,
                textureOf(art::alertBox()));
    GameObject& g = box.gameObject();
    // Its keys come before the list's, even when it slides in as the map wakes.
    g.addComponent<Canvas>().setSortOrder(SORT_ORDER + 1);
    uiText(w, g, "Text", at(CENTRE, {0, 30}, {320, 100}, CENTRE), "", 28, hud::YELLOW);
    Ref<LevelSelection> script = &map;
    // Used for both the OK button and the back key, so either one dismisses the alert through the
    // map script.
    auto close = [script] {
        if (script) script->DisableHelpAlert();
    };
    Button& ok = pillButton(w, g, ALERT_CLOSE, at({0.5f, 0}, {0, 44}, {150, 54}, CENTRE),
                            BUTTON_BLUE, "OK", 28, close);
    // The key panel sits on the OK button's own object and not on the box. That same object is
    // what the map holds as alertClose.
    ok.gameObject().addComponent<PanelKeys>().add(ok).back = close;
    map.alertClose = &ok.gameObject();
    return *box.gameObject().getComponent<RectTransform>();
}

void buildLevelList(World& w) {
    addSoundBank(w);
    GameObject& cam = w.createObject("MenuCamera");
    cam.addComponent<Camera>().backgroundColor = NAVY;

    GameObject& c = canvas(w, LEVEL_MAP_CANVAS, SORT_ORDER);
    uiImage(w, c, "Backdrop", filling(), hud::WHITE, textureOf(art::mapBackdrop()));
    Text& heading = uiText(w, c, "Heading", at({0.5f, 1}, {0, -135}, {900, 80}), "Select Level",
                           48, hud::YELLOW);

    RectTransform& list = uiObject(w, &c, LEVEL_LIST,
                                   {.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f},
                                    .position = {0, -20}, .size = {0, LIST_HEIGHT}});
    GameObject& listObject = list.gameObject();
    // Fully transparent but still a pointer target, so a drag that starts in the gap between two
    // cards also scrolls the list.
    uiImage(w, listObject, "DragArea", filling(), {0, 0, 0, 0}).raycastTarget = true;
    // Cuts off the cards that lie outside the list's area, since the content is far wider than the
    // screen.
    listObject.addComponent<RectMask>();
    // With 30 levels the width is 60 + 310 * 30 + 560 = 9920 and the last card's centre is at
    // 9205. That leaves 715 to its right, so the last level can reach the middle of a view up to
    // 1430 wide.
    RectTransform& content =
        uiObject(w, &listObject, LEVEL_CONTENT,
                 at({0, 0.5f}, {0, 0},
                    {LEFT_MARGIN + SPACING * LEVEL_COUNT + RIGHT_MARGIN, LIST_HEIGHT}, {0, 0.5f}));
    auto& scroll = listObject.addComponent<ScrollRect>();
    scroll.content = &content;
    scroll.vertical = false;
    auto& map = listObject.addComponent<LevelSelection>();
    map.heading = &heading;
    // Despite its name this field holds the content's transform, not the ScrollRect. The map
    // report takes its child count as the number of levels, so other objects should not be put
    // under the content.
    map.scrollRect = &content;
    // The order is fixed: index 0 is the open badge and 1 to 3 are the ranks. The map report names
    // badges by these positions.
    map.badgeImages = {textureOf(art::openBadge()), textureOf(art::rankBadge(1)),
                       textureOf(art::rankBadge(2)), textureOf(art::rankBadge(3))};

    std::vector<ButtonResponderLevel*> levels;
    for (int n = 1; n <= LEVEL_COUNT; ++n)
        levels.push_back(&levelButton(w, content.gameObject(), n));

    Ref<LevelSelection> script = &map;
    auto back = [script] {
        // Ignored unless animationFlag is 0, so the player cannot leave in the middle of an
        // animation.
        if (script && script->animationFlag == 0) script->LoadFirstScene();
    };
    map.backButton = &pillButton(w, c, LEVEL_MAP_BACK, at({0, 1}, {120, -70}, {170, 64}, CENTRE),
                                 BUTTON_BLUE, "BACK", 30, back);

    map.alert = &buildAlert(w, c, map);

    UiImage& shade = uiImage(w, c, LEVEL_MAP_LOADING, filling(), {0.02f, 0.03f, 0.08f, 0.9f});
    // Keeps presses from reaching the map while the overlay is up.
    shade.raycastTarget = true;
    uiText(w, shade.gameObject(), "Text", at(CENTRE, {0, 0}, {600, 80}), "Loading...", 48,
           hud::YELLOW);
    map.loading = &shade.gameObject();

    // Focus starts on the level the list opens at.
    auto& keys = c.addComponent<PanelKeys>();
    // Clamped because it is used as an index below: an opening level of 0 becomes 1, and one past
    // the end becomes the last level.
    int first = std::clamp(LevelSelection::openingLevel(w.prefs()), 1, LEVEL_COUNT);
    keys.add(*levels[size_t(first - 1)]);
    // The other levels follow in number order. The first one is skipped here so that it is not
    // added twice.
    for (ButtonResponderLevel* b : levels)
        if (b->buttonNumber != first) keys.add(*b);
    // The video buttons come after the levels, so adding them does not disturb the order of the
    // cards.
    for (ButtonResponderLevel* b : levels)
        keys.add(*b->watchVideoButton->getComponent<Button>());
    keys.add(*map.backButton).back = back;
    // Gets both the scroll view and the key panel, so it can be added only after the two exist.
    auto& follow = listObject.addComponent<LevelListScroll>();
    follow.scroll = &scroll;
    follow.keys = &keys;

    addButtonsReport(w);
    addLevelMapReport(w);
}

}  // namespace

void buildLevelSelectionScene(World& w) {
    if (keys::carouselForm(w.prefs()))
        buildLevelCarousel(w);
    else
        buildLevelList(w);
}

}  // namespace bendway::scenes
