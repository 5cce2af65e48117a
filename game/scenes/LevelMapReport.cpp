/*
 * Adds a report section whose callback reads the level map through LevelSelection::agent and that
 * class's static fields. It walks the level buttons under the map's content and describes each
 * from its stored rank and from the picture it shows, so the two can differ. The topmost key panel
 * supplies the focused object that each button is compared with. With no map or no content the
 * section is an empty object.
 */
#include "game/scenes/LevelMapReport.h"

#include <utility>

#include "engine/core/Report.h"
#include "engine/core/World.h"
#include "game/menus/ButtonResponderLevel.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/PanelKeys.h"

namespace bendway::scenes {

namespace {

// The index is a position in the map's badgeImages, so 2 gives "silver" and -1, for no match,
// gives "none".
const char* badgeName(int rank) {
    static const char* NAMES[] = {"open", "gold", "silver", "bronze"};
    return rank >= 0 && rank <= 3 ? NAMES[rank] : "none";
}

engine::Json levels(const LevelSelection& map, const engine::GameObject* focus) {
    engine::Json list = engine::Json::array();
    // Levels count from 1 up to the number of children; a number without a button is left out of
    // the list.
    for (int n = 1; n <= map.scrollRect->transform().childCount(); ++n) {
        ButtonResponderLevel* b = map.levelButton(n);
        if (!b) continue;
        int rank = b->storedRank();
        // What the picture shows now, which lags the store during the hand-over.
        auto* icon = b->lockedSet ? b->lockedSet->gameObject().getComponent<engine::RawImage>()
                                  : nullptr;
        // Stays -1 when the icon is missing or shows some other picture, such as the lock.
        int shown = -1;
        for (size_t i = 0; icon && i < map.badgeImages.size(); ++i)
            if (icon->texture() == map.badgeImages[i]) shown = int(i);
        engine::Json entry = engine::Json::object();
        entry["level"] = n;
        entry["state"] = rank == -1 ? "locked" : "open";
        entry["rank"] = rank;
        entry["badge"] = badgeName(shown);
        entry["watchVideo"] = b->watchVideoButton && b->watchVideoButton->activeInHierarchy();
        entry["enabled"] = b->inputEnabled();
        entry["focused"] = focus == &b->gameObject();
        list.push(std::move(entry));
    }
    return list;
}

}  // namespace

void addLevelMapReport(engine::World& world) {
    world.report().add("levelMap", [&world] {
        engine::Json out = engine::Json::object();
        LevelSelection* map = LevelSelection::agent.get();
        if (!map || !map->scrollRect) return out;
        PanelKeys* keys = PanelKeys::topmost(world);
        out["gameType"] = LevelSelection::gameType;
        out["heading"] = map->heading ? map->heading->text() : "";
        out["highestOpenLevel"] = LevelSelection::focusedLevel;
        out["animating"] = map->animationFlag == 1;
        out["loading"] = map->loading && map->loading->activeInHierarchy();
        out["levels"] = levels(*map, keys ? keys->focused() : nullptr);
        engine::Text* alert = map->alertText();
        // An alert that is active but scaled to zero is not on view, so it is reported as an empty
        // value.
        bool shown = map->alert && map->alert->gameObject().activeInHierarchy() &&
                     map->alert->transform().localScale().x > 0;
        out["alert"] = shown && alert ? engine::Json(alert->text()) : engine::Json();
        return out;
    });
}

}  // namespace bendway::scenes
