/*
 * Runs the rebinding dialogue and the option steppers of the controls page. ChooseAction opens the
 * prompt, Update polls for a bindable press and hands it to offer, which either stores it at once
 * or leaves the conflict open for Swap or CancelChoice. The state is held in two indices: chosen_
 * alone means waiting for a press, chosen_ with holder_ means a conflict is being asked about. The
 * bindings themselves are not cached here: each step loads them from the preferences, and after a
 * store changed() passes them to the input and redraws the page.
 */
#include "game/controls/ControlsMenu.h"

#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "game/controls/ControlNames.h"
#include "game/controls/RaceControls.h"
#include "game/services/SoundBase.h"

namespace bendway {

using engine::Key;
using engine::PadButton;

namespace {

// The chosen action's key (or pad button) as the choice's kind has it.
int codeOf(const engine::ActionBinding& a, bool pad) {
    // Needs at least one entry in each list; load() fills both with exactly one, and only that
    // first one is shown and compared.
    return pad ? int(a.padButtons.front()) : int(a.keys.front());
}

std::string nameOf(bool pad, int code) {
    return pad ? controls::padButtonName(PadButton(code)) : controls::keyName(Key(code));
}

float sensitivityOf(const engine::InputConfig& c) {
    for (const engine::AxisBinding& a : c.axes)
        if (a.name == controls::STEERING) return a.sensitivity;
    return controls::SENSITIVITY.standard;
}

void setShown(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->setText(s);
}

}  // namespace

void ControlsMenu::OnEnable() {
    // What the page shows is what the input has.
    controls::apply(world());
    CancelChoice();
}

void ControlsMenu::ChooseAction(int index) {
    if (index < 0 || index >= int(controls::actions().size())) return;
    SoundBase::play(&SoundBase::click);
    chosen_ = index;
    // Update ignores presses until a later frame: a prompt opened in frame 120 listens from frame
    // 121.
    promptFrame_ = world().time().frameCount;
    setText(promptText, std::string("Press a key for ") + controls::actions()[size_t(index)].label);
    setShown(prompt.get(), true);
}

void ControlsMenu::Update() {
    // Not the key or button that opened the prompt.
    if (chosen_ < 0 || holder_ >= 0 || world().time().frameCount <= promptFrame_) return;
    const engine::Input& in = world().input();
    for (int k = 1; k < engine::KEY_COUNT; ++k) {
        if (controls::bindable(Key(k)) && in.getKeyDown(Key(k))) {
            offer({false, k});
            return;
        }
    }
    for (int p = 0; p < engine::PAD_BUTTON_COUNT; ++p) {
        if (controls::bindable(PadButton(p)) && in.getPadButtonDown(PadButton(p))) {
            offer({true, p});
            return;
        }
    }
}

void ControlsMenu::offer(Choice c) {
    engine::InputConfig config = controls::load(world().prefs());
    setShown(prompt.get(), false);
    // Leaving early here also means the search below cannot find the chosen action itself as the
    // holder.
    if (codeOf(config.actions[size_t(chosen_)], c.pad) == c.code) {
        chosen_ = -1;  // it has it already
        return;
    }
    for (size_t i = 0; i < config.actions.size(); ++i) {
        if (codeOf(config.actions[i], c.pad) != c.code) continue;
        // Nothing is stored yet. chosen_ stays set and holder_ stops Update from polling, so the
        // question stands until Swap or CancelChoice.
        pending_ = c;
        holder_ = int(i);
        const auto& other = controls::actions()[i];
        int old = codeOf(config.actions[size_t(chosen_)], c.pad);
        setText(conflictText, nameOf(c.pad, c.code) + " is already " + other.label);
        setText(swapText, std::string("SWAP: ") + other.label + " gets " + nameOf(c.pad, old));
        setShown(conflict.get(), true);
        return;
    }
    take(chosen_, c);
    chosen_ = -1;
    changed();
}

void ControlsMenu::take(int action, Choice c) {
    const char* name = controls::actions()[size_t(action)].name;
    if (c.pad)
        controls::storePadButton(world().prefs(), name, PadButton(c.code));
    else
        controls::storeKey(world().prefs(), name, Key(c.code));
}

void ControlsMenu::Swap() {
    if (chosen_ < 0 || holder_ < 0) return;
    SoundBase::play(&SoundBase::click);
    engine::InputConfig config = controls::load(world().prefs());
    // Read the old code before either write, as it is what the holder receives. With throttle on
    // Up and brake on Down, pressing Down for throttle gives brake Up and throttle Down.
    Choice old{pending_.pad, codeOf(config.actions[size_t(chosen_)], pending_.pad)};
    take(holder_, old);
    // Between the two writes both actions have the old code, and a load at that point would fall
    // back to defaults, so nothing may read the bindings until this one is done.
    take(chosen_, pending_);
    // Clears chosen_ and holder_, so it has to follow the writes that use them.
    CancelChoice();
    changed();
}

void ControlsMenu::CancelChoice() {
    chosen_ = holder_ = -1;
    setShown(prompt.get(), false);
    setShown(conflict.get(), false);
    refresh();
}

void ControlsMenu::RestoreDefaults() {
    SoundBase::play(&SoundBase::click);
    controls::restoreDefaults(world().prefs());
    changed();
}

void ControlsMenu::StepDeadZone(int steps) {
    SoundBase::play(&SoundBase::click);
    float now = controls::load(world().prefs()).stickDeadZone;
    // The store function limits the result and puts it on a step, so stepping up from 0.5 stays at
    // 0.5 and a step from 0.2 gives 0.25.
    controls::storeDeadZone(world().prefs(), now + float(steps) * controls::DEAD_ZONE.step);
    changed();
}

void ControlsMenu::StepSensitivity(int steps) {
    SoundBase::play(&SoundBase::click);
    float now = sensitivityOf(controls::load(world().prefs()));
    controls::storeSensitivity(world().prefs(), now + float(steps) * controls::SENSITIVITY.step);
    changed();
}

void ControlsMenu::ToggleRumble() {
    SoundBase::play(&SoundBase::click);
    controls::storeRumble(world().prefs(), !controls::load(world().prefs()).rumble);
    changed();
}

void ControlsMenu::changed() {
    // The input is configured first, then the page is redrawn from the same stored values.
    controls::apply(world());
    refresh();
}

void ControlsMenu::refresh() {
    engine::InputConfig config = controls::load(world().prefs());
    // Rows and actions are matched by index; the double bound tolerates a page with fewer or more
    // rows than actions.
    for (size_t i = 0; i < rows.size() && i < config.actions.size(); ++i) {
        setText(rows[i].key, nameOf(false, codeOf(config.actions[i], false)));
        setText(rows[i].padButton, nameOf(true, codeOf(config.actions[i], true)));
    }
    char text[32];
    // Rounding rather than truncating keeps a step stored slightly below its decimal value, such
    // as 0.15, from showing one percent too low.
    std::snprintf(text, sizeof text, "%d%%", int(std::lround(config.stickDeadZone * 100)));
    setText(deadZoneText, text);
    std::snprintf(text, sizeof text, "%.1f", double(sensitivityOf(config)));
    setText(sensitivityText, text);
    setText(rumbleText, config.rumble ? "ON" : "OFF");
}

}  // namespace bendway
