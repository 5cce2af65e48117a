/*
 * Looks up the live LevelsManager through its static agent whenever the section is asked for, so
 * nothing is kept between calls and a scene without a carousel just gives an empty object. The
 * callback fills the page-wide fields, then passes each card it finds to cardEntry.
 */
#include "game/scenes/CarouselReport.h"

#include <utility>

#include "engine/core/Report.h"
#include "engine/core/World.h"
#include "game/menus/ButtonResponderLevels.h"
#include "game/menus/LevelsManager.h"

namespace bendway::scenes {

namespace {

// A null object counts as not shown, so callers can pass parts that may be unset.
bool shown(const engine::GameObject* g) {
    return g && g->activeInHierarchy();
}

engine::Json cardEntry(const LevelsManager& carousel, const ButtonResponderLevels& card) {
    engine::Json entry = engine::Json::object();
    entry["level"] = card.buttonNumber;
    entry["locked"] = shown(card.levelLockedSet.get());
    entry["rank"] = card.storedRank();
    entry["score"] = shown(card.scoreLabelSet.get()) && card.scoreLabel
                         ? engine::Json(card.scoreLabel->text())
                         : engine::Json();
    // Badges shown with a place's picture, not the empty one.
    int badges = 0;
    // An icon adds one for each texture it matches, so the sum is a count of icons as long as the
    // textures differ from each other.
    for (auto& icon : card.badgeIcons)
        for (auto& t : carousel.badgeTextures)
            badges += icon && shown(&icon->gameObject()) && icon->texture() == t;
    entry["badges"] = badges;
    entry["fullScoreStar"] = shown(card.fullScoreStar.get());
    return entry;
}

}  // namespace

void addCarouselReport(engine::World& world) {
    world.report().add("carousel", [] {
        engine::Json out = engine::Json::object();
        LevelsManager* carousel = LevelsManager::agent.get();
        if (!carousel) return out;
        out["form"] = "carousel";
        out["heading"] = carousel->heading ? carousel->heading->text() : "";
        out["focusedCard"] = carousel->targetTheme;
        out["themeLocked"] = carousel->themeLock && shown(&carousel->themeLock->gameObject());
        out["animating"] = carousel->animationFlag == 1;
        out["loading"] = shown(carousel->loadingBg.get());
        engine::Json cards = engine::Json::array();
        // Numbers start at 1 and those without a card are skipped, so go by an entry's "level",
        // not its place in the array.
        for (int n = 1; n <= carousel->totalLevels; ++n)
            if (ButtonResponderLevels* card = carousel->card(n))
                cards.push(cardEntry(*carousel, *card));
        out["cards"] = std::move(cards);
        return out;
    });
}

}  // namespace bendway::scenes
