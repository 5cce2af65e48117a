/*
 * Builds the run report in one pass over the graphics the last layout gathered, then one over its
 * selectables. The first pass names the canvases in draw order and picks out the texts that show;
 * the second notes each widget's flag and state. Entries are tied to their canvas by name alone,
 * through canvasOf().
 */
#include "engine/ui/ScreenReport.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

const char* stateName(SelectionState s) {
    switch (s) {
        case SelectionState::Normal: return "normal";
        case SelectionState::Highlighted: return "highlighted";
        case SelectionState::Pressed: return "pressed";
        case SelectionState::Disabled: return "disabled";
    }
    return "normal";
}

std::string canvasOf(const GameObject& g) {
    const Canvas* c = g.getComponentInParent<Canvas>();
    return c ? c->gameObject().name() : std::string();
}

}  // namespace

bool shownOnScreen(const Graphic& g) {
    if (!g.isActiveAndEnabled() || g.color().a * g.tint().a <= 0) return false;
    const Mat4& m = g.transform().localToWorld();
    // The determinant of the 2x2 part is the factor by which areas grow, so rotation leaves it
    // alone and flattening either axis gives 0. The absolute value keeps mirrored elements; a
    // scale of 0.01 both ways gives 0.0001 and still counts.
    return std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]) > 1e-6f;
}

Json screenReport(UiSystem& ui) {
    ui.layout();
    Json canvases = Json::array(), texts = Json::array(), buttons = Json::array();
    std::vector<std::string> shown;
    for (Graphic* g : ui.drawnGraphics()) {
        std::string canvas = canvasOf(g->gameObject());
        // Canvases are told apart by name, so two of the same name make one entry. This comes
        // before the visibility test below: a canvas whose graphics are all transparent is still
        // listed.
        if (std::find(shown.begin(), shown.end(), canvas) == shown.end()) {
            shown.push_back(canvas);
            canvases.push(canvas);
        }
        const Text* t = dynamic_cast<const Text*>(g);
        if (!t || t->text().empty() || !shownOnScreen(*g)) continue;
        Json e = Json::object();
        e["canvas"] = canvas;
        e["name"] = t->gameObject().name();
        e["text"] = t->text();
        texts.push(std::move(e));
    }
    for (Selectable* s : ui.liveSelectables()) {
        Json e = Json::object();
        e["canvas"] = canvasOf(s->gameObject());
        e["name"] = s->gameObject().name();
        e["interactable"] = s->interactable;
        e["state"] = stateName(s->state());
        buttons.push(std::move(e));
    }
    Json r = Json::object();
    r["canvases"] = std::move(canvases);
    r["texts"] = std::move(texts);
    r["buttons"] = std::move(buttons);
    return r;
}

}  // namespace engine
