// A label: UTF-8 text in one font style and size, laid out inside the
// element's rectangle with one of nine alignments, '\n' line breaks and
// optional word wrap. Glyphs render at the canvas's pixel size.
#pragma once

#include <string>
#include <string_view>

#include "engine/content/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/render/TextAnchor.h"

namespace engine {

class GlyphAtlas;

class Text : public Graphic {
  public:
    const std::string& text() const { return text_; }
    // Copies into the kept string, so a changing label allocates only when it grows.
    void setText(std::string_view s);
    // Room for texts this long, so that setting one later allocates nothing.
    void reserve(size_t characters) { text_.reserve(characters); }
    FontStyle fontStyle() const { return style_; }
    void setFontStyle(FontStyle s);
    int fontSize() const { return size_; }
    void setFontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a);
    bool wordWrap() const { return wrap_; }
    void setWordWrap(bool on);

    const Texture* mainTexture() const override;

    // Of the last build: lines laid out, and where the pen stopped on the
    // last line (local units, at the bottom of the line), for carets.
    int lineCount() const { return lineCount_; }
    Vec2 endOfText() const { return endOfText_; }
    float lineHeight() const;

  protected:
    void populateMesh(std::vector<UiVertex>& out, const Rect& r) override;
    bool meshStale() const override;

  private:
    GlyphAtlas& atlas() const;
    int pixelSize() const;

    std::string text_;
    FontStyle style_ = FontStyle::Regular;
    int size_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = false;
    int lineCount_ = 0;
    Vec2 endOfText_{0, 0};
    int builtAtlasWidth_ = 0;
};

}  // namespace engine
