/*
 * Describes the leaderboard from what is on screen: texts come from the labels themselves, while
 * flag numbers and ownership come from the entries behind the rows. The registered callback holds
 * the menu by handle and returns an empty object when it is gone.
 */
#include "game/scenes/LeaderboardReport.h"

#include <utility>

#include "engine/core/Report.h"
#include "engine/core/World.h"
#include "game/menus/LeaderboardMenu.h"
#include "game/race/CameraOrbit.h"
#include "game/scenes/OrbitReport.h"
#include "game/scenes/ReportKit.h"

namespace bendway::scenes {

using engine::Json;

namespace {

Json rows(const LeaderboardMenu& menu) {
    Json out = Json::array();
    for (size_t i = 0; i < menu.rows.size(); ++i) {
        const LeaderboardMenu::Row& r = menu.rows[i];
        // Hidden rows are skipped before the entry is looked up, since a row without an entry has
        // no element i in shown().
        if (!r.strip || !r.strip->gameObject().activeInHierarchy()) continue;
        const leaderboard::Entry& entry = menu.shown()[i];
        Json row = Json::object();
        row["place"] = shownText(r.place);
        // A hidden flag is reported as 0, whatever number the entry holds.
        row["flag"] = r.flag && r.flag->gameObject().activeInHierarchy() ? entry.flag : 0;
        row["name"] = shownText(r.name);
        row["value"] = shownText(r.value);
        row["own"] = menu.own(entry);
        out.push(std::move(row));
    }
    return out;
}

}  // namespace

void addLeaderboardReport(engine::World& world, LeaderboardMenu& menu) {
    engine::Ref<LeaderboardMenu> ref = &menu;
    // The world is held by reference, so the callback must not run after the world is destroyed.
    world.report().add("leaderboard", [ref, &world] {
        Json out = Json::object();
        LeaderboardMenu* m = ref.get();
        if (!m) return out;
        out["board"] = m->board();
        out["gameType"] = leaderboard::gameTypeOf(m->board());
        out["level"] = leaderboard::levelOf(m->board());
        out["caption"] = shownText(m->boardCaption);
        out["valueHeading"] = shownText(m->valueHeading);
        out["rows"] = rows(*m);
        out["empty"] = shownText(m->emptyLabel);
        out["orbit"] = orbitState(world.findObjectOfType<CameraOrbit>());
        out["loading"] = shown(m->loading);
        return out;
    });
}

}  // namespace bendway::scenes
