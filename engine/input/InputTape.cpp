/*
 * Turns each step's input into a line of text and back. writeStep() keeps only what differs from
 * the frame before and drops a line that would say nothing. readTape() reverses this by carrying
 * one frame from line to line, emptying what belongs to a single step and keeping the levels, so
 * that each stored step holds the full state. put() pairs with parse(), putEvent() with
 * parseEvent() and putItemText() with readItemText(): a change to one side needs the matching
 * change on the other.
 */
#include "engine/input/InputTape.h"

#include <charconv>
#include <istream>

namespace engine {

namespace {

// Shortest text that reads back to the same bits.
template <class T>
void put(std::string& out, T v) {
    // Large enough for the numbers written here: the longest double takes 24 characters, so the
    // error code needs no check.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void put(std::string& out, Vec2 v) {
    put(out, v.x);
    out += ',';
    put(out, v.y);
}

void put(std::string& out, Vec3 v) {
    put(out, v.x);
    out += ',';
    put(out, Vec2(v.y, v.z));
}

void item(std::string& out, const char* name) {
    out += ' ';
    out += name;
    out += '=';
}

char eventMark(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::Key:
            return 'k';
        case InputEvent::Kind::PadButton:
            return 'p';
        case InputEvent::Kind::MouseButton:
            return e.fromTouch ? 'M' : 'm';
        // The finger kinds share one mark; the sign that putEvent() adds tells them apart.
        default:
            return 'f';
    }
}

void putEvent(std::string& out, const InputEvent& e) {
    out += ' ';
    out += eventMark(e);
    if (e.kind == InputEvent::Kind::Key || e.kind == InputEvent::Kind::PadButton ||
        e.kind == InputEvent::Kind::MouseButton) {
        out += e.down ? '+' : '-';
        put(out, e.code);
    } else {
        const char* op = e.kind == InputEvent::Kind::FingerDown   ? "+"
                         : e.kind == InputEvent::Kind::FingerMove ? "~"
                         : e.kind == InputEvent::Kind::FingerUp   ? "-"
                                                                  : "x";
        out += op;
        put(out, e.finger);
    }
    if (e.kind != InputEvent::Kind::Key && e.kind != InputEvent::Kind::PadButton) {
        out += '@';
        put(out, e.position);
    }
}

template <class T>
bool parse(std::string_view s, T& v) {
    // Succeeds only if the number uses up the whole text: "12x", " 12" and "" all fail, so a
    // damaged value is not half accepted.
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parse(std::string_view s, Vec2& v) {
    size_t comma = s.find(',');
    return comma != std::string_view::npos && parse(s.substr(0, comma), v.x) &&
           parse(s.substr(comma + 1), v.y);
}

bool parse(std::string_view s, Vec3& v) {
    // Splits at the first comma only: "1,2,3" gives x = 1 and leaves "2,3" to the Vec2 form. A
    // fourth number fails there, since the last number must use up its text.
    size_t comma = s.find(',');
    Vec2 yz;
    return comma != std::string_view::npos && parse(s.substr(0, comma), v.x) &&
           parse(s.substr(comma + 1), yz) && (v.y = yz.x, v.z = yz.y, true);
}

bool parseFlag(std::string_view s, bool& v) {
    if (s != "0" && s != "1") return false;
    v = s == "1";
    return true;
}

bool parseEvent(std::string_view s, InputEvent& e) {
    // The shortest event is a mark, a sign and one digit.
    if (s.size() < 3) return false;
    char mark = s[0], op = s[1];
    std::string_view rest = s.substr(2), at;
    // Without '@' the position text stays empty, which a key or pad button requires and which
    // fails to parse for a mouse button or finger.
    if (size_t a = rest.find('@'); a != std::string_view::npos) {
        at = rest.substr(a + 1);
        rest = rest.substr(0, a);
    }
    switch (mark) {
        case 'k':
        case 'p':
        case 'm':
        case 'M':
            if (op != '+' && op != '-') return false;
            e.kind = mark == 'k'   ? InputEvent::Kind::Key
                     : mark == 'p' ? InputEvent::Kind::PadButton
                                   : InputEvent::Kind::MouseButton;
            e.down = op == '+';
            e.fromTouch = mark == 'M';
            if (!parse(rest, e.code)) return false;
            return e.kind == InputEvent::Kind::MouseButton ? parse(at, e.position) : at.empty();
        case 'f':
            switch (op) {
                case '+':
                    e.kind = InputEvent::Kind::FingerDown;
                    break;
                case '~':
                    e.kind = InputEvent::Kind::FingerMove;
                    break;
                case '-':
                    e.kind = InputEvent::Kind::FingerUp;
                    break;
                case 'x':
                    e.kind = InputEvent::Kind::FingerCancel;
                    break;
                default:
                    return false;
            }
            return parse(rest, e.finger) && parse(at, e.position);
        default:
            return false;
    }
}

// One item of a step line into `f`; false when it is not one.
bool parseItem(std::string_view s, InputFrame& f) {
    // Events contain no '=', so its absence picks them out. The first '=' ends the name; a later
    // one, as in typed text, belongs to the value.
    size_t eq = s.find('=');
    if (eq == std::string_view::npos) {
        InputEvent e;
        if (!parseEvent(s, e)) return false;
        f.events.push_back(e);
        return true;
    }
    std::string_view name = s.substr(0, eq), v = s.substr(eq + 1);
    if (name == "mouse") return parse(v, f.mousePosition);
    if (name == "delta") return parse(v, f.mouseDelta);
    if (name == "wheel") return parse(v, f.wheel);
    if (name == "text") return readItemText(v, f.text);
    // The item's presence marks a new session whatever its value: a pad pulled out and put back
    // within one step gives "pad=1" again.
    if (name == "pad") return f.newPadSession = true, parseFlag(v, f.padConnected);
    if (name == "stick") return parse(v, f.stick);
    if (name == "size") return parse(v, f.screenSize);
    if (name == "focus") return parseFlag(v, f.focused);
    if (name == "real") {
        double t = 0;
        if (!parse(v, t)) return false;
        f.realTime = t;
        return true;
    }
    if (name == "triggers") {
        Vec2 t;
        if (!parse(v, t)) return false;
        f.leftTrigger = t.x, f.rightTrigger = t.y;
        return true;
    }
    if (name == "tilt") {
        // Leaving the item out means "unchanged", so losing the tilt needs a word of its own.
        if (v == "none") return f.tilt.reset(), true;
        Vec3 t;
        if (!parse(v, t)) return false;
        f.tilt = t;
        return true;
    }
    return false;
}

}  // namespace

void putItemText(std::string& out, std::string_view s) {
    // "-" alone is the empty text; a text that is "-" is escaped.
    if (s.empty() || s == "-") {
        out += s.empty() ? "-" : "%2D";
        return;
    }
    static const char* HEX = "0123456789ABCDEF";
    // Unsigned, so that bytes past ASCII compare above 0x7f and both halves index HEX from 0 to
    // 15. "a b" becomes "a%20b".
    for (unsigned char c : s) {
        if (c > ' ' && c < 0x7f && c != '%') {
            out += char(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
}

bool readItemText(std::string_view s, std::string& v) {
    v.clear();
    if (s == "-") return true;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            v += s[i];
            continue;
        }
        unsigned byte = 0;
        // Both digits must lie inside the text. from_chars stops at the first character that is
        // not hex, so "%2G" fails the pointer check below. After a failure `v` holds what was read
        // so far.
        if (i + 2 >= s.size()) return false;
        auto r = std::from_chars(s.data() + i + 1, s.data() + i + 3, byte, 16);
        if (r.ptr != s.data() + i + 3) return false;
        v += char(byte);
        // Skips the two digits; the loop's own increment skips the '%'.
        i += 2;
    }
    return true;
}

void writeStep(std::string& out, int64_t step, const InputFrame& now, const InputFrame& before) {
    size_t start = out.size();
    // Written before it is known whether anything changed; the size check at the end takes the
    // number back if no item followed it.
    put(out, step);
    size_t bare = out.size();
    if (now.mousePosition != before.mousePosition) item(out, "mouse"), put(out, now.mousePosition);
    // Motion, wheel and text belong to this step alone, so they are compared with nothing rather
    // than with `before`: equal motion in two steps is written twice.
    if (now.mouseDelta != Vec2(0)) item(out, "delta"), put(out, now.mouseDelta);
    if (now.wheel != 0) item(out, "wheel"), put(out, now.wheel);
    if (!now.text.empty()) item(out, "text"), putItemText(out, now.text);
    if (now.newPadSession) item(out, "pad"), out += now.padConnected ? '1' : '0';
    if (now.stick != before.stick) item(out, "stick"), put(out, now.stick);
    if (now.leftTrigger != before.leftTrigger || now.rightTrigger != before.rightTrigger)
        item(out, "triggers"), put(out, Vec2(now.leftTrigger, now.rightTrigger));
    if (now.tilt != before.tilt) {
        item(out, "tilt");
        if (now.tilt)
            put(out, *now.tilt);
        else
            out += "none";
    }
    if (now.screenSize != before.screenSize) item(out, "size"), put(out, now.screenSize);
    if (now.focused != before.focused) item(out, "focus"), out += now.focused ? '1' : '0';
    if (now.realTime) item(out, "real"), put(out, *now.realTime);
    // Events keep their order. With the stick moved to (0.5, 0) and key code 1 pressed, step 12
    // reads "12 stick=0.5,0 k+1".
    for (const InputEvent& e : now.events) putEvent(out, e);
    if (out.size() == bare)
        out.resize(start);
    else
        out += '\n';
}

bool readTape(std::istream& in, int& line, Tape& tape, std::string& problem) {
    // Starts from InputFrame's defaults, so a level the first line leaves out has its default
    // value.
    InputFrame state;
    std::string text;
    int64_t last = 0;
    while (std::getline(in, text)) {
        ++line;
        std::string_view rest = text;
        size_t space = rest.find(' ');
        std::string_view first = rest.substr(0, space);
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        if (first == TAPE_END) {
            // The length may pass the last step written, since steps without changes have no line,
            // but it cannot be lower.
            if (!parse(rest, tape.length) || tape.length < last) {
                problem = "line " + std::to_string(line) + ": the end line \"" + text +
                          "\" does not give the steps of the run (" + std::to_string(last) +
                          " or more)";
                return false;
            }
            // Even an empty extra line counts; only the newline closing the end line may follow.
            if (std::getline(in, text)) {
                problem = "line " + std::to_string(line + 1) + ": something follows the end line";
                return false;
            }
            return true;
        }
        int64_t step = 0;
        // Numbers must rise strictly, and as `last` starts at 0 the first must be at least 1. Gaps
        // are normal: 3 then 7 means nothing changed in 4 to 6.
        if (!parse(first, step) || step <= last) {
            problem = "after step " + std::to_string(last) + " (line " + std::to_string(line) +
                      "): \"" + std::string(first) + "\" is not a later step's number";
            return false;
        }
        last = step;
        // Empties what writeStep() writes per step. A new field of that sort must be cleared here
        // too, or it would repeat in the steps that follow.
        state.events.clear();
        state.mouseDelta = Vec2(0);
        state.wheel = 0;
        state.text.clear();
        state.newPadSession = false;
        state.realTime.reset();
        while (!rest.empty()) {
            // Two spaces in a row give an empty item, which parseItem() rejects.
            space = rest.find(' ');
            std::string_view one = rest.substr(0, space);
            if (!parseItem(one, state)) {
                problem = "step " + std::to_string(step) + " (line " + std::to_string(line) +
                          "): cannot read \"" + std::string(one) + "\"";
                return false;
            }
            rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        }
        tape.steps.push_back({step, state});
    }
    // Reached only when the input ran out before an end line. The steps read so far stay in `tape`
    // although the call fails.
    problem =
        "it stops after step " + std::to_string(last) + " with no end line: the file is cut short";
    return false;
}

}  // namespace engine
