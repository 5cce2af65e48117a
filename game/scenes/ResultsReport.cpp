/*
 * Describes the results screen as the player sees it, reading the widgets held by
 * RaceCompletedStats; text that is hidden comes out as null.
 */
#include "game/scenes/ResultsReport.h"

#include <utility>

#include "engine/core/Report.h"
#include "engine/core/World.h"
#include "game/results/RaceCompletedStats.h"
#include "game/scenes/ReportKit.h"

namespace bendway::scenes {

namespace {

using engine::Json;

// A box the player sees: its count and what it counts to.
Json box(const RaceCompletedStats& s, size_t b, const engine::Ref<engine::Text>& count,
         const engine::Ref<engine::Text>& outOf) {
    // A hidden box is null as a whole; in a visible one, count and outOf can each still be null.
    if (!shown(s.statsBoxes[b])) return nullptr;
    Json out = Json::object();
    out["count"] = shownText(count);
    out["outOf"] = shownText(outOf);
    return out;
}

Json screen(const RaceCompletedStats& s) {
    Json out = Json::object();
    out["shown"] = s.gameObject().activeInHierarchy();
    out["state"] = s.animationFlag;
    out["heading"] = shownText(s.headingLabel);
    out["rank"] = s.rank;
    out["badgeRank"] = nullptr;
    // The last icon is the lost badge, so the loop stops before it. With four icons r runs from 0
    // to 2 and yields ranks 1 to 3; a lost badge leaves null.
    for (size_t r = 0; r + 1 < s.positionIcons.size(); ++r)
        if (s.badge && s.badge->texture() == s.positionIcons[r]) out["badgeRank"] = int(r + 1);
    out["position"] = shownText(s.positionLabel);
    Json boxes = Json::object();
    boxes["total"] = box(s, 0, s.mainScore, s.mainScoreMaximum);
    boxes["first"] = box(s, 1, s.score_1, s.scoreMaximum_1);
    boxes["coins"] = box(s, 2, s.score_2, s.scoreMaximum_2);
    // This box has no maximum, so its outOf is null.
    boxes["third"] = box(s, 3, s.score_3, nullptr);
    out["boxes"] = std::move(boxes);
    out["caption"] = shownText(s.smallPositionLabel);
    out["bestScore"] = shown(s.bestStarIcon);
    out["coins"] = shownText(s.totalCoinsLabel);
    Json buttons = Json::object();
    for (const auto& b : s.buttons)
        if (b) buttons[b->name()] = b->activeInHierarchy();
    out["buttons"] = std::move(buttons);
    return out;
}

}  // namespace

void addResultsReport(engine::World& world) {
    // The script is looked up each time the section is made, and null stands for no screen.
    world.report().add("results", [] {
        const RaceCompletedStats* s = RaceCompletedStats::agent.get();
        return s ? screen(*s) : Json(nullptr);
    });
}

}  // namespace bendway::scenes
