// A one-line text entry: focused by a press on it, takes the text typed
// while focused (up to a character limit), backspace deletes, enter or a
// press elsewhere ends editing and reports the text through onEndEdit.
// The caret sits at the end of the text and blinks.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

struct PointerState;
class UiImage;

class InputField : public Selectable {
  public:
    Ref<Text> textComponent;       // shows the text
    Ref<Graphic> placeholder;      // shown while the text is empty
    int characterLimit = 0;        // in characters; 0 is no limit
    float caretBlinkRate = 0.85f;  // blinks per second
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the character limit; does not report a change.
    void setText(std::string s);
    bool isFocused() const { return focused_; }
    void activate();
    // Ends editing: unfocuses and reports onEndEdit.
    void deactivate();
    bool caretVisible() const;

    void pointerDown() override { activate(); }
    // Called by the interface system each update.
    void processKeys(const PointerState& keys);
    void refresh();

  private:
    void changed();

    std::string text_;
    bool focused_ = false;
    double focusTime_ = 0;
    Ref<UiImage> caret_;
};

}  // namespace engine
