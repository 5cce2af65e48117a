/*
 * Builds the menu scene that explains the modes and the controls as three pages on one canvas. The
 * page builders lay out static text and pictures, except for the key page, which reads the stored
 * bindings when the scene is built. The page roots go into HelpPages, whose methods the three
 * buttons and the back key call through a handle. The order in which the pages are added is the
 * order of their indices.
 */
#include "game/scenes/HelpScene.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/content/art/ControlIcons.h"
#include "game/content/art/MenuArt.h"
#include "game/controls/ControlNames.h"
#include "game/controls/RaceControls.h"
#include "game/menus/HelpPages.h"
#include "game/menus/PanelKeys.h"
#include "game/scenes/AdsObject.h"
#include "game/scenes/ArtAssets.h"
#include "game/scenes/HelpSceneReport.h"
#include "game/scenes/HudStyle.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/SoundBank.h"

namespace bendway::scenes {

using namespace engine;

namespace {

struct Line {
    std::string head, text;
};

const Line MODES[] = {
    {"RACING", "Race the laps against up to 15 rivals; finish on the podium to win."},
    {"KNOCK-OUT", "Two laps; the last car at every checkpoint gate drops out. Stay ahead."},
    {"POLICE CHASE", "Bump every target car off the road before the clock runs out."},
    {"SMASH & CRASH", "Wreck enough cars of one colour in time: ram their sides, not their backs."},
    {"SHOOTING", "Shoot the cars ahead for points; unbroken hits power the gun. Beat your best."},
};

// The player's keys (or pad buttons) as stored, between the fixed ones.
std::vector<Line> controlLines(const InputConfig& config, bool pad) {
    // Each action needs an entry in the config with at least one key and one pad button, because
    // the first of them is read without a check. Further bindings of an action are not listed.
    std::vector<Line> lines;
    if (pad) lines.push_back({"LEFT STICK", "steer"});
    for (const controls::Action& a : controls::actions()) {
        const ActionBinding* b = config.action(a.name);
        std::string head = pad ? controls::padButtonName(b->padButtons.front())
                               : controls::keyName(b->keys.front());
        std::string text = a.label;
        // The cast to unsigned char matters: tolower is undefined for negative values, which a
        // plain char can hold.
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char ch) { return char(std::tolower(ch)); });
        lines.push_back({head, text});
    }
    // Either list ends up two lines longer than the actions: the pad has the stick in front and
    // the menu line here, the keyboard has this line and the next. The two columns therefore stay
    // level.
    lines.push_back(pad ? Line{"D-PAD, A, B", "menus"} : Line{"ESCAPE", "pause, back"});
    if (!pad) lines.push_back({"ARROWS, ENTER", "menus"});
    return lines;
}

struct TouchLine {
    art::ButtonFace face;
    const char* text;
};

const TouchLine TOUCH[] = {
    {art::ButtonFace::Throttle, "Hold to drive; tilt the phone to steer"},
    {art::ButtonFace::Nitro, "Nitro: a burst of speed"},
    {art::ButtonFace::Paint, "A new paint for your car"},
    {art::ButtonFace::Fire, "Fire (shooting mode)"},
    {art::ButtonFace::Pause, "Pause the race"},
};

// The root fills the canvas, so the children's anchors and offsets work as if they sat on the
// canvas itself. The heading's object name is also what the scene report looks up under the page
// shown.
GameObject& page(World& w, GameObject& c, const char* name, const char* heading) {
    GameObject& p = uiObject(w, &c, name, filling()).gameObject();
    uiText(w, p, "Heading", at({0.5f, 1}, {0, -40}, {900, 60}), heading, 48, hud::YELLOW);
    return p;
}

// Head and text in two columns from `x`, one row every `step` down from `top`.
void rows(World& w, GameObject& p, std::span<const Line> lines, float x, float top, float step,
          float headWidth, float textWidth, int size) {
    // The pivot is the top left corner, so y is a row's upper edge and x its left edge, measured
    // from the middle of the page's top. Heads and texts get the full step as height, and longer
    // texts wrap inside it.
    float y = top;
    for (const Line& l : lines) {
        uiText(w, p, "Head", at({0.5f, 1}, {x, y}, {headWidth, step}, {0, 1}), l.head, size,
               hud::YELLOW, TextAnchor::MiddleLeft);
        uiText(w, p, "Text", at({0.5f, 1}, {x + headWidth, y}, {textWidth, step}, {0, 1}), l.text,
               size, hud::WHITE, TextAnchor::MiddleLeft)
            .setWordWrap(true);
        y -= step;
    }
}

GameObject& modesPage(World& w, GameObject& c) {
    GameObject& p = page(w, c, "ModesPage", "GAME MODES");
    // The five rows start at -120, -194, -268, -342 and -416, so the last ends at -490, just above
    // the offset of the paragraph below. Across, they reach from -480 to 470 (250 + 700 wide). A
    // sixth mode would need a smaller step.
    rows(w, p, MODES, -480, -120, 74, 250, 700, 24);
    uiText(w, p, "Progress", at({0.5f, 1}, {0, -500}, {940, 90}),
           "A podium place opens the mode's next level, and so does a rewarded video. Police "
           "chase, smash & crash and shooting open once five racing levels beyond the first "
           "are open.",
           21, {0.8f, 0.88f, 1, 1})
        .setWordWrap(true);
    return p;
}

GameObject& keysPage(World& w, GameObject& c) {
    GameObject& p = page(w, c, "KeysPage", "KEYBOARD AND GAME PAD");
    uiText(w, p, "Keyboard", at({0.5f, 1}, {-250, -115}, {440, 40}), "KEYBOARD", 28, hud::WHITE);
    InputConfig config = controls::load(w.prefs());
    // The keyboard column spans -480 to -40 (230 + 210) and the pad column 40 to 480 (210 + 230),
    // mirrored about the centre with 80 units between. Head widths differ, but the totals must
    // stay at 440 to keep that.
    rows(w, p, controlLines(config, false), -480, -160, 44, 230, 210, 22);
    uiText(w, p, "Pad", at({0.5f, 1}, {250, -115}, {440, 40}), "GAME PAD", 28, hud::WHITE);
    rows(w, p, controlLines(config, true), 40, -160, 44, 210, 230, 22);
    return p;
}

GameObject& touchPage(World& w, GameObject& c) {
    GameObject& p = page(w, c, "TouchPage", "TOUCH  (--phone)");
    // Faces are 70 high and follow every 82 units, leaving 12 between them. Five lines start at
    // -120 to -448, and the last ends at -518, before the closing note at -530.
    float y = -120;
    for (const TouchLine& l : TOUCH) {
        uiImage(w, p, "Face", at({0.5f, 1}, {-330, y}, {70, 70}, {0, 1}), hud::WHITE,
                textureOf(art::buttonFace(l.face, false)));
        uiText(w, p, "Text", at({0.5f, 1}, {-240, y}, {600, 70}, {0, 1}), l.text, 24, hud::WHITE,
               TextAnchor::MiddleLeft);
        y -= 82;
    }
    uiText(w, p, "Desktop", at({0.5f, 1}, {0, -530}, {940, 60}),
           "On a computer the mouse touches; the arrow keys, the stick or the right mouse "
           "button tilt.",
           20, {0.8f, 0.88f, 1, 1})
        .setWordWrap(true);
    return p;
}

}  // namespace

void buildHelpScene(World& w) {
    addSoundBank(w);
    addAdsHandler(w);
    w.build([&] {
        GameObject& c = canvas(w, "HelpCanvas", 10);
        menuBackdrop(w, c);
        auto& pages = c.addComponent<HelpPages>();
        Ref<HelpPages> ref = &pages;
        // A braced list is evaluated from left to right, so the pages are both created and stored
        // in this order: modes, keys, touch. Their indices 0 to 2 follow from it.
        for (GameObject* p : {&modesPage(w, c), &keysPage(w, c), &touchPage(w, c)})
            pages.pages.emplace_back(p);
        // Turns a HelpPages method into a click handler. The inner lambda copies the handle and
        // the method pointer, so it stays valid after this function has returned and does nothing
        // once the component is gone.
        auto call = [ref](void (HelpPages::*handler)()) {
            return [ref, handler] {
                if (ref) (ref.get()->*handler)();
            };
        };
        TexturePtr pill = textureOf(art::menuPill());
        const Color turn{0.16f, 0.26f, 0.5f, 1};
        Button& back = menuButton(w, c, HELP_BACK_BUTTON, at({0, 0}, {30, 30}, {200, 62}),
                                  {0.6f, 0.2f, 0.25f, 1}, pill, "BACK", 28,
                                  call(&HelpPages::GoToMainMenu));
        Button& previous = menuButton(w, c, HELP_PREVIOUS_BUTTON,
                                      at({0.5f, 0}, {-180, 30}, {200, 62}, {0.5f, 0}), turn, pill,
                                      "< PREVIOUS", 26, call(&HelpPages::PreviousPage));
        Button& next = menuButton(w, c, HELP_NEXT_BUTTON,
                                  at({0.5f, 0}, {180, 30}, {200, 62}, {0.5f, 0}), turn, pill,
                                  "NEXT >", 26, call(&HelpPages::NextPage));
        pages.pageNumber =
            &uiText(w, c, "PageNumber", at({0.5f, 0}, {0, 46}, {120, 40}, {0.5f, 0}), "", 26,
                    hud::WHITE);
        // The back action gets its own handler with the same target as the BACK button, so both
        // ways out behave alike.
        c.addComponent<PanelKeys>().add(next).add(previous).add(back).back =
            call(&HelpPages::GoToMainMenu);
        pages.loading = loadingOverlay(w, c);
        addHelpSceneReport(w, pages);
    });
}

}  // namespace bendway::scenes
