/*
 * Adds a report section that describes the main menu from its widgets. The mode cards are found by
 * object name in the world, while the name, best score, bubble and unlock picture are reached
 * through the two menu scripts. If either script is gone, the section holds the mode list alone.
 */
#include "game/scenes/MainMenuReport.h"

#include "engine/core/Report.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/menus/GUIEvents.h"
#include "game/menus/MainMenu.h"
#include "game/scenes/MainMenuScene.h"

namespace bendway::scenes {

using namespace engine;

namespace {

struct Mode {
    const char* button;
    int gameType;  // 0: not available
};
// These names must match the cards the menu scene creates. The order here is the order in the
// report, not that of the cards on the screen.
constexpr Mode MODES[] = {{RALLY_BUTTON, 1},         {KNOCK_OUT_BUTTON, 2},
                          {POLICE_CRASH_BUTTON, 3},  {SMASH_N_CRASH_BUTTON, 4},
                          {SHOOTING_BUTTON, 5},      {DRIFT_BUTTON, 0}};

// A missing child and a child without a Text component both give an empty string.
std::string textOf(const GameObject& parent, const char* child) {
    Transform* t = parent.transform().find(child);
    Text* text = t ? t->gameObject().getComponent<Text>() : nullptr;
    return text ? text->text() : "";
}

Json modeEntry(World& w, const Mode& mode) {
    Json entry = Json::object();
    GameObject* card = w.find(mode.button);
    // A card that is not found leaves an empty object, so the later modes keep their places in the
    // list.
    if (!card) return entry;
    Transform* lock = card->transform().find("Lock");
    entry["title"] = textOf(*card, "Caption");
    entry["gameType"] = mode.gameType;
    // Type 0 is tested first, so such a mode is unavailable with or without a lock. A card built
    // without a lock, such as the racing one, counts as open.
    entry["state"] = mode.gameType == 0                                  ? "unavailable"
                     : lock && lock->gameObject().activeInHierarchy() ? "locked"
                                                                         : "open";
    return entry;
}

}  // namespace

void addMainMenuReport(World& world, MainMenu& menu, GUIEvents& events) {
    // References that can be tested, because the callback is kept after this function returns.
    Ref<MainMenu> m = &menu;
    Ref<GUIEvents> ev = &events;
    world.report().add("mainMenu", [&world, m, ev] {
        Json r = Json::object();
        Json modes = Json::array();
        for (const Mode& mode : MODES) modes.push(modeEntry(world, mode));
        r["modes"] = std::move(modes);
        if (!ev || !m) return r;
        r["name"] = ev->playerNameField ? ev->playerNameField->text() : "";
        r["shootingBest"] = m->shootingBest ? m->shootingBest->text() : "";
        r["openRacingLevels"] = ev->pref_PlaySmashAndCrash;
        r["levelsToUnlock"] = ev->smashNCrashToUnlock;
        RectTransform* bubble = ev->levelLockAlert.get();
        // A bubble that is active but scaled to zero does not count as up.
        bool bubbleUp = bubble && bubble->gameObject().activeInHierarchy() &&
                        bubble->transform().localScale().x > 0;
        r["bubble"] = bubbleUp ? Json(textOf(bubble->gameObject(), "Text")) : Json();
        r["unlockPicture"] = ev->unlockPictureShown();
        return r;
    });
}

}  // namespace bendway::scenes
