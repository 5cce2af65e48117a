/*
 * On each call the registered function walks the world's objects afresh and gives one entry per
 * ButtonListener found; it holds the world by reference, so it must not be called after the world
 * is gone.
 */
#include "game/scenes/ButtonsReport.h"

#include <utility>

#include "engine/core/Report.h"
#include "engine/core/World.h"
#include "game/menus/ButtonListener.h"

namespace bendway::scenes {

void addButtonsReport(engine::World& world) {
    world.report().add("buttons", [&world] {
        engine::Json list = engine::Json::array();
        for (auto& o : world.objects()) {
            auto* b = o->getComponent<ButtonListener>();
            // Inactive buttons stay listed with "active" false; those being destroyed are dropped.
            if (!b || o->isDestroying()) continue;
            engine::Rect r = b->hitRect();
            engine::Json entry = engine::Json::object();
            entry["name"] = o->name();
            entry["active"] = o->activeInHierarchy();
            entry["enabled"] = b->inputEnabled();
            entry["held"] = b->held();
            entry["rect"] = engine::Json::Array{r.x, r.y, r.width, r.height};
            list.push(std::move(entry));
        }
        return list;
    });
}

}  // namespace bendway::scenes
