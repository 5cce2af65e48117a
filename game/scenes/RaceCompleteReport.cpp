/*
 * Adds a report section that describes the race-complete panel from its live widgets rather than
 * from the race's data, so it tells what the player sees. The section's callback finds the script
 * through RaceComplete::agent, and the helpers read its fields without changing them. Missing or
 * hidden parts give null, false or a left-out row.
 */
#include "game/scenes/RaceCompleteReport.h"

#include <utility>
#include <vector>

#include "engine/core/Report.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/content/art/Flags.h"
#include "game/results/RaceComplete.h"
#include "game/scenes/ReportKit.h"

namespace bendway::scenes {

namespace {

using engine::Json;

// The country of the flag a row shows, or null.
Json flagOf(const RaceComplete& rc, const engine::RawImage* flag) {
    if (!flag || !flag->isActiveAndEnabled()) return nullptr;
    // The textures are compared by identity, and the index that matches is the country's number.
    // The null test keeps an empty flag from matching an unfilled slot.
    for (int f = 0; f < RaceComplete::POSITIONS; ++f)
        if (flag->texture() && flag->texture() == rc.flagImages[size_t(f)])
            return art::flagCountry(f);
    return nullptr;
}

Json standings(const RaceComplete& rc) {
    Json rows = Json::array();
    for (int p = 0; p < RaceComplete::POSITIONS; ++p) {
        const engine::UiImage* strip = rc.imgStrips[size_t(p)].get();
        // Hidden rows are left out, so the array can be shorter than the field. A row's place
        // comes from p, not from its position in the array.
        if (!strip || !strip->gameObject().activeInHierarchy()) continue;
        Json row = Json::object();
        row["place"] = p + 1;
        row["name"] = shownText(rc.playerNameLabels[size_t(p)]);
        row["flag"] = flagOf(rc, rc.rwFlags[size_t(p)].get());
        row["time"] = shownText(rc.timeLabels[size_t(p)]);
        // playerRank counts from 1, so rank 3 marks the row with p = 2.
        row["player"] = p + 1 == rc.playerRank;
        rows.push(std::move(row));
    }
    return rows;
}

Json panel(const RaceComplete& rc) {
    Json out = Json::object();
    out["shown"] = rc.gameObject().activeInHierarchy();
    out["header"] = shownText(rc.headerLabel);
    out["playerRank"] = rc.playerRank;
    out["level"] = shownText(rc.levelLabel);
    out["position"] = shownText(rc.positionLabel);
    out["time"] = shownText(rc.timeLabel);
    out["bestTime"] = shownText(rc.bestTimeLabel);
    // Only the exact NEW_BEST colour counts; a missing label gives false.
    out["newBestTime"] =
        rc.bestTimeLabel && rc.bestTimeLabel->color() == RaceComplete::NEW_BEST;
    // It stays null when no rank medal is shown, as with the lost badge.
    out["badgeRank"] = nullptr;
    for (size_t r = 0; r < rc.badgeImages.size(); ++r)
        if (rc.rwBadge && rc.rwBadge->texture() == rc.badgeImages[r]) out["badgeRank"] = int(r + 1);
    out["standings"] = standings(rc);
    out["shootingResult"] = shown(rc.shootingContent);
    out["congratulation"] = shown(rc.congratsAlert);
    // Every button of the panel, by name, and whether the player sees it.
    Json buttons = Json::object();
    std::vector<engine::Button*> all;
    // Passing true takes in inactive buttons too, so hidden ones are listed as false. The name is
    // the key, so button names have to be unique within the panel.
    rc.gameObject().getComponentsInChildren(all, true);
    for (engine::Button* b : all) buttons[b->gameObject().name()] = b->isActiveAndEnabled();
    out["buttons"] = std::move(buttons);
    out["loading"] = shown(rc.loading);
    return out;
}

}  // namespace

void addRaceCompleteReport(engine::World& world) {
    world.report().add("raceComplete", [] {
        // The agent is looked up on each call, so the section follows the current panel and is
        // null without one.
        const RaceComplete* rc = RaceComplete::agent.get();
        return rc ? panel(*rc) : Json(nullptr);
    });
}

}  // namespace bendway::scenes
