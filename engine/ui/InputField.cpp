/*
 * Holds the entered text as UTF-8 and edits it at its end, a whole code point at a time. Activate
 * takes the interface system's focus, processKeys then applies a step's backspaces, typed text and
 * enter in that order, and deactivate gives up the focus and reports the text. Changes of text or
 * focus end in refresh, which updates label, placeholder and caret.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/ui/PointerState.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

namespace engine {

static size_t codepoints(const std::string& s) {
    size_t n = 0;
    // Bytes of the form 10xxxxxx continue a code point, so counting the others counts code points:
    // E2 82 AC adds one.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

static void popCodepoint(std::string& s) {
    while (!s.empty()) {
        unsigned char c = (unsigned char)s.back();
        s.pop_back();
        // Stops once the lead byte is gone, so no partial sequence stays behind.
        if ((c & 0xC0) != 0x80) break;
    }
}

void InputField::setText(std::string s) {
    if (characterLimit > 0)
        while (codepoints(s) > size_t(characterLimit)) popCodepoint(s);
    text_ = std::move(s);
    refresh();
}

void InputField::activate() {
    if (!usable() || focused_) return;
    focused_ = true;
    focusTime_ = world().time().realtimeSinceStartup;
    world().ui().setFocus(this);
    refresh();
}

void InputField::deactivate() {
    if (!focused_) return;
    // Cleared first, so a deactivate made from within the calls below returns at once and the end
    // of editing is reported once.
    focused_ = false;
    if (world().ui().focus() == this) world().ui().setFocus(nullptr);
    refresh();
    if (onEndEdit) onEndEdit(text_);
}

bool InputField::caretVisible() const {
    if (!focused_) return false;
    if (caretBlinkRate <= 0) return true;
    // At 0.85 blinks a second the period is about 1.18 s, and the caret shows for the first 0.59 s
    // of it.
    double period = 1.0 / caretBlinkRate;
    double t = std::fmod(world().time().realtimeSinceStartup - focusTime_, period);
    return t < period * 0.5;
}

void InputField::changed() {
    // Typing shows the caret at once.
    focusTime_ = world().time().realtimeSinceStartup;
    refresh();
    if (onValueChanged) onValueChanged(text_);
}

void InputField::processKeys(const PointerState& keys) {
    if (!focused_) return;
    bool edited = false;
    for (int i = 0; i < keys.backspaces && !text_.empty(); ++i) {
        popCodepoint(text_);
        edited = true;
    }
    for (char32_t cp : decodeUtf8(keys.typed)) {
        if (cp < 0x20 || cp == 0x7F) continue;
        // Checked for each character, so a long input fills the room left and the rest is dropped.
        if (characterLimit > 0 && codepoints(text_) >= size_t(characterLimit)) break;
        std::string one;
        // Encodes the code point back to UTF-8: U+20AC takes the three-byte branch and becomes E2
        // 82 AC.
        if (cp < 0x80) {
            one += char(cp);
        } else if (cp < 0x800) {
            one += char(0xC0 | (cp >> 6));
            one += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            one += char(0xE0 | (cp >> 12));
            one += char(0x80 | ((cp >> 6) & 0x3F));
            one += char(0x80 | (cp & 0x3F));
        } else {
            one += char(0xF0 | (cp >> 18));
            one += char(0x80 | ((cp >> 12) & 0x3F));
            one += char(0x80 | ((cp >> 6) & 0x3F));
            one += char(0x80 | (cp & 0x3F));
        }
        text_ += one;
        edited = true;
    }
    // Called once however many keys came in, and before submit, so onValueChanged precedes
    // onEndEdit.
    if (edited) changed();
    if (keys.submit) deactivate();
}

void InputField::refresh() {
    Text* label = textComponent.get();
    if (label) label->setText(text_);
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
    if (!label) return;
    label->mesh();  // lays the text out, so its end is known
    if (!caret_ && focused_) {
        GameObject& g = world().createObject("Caret", &label->transform());
        auto& rt = g.addComponent<RectTransform>();
        rt.setPivot({0, 0});
        caret_ = &g.addComponent<UiImage>();
        caret_->raycastTarget = false;
    }
    UiImage* caret = caret_.get();
    if (!caret) return;
    // Visibility is sampled only here, so the caret blinks only as often as refresh is called.
    caret->setEnabled(caretVisible());
    caret->setColor(caretColor);
    RectTransform* rt = caret->rectTransform();
    RectTransform* labelRect = label->rectTransform();
    // Anchored at the label's pivot, so its position is in the label's local units.
    Vec2 pivot = labelRect ? labelRect->pivot() : Vec2(0.5f);
    rt->setAnchors(pivot, pivot);
    rt->setSizeDelta({2, label->lineHeight()});
    rt->setAnchoredPosition(label->endOfText());
}

}  // namespace engine
