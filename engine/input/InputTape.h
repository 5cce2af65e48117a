// A run's input as text: what a backend handed Input in each step, with the
// little the step read from outside (focus, screen size, real time). One line
// per step in which something changed, "<step> <item> <item> ...", then
// "end <steps>"; levels (mouse position, pad, stick, triggers, tilt, size,
// focus) are written when they change, a step's motion and events when it
// has them. Playing the lines back in the same build gives the same run.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace engine {

struct InputFrame {
    // This step's own.
    std::vector<InputEvent> events;  // oldest first
    Vec2 mouseDelta{};
    float wheel = 0;
    std::string text;
    bool newPadSession = false;      // a pad was plugged in or out since the step before
    std::optional<double> realTime;  // only when it is not the step before's plus one step
    // Levels, as of this step.
    Vec2 mousePosition{};
    bool padConnected = false;
    Vec2 stick{};
    float leftTrigger = 0, rightTrigger = 0;
    std::optional<Vec3> tilt;
    Vec2 screenSize{};  // none before the first step, so the first always says it
    bool focused = true;
};

// Appends the line of step `step` to `out`: what `now` changed from `before`.
// Nothing when nothing changed.
void writeStep(std::string& out, int64_t step, const InputFrame& now, const InputFrame& before);

struct TapeStep {
    int64_t step = 0;
    InputFrame frame;  // levels filled in from the steps before
};

struct Tape {
    std::vector<TapeStep> steps;
    int64_t length = 0;  // steps the run took
};

inline constexpr std::string_view TAPE_END = "end";

// A text as one item of a line: spaces, controls, bytes past ASCII and '%'
// become %XX, and the empty text is "-". readItemText() undoes it; false on
// a bad escape.
void putItemText(std::string& out, std::string_view text);
bool readItemText(std::string_view item, std::string& text);

// Reads step lines and the end line from `in`, counting lines in `line`.
// On a bad line returns false with `problem` naming the step and the line.
bool readTape(std::istream& in, int& line, Tape& tape, std::string& problem);

}  // namespace engine
