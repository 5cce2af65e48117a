/*
 * Answers from the live page on every call: the callback keeps a Ref to the menu, which it tests
 * because the section can still be asked for once the page is gone, and takes each text through
 * shownText.
 */
#include "game/scenes/ControlsReport.h"

#include "engine/core/Report.h"
#include "engine/core/World.h"
#include "game/controls/ControlsMenu.h"
#include "game/scenes/ReportKit.h"

namespace bendway::scenes {

using namespace engine;

void addControlsReport(World& world, ControlsMenu& menu) {
    Ref<ControlsMenu> ref = &menu;
    world.report().add("controls", [ref] {
        Json r = Json::object();
        ControlsMenu* m = ref.get();
        bool up = m && m->gameObject().activeInHierarchy();
        r["shown"] = up;
        // A hidden or destroyed page gives "shown" as false and no other key, so readers must
        // check it before they look for rows.
        if (!up) return r;
        Json rows = Json::array();
        for (const ControlsMenu::Row& row : m->rows) {
            Json one = Json::object();
            one["action"] = shownText(row.label);
            one["key"] = shownText(row.key);
            one["padButton"] = shownText(row.padButton);
            rows.push(std::move(one));
        }
        r["rows"] = std::move(rows);
        r["prompt"] = shownText(m->promptText);
        r["conflict"] = shownText(m->conflictText);
        r["swap"] = shownText(m->swapText);
        r["deadZone"] = shownText(m->deadZoneText);
        r["sensitivity"] = shownText(m->sensitivityText);
        r["rumble"] = shownText(m->rumbleText);
        return r;
    });
}

}  // namespace bendway::scenes
