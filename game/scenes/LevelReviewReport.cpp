/*
 * Adds a report section built from the LevelReview script and the flag button, both looked up
 * through their agents when the callback runs. Names and flags of the rows come from the labels
 * and pictures on the screen, while the selected flag comes from the stored preference, so a row
 * that was not redrawn shows up as a difference. Without a review script the section is an empty
 * object.
 */
#include "game/scenes/LevelReviewReport.h"

#include <algorithm>
#include <utility>

#include "engine/core/Report.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "game/content/art/Flags.h"
#include "game/menus/ButtonResponderFlag.h"
#include "game/menus/LevelReview.h"
#include "game/scenes/FlagPicker.h"
#include "game/scenes/LevelReviewScene.h"
#include "game/state/PrefKeys.h"

namespace bendway::scenes {

using engine::Json;

namespace {

// The flag number (1..16) a row's picture shows, 0 for none.
int shownFlag(const LevelReview& review, const engine::RawImage* image) {
    // A disabled picture counts as no flag, whatever texture it still holds.
    if (!image || !image->enabled()) return 0;
    auto it = std::find(review.flagImages.begin(), review.flagImages.end(), image->texture());
    // The texture at index 0 is flag 1; a texture that is not in the list gives 0.
    return it == review.flagImages.end() ? 0 : int(it - review.flagImages.begin()) + 1;
}

Json flagEntry(int flag) {
    Json entry = Json::object();
    entry["flag"] = flag;
    // Flags count from 1 here but flagCountry counts from 0, so flag 5 asks for index 4. Flag 0
    // gets an empty country.
    entry["country"] = flag >= 1 ? art::flagCountry(flag - 1) : "";
    return entry;
}

Json rows(const LevelReview& review) {
    Json list = Json::array();
    for (int r = 0; r < LevelReview::ROWS; ++r) {
        const engine::Text* name = review.playerNameLabels[size_t(r)].get();
        Json entry = flagEntry(shownFlag(review, review.rwFlags[size_t(r)].get()));
        entry["name"] = name ? name->text() : "";
        entry["player"] = r == LevelReview::PLAYER_ROW;
        list.push(std::move(entry));
    }
    return list;
}

Json buttons(engine::World& world) {
    Json list = Json::array();
    for (const char* name : {START_BUTTON, BACK_BUTTON}) {
        // A button that is not found still gets its entry, with shown and enabled both false.
        engine::GameObject* o = world.find(name);
        auto* b = o ? o->getComponent<engine::Button>() : nullptr;
        Json entry = Json::object();
        entry["name"] = name;
        entry["shown"] = bool(o);
        entry["enabled"] = b && b->usable();
        list.push(std::move(entry));
    }
    // This button is a ButtonResponderFlag, so its state comes from that script and not from a
    // Button component.
    ButtonResponderFlag* flag = ButtonResponderFlag::agent.get();
    Json entry = Json::object();
    entry["name"] = FLAG_BUTTON;
    entry["shown"] = flag && flag->gameObject().activeInHierarchy();
    entry["enabled"] = flag && flag->takesInput();
    list.push(std::move(entry));
    return list;
}

}  // namespace

void addLevelReviewReport(engine::World& world) {
    world.report().add("levelReview", [&world] {
        Json out = Json::object();
        LevelReview* review = LevelReview::agent.get();
        if (!review) return out;
        out["level"] = review->level();
        out["title"] = review->levelNameLabel ? review->levelNameLabel->text() : "";
        out["rows"] = rows(*review);
        int stored = keys::readInt(world.prefs(), keys::SELECTED_FLAG);
        // A stored number outside 1 to FLAG_COUNT is reported as 0, which also keeps the index for
        // flagCountry in range.
        Json selected = flagEntry(stored >= 1 && stored <= art::FLAG_COUNT ? stored : 0);
        ButtonResponderFlag* flag = ButtonResponderFlag::agent.get();
        selected["selectorOpen"] = flag && flag->selectorShown();
        out["selectedFlag"] = std::move(selected);
        out["buttons"] = buttons(world);
        out["loading"] = review->loading && review->loading->activeSelf();
        return out;
    });
}

}  // namespace bendway::scenes
