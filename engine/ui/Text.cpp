/*
 * Turns a UTF-8 string into one textured quad per glyph. Glyphs come from an atlas chosen by style
 * and final pixel size, so lines are measured, wrapped and aligned in atlas pixels and divided by
 * px on the way out to local units. Setters mark the mesh dirty only on a real change.
 * populateMesh() also records the line count, caret position and atlas width, and meshStale()
 * compares that width to notice an atlas that has grown since.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GlyphAtlas.h"

namespace engine {

void Text::setText(std::string_view s) {
    if (s == text_) return;
    text_.assign(s);
    setDirty();
}

void Text::setFontStyle(FontStyle s) {
    if (s == style_) return;
    style_ = s;
    setDirty();
}

void Text::setFontSize(int size) {
    // populateMesh() divides by the size, so it must not reach 0.
    size = std::max(1, size);
    if (size == size_) return;
    size_ = size;
    setDirty();
}

void Text::setAlignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    setDirty();
}

void Text::setWordWrap(bool on) {
    if (on == wrap_) return;
    wrap_ = on;
    setDirty();
}

int Text::pixelSize() const {
    // Size 14 on a canvas scaled by 1.5 uses the 21-pixel atlas.
    return std::max(1, int(std::lround(float(size_) * canvasScale())));
}

GlyphAtlas& Text::atlas() const {
    return GlyphAtlas::get(style_, pixelSize());
}

const Texture* Text::mainTexture() const {
    return atlas().texture().get();
}

float Text::lineHeight() const {
    // Scales from atlas pixels back to local units: at size 14 drawn with 21 pixels, a line of 30
    // pixels is 20 units high.
    return float(atlas().font().lineHeight()) * float(size_) / float(pixelSize());
}

// Glyph uvs count in atlas pixels over its size; a grown atlas needs new ones.
bool Text::meshStale() const {
    return atlas().texture()->width() != builtAtlasWidth_;
}

static void wrapLine(GlyphAtlas& atlas, std::u32string_view line, float maxWidth,
                     std::vector<std::u32string>& out) {
    std::u32string current;
    size_t i = 0;
    // The test includes the end of the line, so an empty line still yields one empty entry and
    // keeps its height.
    while (i <= line.size()) {
        size_t end = line.find(U' ', i);
        if (end == std::u32string_view::npos) end = line.size();
        std::u32string_view word = line.substr(i, end - i);
        std::u32string tryLine =
            current.empty() ? std::u32string(word) : current + U' ' + std::u32string(word);
        // A word wider than the limit gets a line of its own and is not split, since an empty line
        // accepts whatever comes.
        if (!current.empty() && atlas.lineWidth(tryLine) > maxWidth) {
            out.push_back(current);
            current = word;
        } else {
            current = tryLine;
        }
        i = end + 1;
    }
    out.push_back(current);
}

void Text::populateMesh(std::vector<UiVertex>& out, const Rect& r) {
    GlyphAtlas& a = atlas();
    // Atlas pixels per local unit.
    float px = float(pixelSize()) / float(size_);
    std::vector<std::u32string> lines;
    std::u32string all = decodeUtf8(text_);
    // Runs once more than there are line breaks: "a\n" gives two lines, the second empty, and
    // empty text gives one.
    for (size_t start = 0;;) {
        size_t nl = all.find(U'\n', start);
        std::u32string_view line = std::u32string_view(all).substr(
            start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        if (wrap_)
            wrapLine(a, line, r.width * px, lines);
        else
            lines.emplace_back(line);
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    lineCount_ = int(lines.size());
    // Place every glyph first: a growing atlas would stale the uvs of earlier lines.
    for (auto& l : lines) a.lineWidth(l);

    float lh = float(a.font().lineHeight()), asc = float(a.font().ascent());
    float blockHeight = lh * float(lines.size());
    // Relies on the enumerators running row by row from the upper left: value 4 is column 1, row
    // 1, the middle of both.
    int column = int(alignment_) % 3, row = int(alignment_) / 3;
    float top = r.y * px + r.height * px;
    // y points up, so a block 40 high in a rectangle of 0..100 starts at 70 and ends at 30.
    if (row == 1) top = (r.y + r.height * 0.5f) * px + blockHeight * 0.5f;
    if (row == 2) top = r.y * px + blockHeight;

    Color32 c = vertexColor();
    std::vector<GlyphAtlas::Quad> quads;
    float baseline = 0, pen = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        float w = a.lineWidth(lines[i]);
        float x = r.x * px;
        if (column == 1) x = (r.x + r.width * 0.5f) * px - w * 0.5f;
        if (column == 2) x = (r.x + r.width) * px - w;
        // Whole pixels keep glyphs crisp.
        x = std::round(x);
        baseline = std::round(top - asc - lh * float(i));
        quads.clear();
        pen = a.layoutLine(lines[i], x, baseline, quads);
        for (auto& q : quads) {
            UiVertex v[4] = {{q.min / px, q.uvMin, c},
                             {Vec2(q.min.x, q.max.y) / px, Vec2(q.uvMin.x, q.uvMax.y), c},
                             {q.max / px, q.uvMax, c},
                             {Vec2(q.max.x, q.min.y) / px, Vec2(q.uvMax.x, q.uvMin.y), c}};
            addQuad(out, v);
        }
    }
    // pen and baseline still hold the values of the last line here.
    endOfText_ = Vec2(pen, baseline + float(a.font().descent())) / px;
    builtAtlasWidth_ = a.texture()->width();
}

}  // namespace engine
