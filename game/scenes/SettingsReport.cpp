/*
 * Registers a function that describes the settings screen as JSON each time the report is made. It
 * reads the labels and texts from the panel's own objects, so the report follows what is
 * displayed, and adds the volumes from the audio system for comparison.
 */
#include "game/scenes/SettingsReport.h"

#include "engine/audio/Audio.h"
#include "engine/core/Report.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/content/art/Flags.h"
#include "game/menus/SettingsPanel.h"
#include "game/scenes/ReportKit.h"
#include "game/state/PrefKeys.h"

namespace bendway::scenes {

using namespace engine;

namespace {

// A missing child or a child without Text gives null, which stays distinct from a text that is
// empty.
Json textOf(GameObject& parent, const char* child) {
    Transform* t = parent.transform().find(child);
    Text* text = t ? t->gameObject().getComponent<Text>() : nullptr;
    return text ? Json(text->text()) : Json(nullptr);
}

}  // namespace

void addSettingsReport(World& world, SettingsPanel& panel) {
    // The function may outlive the panel, so it holds a reference it can test; the world is
    // captured plainly and must outlive the report.
    Ref<SettingsPanel> ref = &panel;
    world.report().add("settings", [ref, &world] {
        Json r = Json::object();
        SettingsPanel* p = ref.get();
        bool up = p && p->gameObject().activeInHierarchy();
        r["shown"] = up;
        // A hidden or destroyed panel reports "shown" and nothing else.
        if (!up) return r;
        // Label to value, in the screen's order.
        Json rows = Json::object();
        // Keyed by label, so two rows with the same label would leave just the later one.
        for (const SettingsPanel::Row& row : p->rows) rows[row.label] = shownText(row.value);
        rows["NAME"] = p->nameField ? Json(p->nameField->text()) : Json(nullptr);
        // 0: no flag chosen.
        int flag = keys::readInt(world.prefs(), keys::SELECTED_FLAG);
        // The stored number counts from 1 and the country list from 0: a stored 3 reads entry 2.
        rows["FLAG"] = flag >= 1 ? Json(art::flagCountry(flag - 1)) : Json(nullptr);
        r["rows"] = std::move(rows);
        Json confirm = nullptr;
        if (p->confirming()) {
            GameObject& c = *p->confirmPanel;
            confirm = Json::object();
            Transform* box = c.transform().find("Box");
            confirm["title"] = box ? textOf(box->gameObject(), "Title") : Json(nullptr);
            confirm["text"] = box ? textOf(box->gameObject(), "Text") : Json(nullptr);
        }
        r["confirmation"] = std::move(confirm);
        // What the sound plays at now, which the rows' values must have led to.
        const Audio::Volumes& v = world.audio().volumes();
        Json sound = Json::object();
        sound["master"] = v.master;
        sound["music"] = v.music;
        sound["effects"] = v.effects;
        sound["muted"] = v.muted;
        r["sound"] = std::move(sound);
        return r;
    });
}

}  // namespace bendway::scenes
