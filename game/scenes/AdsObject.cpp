#include "game/scenes/AdsObject.h"

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gradient.h"
#include "game/content/art/AdArt.h"
#include "game/content/art/Icons.h"
#include "game/menus/PanelKeys.h"
#include "game/scenes/AdsReport.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/HudStyle.h"
#include "game/scenes/SceneKit.h"
#include "game/services/AdCards.h"

namespace bendway::scenes {

using namespace engine;

namespace {

// Above every panel of the game, as an SDK's view is.
constexpr int SORT_ORDER = 100;
const Color NAVY{0.05f, 0.08f, 0.18f, 1};
const Color GREEN{0.2f, 0.75f, 0.35f, 1};

void gradient(GameObject& g, Color32 top, Color32 bottom) {
    auto& gr = g.addComponent<Gradient>();
    gr.setTopColor(top);
    gr.setBottomColor(bottom);
}

// The small "Ad" mark every advert carries.
void adTag(World& w, GameObject& parent, Vec2 anchor, Vec2 position) {
    UiImage& tag = uiImage(w, parent, "AdTag", at(anchor, position, {46, 26}), hud::YELLOW);
    uiText(w, tag.gameObject(), "Text", filling(), "Ad", 18, NAVY, TextAnchor::MiddleCenter,
           false);
}

void callToAction(World& w, GameObject& parent, const UiPlace& place, const char* caption,
                  int fontSize) {
    UiImage& face = uiImage(w, parent, "CallToAction", place, GREEN);
    gradient(face.gameObject(), {90, 220, 120, 255}, {30, 140, 70, 255});
    uiText(w, face.gameObject(), "Caption", filling(), caption, fontSize, hud::WHITE);
}

// A round close control in the corner of a card; closing goes through the cards.
Button& closeControl(World& w, GameObject& parent, Ref<AdCards> cards) {
    UiImage& face = uiImage(w, parent, "Close", at({1, 1}, {-34, -34}, {56, 56}),
                            {0.1f, 0.1f, 0.14f, 0.9f}, textureOf(art::roundButton()));
    face.raycastTarget = true;
    uiText(w, face.gameObject(), "X", filling(), "X", 28, hud::WHITE);
    auto& b = face.gameObject().addComponent<Button>();
    b.onClick = [cards] {
        if (cards) cards->CloseAd();
    };
    return b;
}

// A dimmed screen that takes the pointer, so nothing under the card is pressed.
GameObject& cardScreen(World& w, GameObject& c, const char* name, float shade) {
    GameObject& card = uiObject(w, &c, name, filling()).gameObject();
    uiImage(w, card, "Shade", filling(), {0, 0, 0, shade}).raycastTarget = true;
    return card;
}

void keys(GameObject& card, Button& close, Ref<AdCards> cards) {
    card.addComponent<PanelKeys>().add(close).back = [cards] {
        if (cards) cards->CloseAd();
    };
}

void buildBanner(World& w, GameObject& c, AdCards& cards) {
    // Shown only; a tap on a house advert has nowhere to go.
    UiImage& strip = uiImage(w, c, "Banner", at({0.5f, 0}, {0, 0}, {0, 60}, {0.5f, 0}), NAVY);
    strip.raycastTarget = false;
    gradient(strip.gameObject(), {24, 40, 86, 245}, {8, 14, 34, 245});
    GameObject& b = strip.gameObject();
    uiImage(w, b, "Icon", at({0, 0.5f}, {12, 0}, {48, 48}, {0, 0.5f}), hud::WHITE,
            textureOf(art::adIcon()));
    uiText(w, b, "Title", at({0, 0.5f}, {72, 10}, {600, 28}, {0, 0.5f}), "TURBO TYRES", 24,
           hud::YELLOW, TextAnchor::MiddleLeft);
    uiText(w, b, "Line", at({0, 0.5f}, {72, -13}, {600, 22}, {0, 0.5f}),
           "Grip on every bend. Free to try!", 17, hud::WHITE, TextAnchor::MiddleLeft, false);
    callToAction(w, b, at({1, 0.5f}, {-16, 0}, {130, 42}, {1, 0.5f}), "GET", 24);
    adTag(w, b, {1, 0.5f}, {-180, 0});
    std::vector<Graphic*> parts;
    b.getComponentsInChildren(parts, true);
    for (Graphic* g : parts) g->raycastTarget = false;
    cards.banner = strip.gameObject().getComponent<RectTransform>();
}

void buildInterstitial(World& w, GameObject& c, AdCards& cards, Ref<AdCards> ref) {
    GameObject& card = cardScreen(w, c, "InterstitialCard", 0.72f);
    UiImage& box = uiImage(w, card, "Box", at({0.5f, 0.5f}, {0, 0}, {720, 560}), NAVY);
    box.raycastTarget = true;
    GameObject& b = box.gameObject();
    uiImage(w, b, "Poster", at({0.5f, 1}, {0, -20}, {680, 300}, {0.5f, 1}), hud::WHITE,
            textureOf(art::adPoster()));
    adTag(w, b, {0, 1}, {36, -32});
    uiText(w, b, "Title", at({0.5f, 0}, {0, 194}, {680, 56}), "TURBO TYRES", 48, hud::YELLOW);
    uiText(w, b, "Line", at({0.5f, 0}, {0, 148}, {680, 34}), "Grip on every bend. Free to try!",
           26, hud::WHITE, TextAnchor::MiddleCenter, false);
    callToAction(w, b, at({0.5f, 0}, {0, 70}, {260, 64}), "PLAY FREE", 30);
    Button& close = closeControl(w, b, ref);
    cards.interstitialClose = &close.gameObject();
    cards.interstitialWait = &uiText(w, b, "Wait", at({1, 1}, {-70, -34}, {160, 30}, {1, 0.5f}),
                                     "", 20, hud::WHITE, TextAnchor::MiddleRight);
    keys(card, close, ref);
    cards.interstitialCard = &card;
    card.setActive(false);
}

void buildRewarded(World& w, GameObject& c, AdCards& cards, Ref<AdCards> ref) {
    GameObject& card = cardScreen(w, c, "RewardedCard", 0.9f);
    UiImage& video = uiImage(w, card, "Video", at({0.5f, 0.5f}, {0, 40}, {800, 400}), hud::WHITE,
                             textureOf(art::adPoster()));
    video.raycastTarget = true;
    GameObject& v = video.gameObject();
    adTag(w, v, {0, 1}, {24, -20});
    UiImage& pill = uiImage(w, v, "CountdownBox", at({0, 1}, {82, -18}, {210, 30}, {0, 1}),
                            {0, 0, 0, 0.6f});
    cards.countdown = &uiText(w, pill.gameObject(), "Countdown", filling(), "", 22, hud::WHITE);
    uiImage(w, v, "Track", at({0.5f, 0}, {0, 0}, {800, 10}, {0.5f, 0}), {0, 0, 0, 0.55f});
    UiImage& bar = uiImage(w, v, "Progress", at({0.5f, 0}, {0, 0}, {800, 10}, {0.5f, 0}),
                           hud::YELLOW);
    bar.setFillMethod(FillMethod::Horizontal);
    bar.setFillAmount(0);
    cards.progress = &bar;
    uiText(w, card, "Title", at({0.5f, 0.5f}, {0, -210}, {800, 50}), "TURBO TYRES", 40,
           hud::YELLOW);
    uiText(w, card, "Line", at({0.5f, 0.5f}, {0, -252}, {800, 32}),
           "Watch to the end to earn your reward", 24, hud::WHITE, TextAnchor::MiddleCenter,
           false);
    Button& close = closeControl(w, v, ref);
    cards.rewardedClose = &close.gameObject();
    keys(card, close, ref);
    cards.rewardedCard = &card;
    card.setActive(false);
}

}  // namespace

void addAdsHandler(World& w) {
    addAdsReport(w);
    // The live handler keeps its cards; this copy removes itself.
    bool later = bool(AdsHandler::instance);
    GameObject& c = canvas(w, ADS_CANVAS, SORT_ORDER);
    // The banner lies in the strip the other screens keep clear.
    c.getComponent<Canvas>()->coversInsets = true;
    auto& handler = c.addComponent<AdsHandler>();
    if (later) return;
    auto& cards = c.addComponent<AdCards>();
    cards.handler = &handler;
    buildBanner(w, c, cards);
    cards.banner->gameObject().setActive(false);
    buildInterstitial(w, c, cards, &cards);
    buildRewarded(w, c, cards, &cards);
}

}  // namespace bendway::scenes
