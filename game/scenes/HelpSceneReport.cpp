/*
 * Registers a callback that reads the live page objects through a handle whenever the section is
 * asked for, and gives an empty object once the menu is gone.
 */
#include "game/scenes/HelpSceneReport.h"

#include "engine/core/Report.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/menus/HelpPages.h"

namespace bendway::scenes {

using namespace engine;

void addHelpSceneReport(World& world, HelpPages& pages) {
    Ref<HelpPages> ref = &pages;
    world.report().add("helpScene", [ref] {
        Json r = Json::object();
        HelpPages* p = ref.get();
        if (!p) return r;
        // Pages count from 0 inside and from 1 in the report.
        r["page"] = p->page() + 1;
        r["pages"] = int(p->pages.size());
        GameObject* shown = p->pages[size_t(p->page())].get();
        Transform* heading = shown ? shown->transform().find("Heading") : nullptr;
        Text* text = heading ? heading->gameObject().getComponent<Text>() : nullptr;
        r["heading"] = text ? text->text() : "";
        return r;
    });
}

}  // namespace bendway::scenes
