/*
 * Builds the level selection as a carousel: a backdrop, a heading, an empty holder for the cards
 * and a back button. LevelsManager sits on that holder and receives the pictures, colours and
 * widgets, together with two templates that name a builder function for the card and for the
 * locked label. No card is built directly here; buildCard and buildLockedLabel are only handed
 * over. Both return objects without a parent, so whoever creates them has to place them in the
 * canvas.
 */
#include "game/scenes/LevelCarouselScene.h"

#include <string>

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "game/content/LevelData.h"
#include "game/content/art/ControlIcons.h"
#include "game/content/art/Icons.h"
#include "game/content/art/LevelArt.h"
#include "game/content/art/Themes.h"
#include "game/hud/UIFadeOut.h"
#include "game/menus/ButtonResponderLevels.h"
#include "game/menus/LevelsManager.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/ButtonsReport.h"
#include "game/scenes/CarouselReport.h"
#include "game/scenes/HudStyle.h"
#include "game/scenes/LevelSelectionScene.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SoundBank.h"

namespace bendway::scenes {

using namespace engine;

namespace {

constexpr int SORT_ORDER = 10;
const Vec2 CENTRE{0.5f, 0.5f};
const Color NAVY{0.03f, 0.06f, 0.15f, 1};
const Color BUTTON_BLUE{0.2f, 0.42f, 0.85f, 1};
// Canvas units: a card, and its level picture.
constexpr float CARD_WIDTH = 440, CARD_HEIGHT = 480, PICTURE_WIDTH = 400, PICTURE_HEIGHT = 236;
constexpr float BADGE = 64;

// The texture may be null for pictures that get theirs later, such as the card's level picture and
// the theme backdrop.
RawImage& rawImage(World& w, GameObject& parent, std::string name, const UiPlace& place,
                   const TexturePtr& texture, Color color = hud::WHITE) {
    GameObject& g = uiObject(w, &parent, std::move(name), place).gameObject();
    auto& image = g.addComponent<RawImage>();
    image.setTexture(texture);
    image.setColor(color);
    return image;
}

// Builds a blank card and stores its changing parts in ButtonResponderLevels. Number and picture
// start empty, the score at 0 and the badges as open ones. The lock veil, the star and the outline
// are all created too, so what a given level does not need has to be hidden afterwards.
GameObject& buildCard(World& w) {
    GameObject& card =
        uiObject(w, nullptr, "Card", at(CENTRE, {0, 0}, {CARD_WIDTH, CARD_HEIGHT})).gameObject();
    auto& c = card.addComponent<ButtonResponderLevels>();
    c.mapBg = rawImage(w, card, "Background", filling(), textureOf(art::levelCard()));
    UiImage& frame = uiImage(w, card, "Outline", filling(), hud::WHITE);
    frame.setSprite({textureOf(art::focusFrame())});
    // On a stretched rectangle the size delta is added to the parent's size, so the outline
    // measures 456 by 496 and stands out 8 units on each side of the card.
    frame.gameObject().getComponent<RectTransform>()->setSizeDelta({16, 16});
    c.outline = frame;
    c.mapIcon = rawImage(w, card, "Picture",
                         at({0.5f, 1}, {0, -24}, {PICTURE_WIDTH, PICTURE_HEIGHT}, {0.5f, 1}),
                         nullptr);
    c.levelNumberLabel = uiText(w, card, "Number", at({0.5f, 1}, {0, -292}, {300, 60}, CENTRE),
                                "", 52, hud::WHITE);

    GameObject& scores =
        uiObject(w, &card, "ScoreSet", at({0.5f, 1}, {0, -350}, {300, 48}, CENTRE)).gameObject();
    c.scoreLabelSet = &scores;
    c.scoreLabel = uiText(w, scores, "Score", filling(), "0", 36, hud::YELLOW);
    for (int slot = 0; slot < 3; ++slot) {
        // Slots 0 to 2 land at -76, 0 and 76: badges 64 wide with 12 between them, centred on the
        // card.
        Vec2 place{(float(slot) - 1) * (BADGE + 12), -420};
        c.badgeIcons[size_t(slot)] =
            rawImage(w, card, "Badge" + std::to_string(slot),
                     at({0.5f, 1}, place, {BADGE, BADGE}, CENTRE), textureOf(art::openBadge()));
    }
    c.fullScoreStar = &rawImage(w, card, "FullScoreStar", at({1, 1}, {-40, -40}, {72, 72}, CENTRE),
                                textureOf(art::starIcon(true)))
                           .gameObject();

    // A veil over the card; its picture is the lock then.
    c.levelLockedSet = &uiImage(w, card, "LockedSet", filling(), {0, 0, 0, 0.35f}).gameObject();
    return card;
}

// A pill with its caption that fades and goes; anchored at the bottom-left
// corner, so that its anchored position is a point on the canvas.
GameObject& buildLockedLabel(World& w) {
    // The pivot is the centre, so the position given to the label is where its middle goes, while
    // the anchor in the corner makes that position count from the canvas's bottom left.
    GameObject& g = uiObject(w, nullptr, LOCKED_LABEL, at({0, 0}, {0, 0}, {560, 70}, CENTRE))
                        .gameObject();
    auto& pill = g.addComponent<UiImage>();
    pill.setSprite({textureOf(art::pillButton())});
    pill.setColor({0.1f, 0.1f, 0.2f, 0.9f});
    // The label must not take the pointer, or it would block the cards beneath it while it fades.
    pill.raycastTarget = false;
    uiText(w, g, "Text", filling(), "Level Locked! Win the level before it.", 30, hud::YELLOW);
    auto& fade = g.addComponent<UIFadeOut>();
    fade.duration = 1.5f;
    fade.shouldRotate = false;
    return g;
}

}  // namespace

void buildLevelCarousel(World& w) {
    addSoundBank(w);
    GameObject& cam = w.createObject("MenuCamera");
    cam.addComponent<Camera>().backgroundColor = NAVY;

    GameObject& c = canvas(w, LEVEL_MAP_CANVAS, SORT_ORDER);
    // The backdrop is created before the other widgets so that they are drawn over it. Its
    // slightly grey tint darkens the picture.
    RawImage& theme = rawImage(w, c, "Theme", filling(), nullptr, {0.8f, 0.8f, 0.85f, 1});
    RawImage& themeLock = rawImage(w, c, "ThemeLock", at({1, 1}, {-100, -100}, {130, 130}, CENTRE),
                                   textureOf(art::lockIcon()));
    Text& heading = uiText(w, c, "Heading", at({0.5f, 1}, {0, -60}, {900, 80}), "Select Level", 48,
                           hud::YELLOW);

    GameObject& holder = uiObject(w, &c, "Carousel", filling()).gameObject();
    // The cards' parent is one card in size and sits 30 units below the centre, leaving more room
    // for the heading.
    GameObject& content =
        uiObject(w, &holder, CAROUSEL_CARDS, at(CENTRE, {0, -30}, {CARD_WIDTH, CARD_HEIGHT}))
            .gameObject();
    auto& carousel = content.addComponent<LevelsManager>();
    carousel.lockTexture = textureOf(art::lockIcon());
    carousel.theme = theme;
    carousel.themeLock = themeLock;
    carousel.heading = heading;
    // Levels count from 1 and the lists from 0, so the picture of level n is at index n - 1. Both
    // lists get an entry on each pass and stay equally long. Levels with the same theme use the
    // same picture.
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        TexturePtr picture = textureOf(art::levelPicture(art::themeIndex(levelData(n).theme)));
        carousel.themeTextures.push_back(picture);
        carousel.mapTextures.push_back(picture);
    }
    // Ranks 1 to 3 are stored at indices 0 to 2.
    carousel.badgeTextures = {textureOf(art::rankBadge(1)), textureOf(art::rankBadge(2)),
                              textureOf(art::rankBadge(3))};
    carousel.mapBgTexture = textureOf(art::levelCard());
    carousel.borderColors = {hud::YELLOW, {0.4f, 0.85f, 1, 1}, {0.35f, 0.55f, 1, 1},
                             {1, 0.45f, 0.3f, 1}};
    // The function is passed, not called. The names given here match the names the builders give
    // their objects.
    carousel.cardTemplate = {"Card", buildCard};
    carousel.labelTemplate = {LOCKED_LABEL, buildLockedLabel};

    // The handler below may be called after the carousel is gone, so it goes through a handle.
    Ref<LevelsManager> script = &carousel;
    menuButton(w, c, LEVEL_MAP_BACK, at({0, 1}, {120, -70}, {170, 64}, CENTRE), BUTTON_BLUE,
               textureOf(art::pillButton()), "BACK", 30, [script] {
                   // The press is ignored while animationFlag is not 0, so the scene is not left
                   // in the middle of a carousel movement.
                   if (script && script->animationFlag == 0) script->LoadFirstScene();
               });
    carousel.loadingBg = &loadingOverlay(w, c);

    // The reports are added last, when the canvas and the carousel they describe exist.
    addButtonsReport(w);
    addCarouselReport(w);
}

}  // namespace bendway::scenes
