/*
 * Lays a string out as textured quads in the label's local space. The setters only mark the
 * geometry stale; geometry() rebuilds it when next asked, so several changes in one step cost one
 * layout. RenderScene then moves the quads into world space and applies the colour, which is why
 * neither a move nor a new colour needs a rebuild.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <map>

#include "engine/core/World.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderScene.h"

namespace engine {

void TextMesh::onAttached() {
    world().render().add(this);
}
void TextMesh::onDetached() {
    world().render().remove(this);
}

void TextMesh::setText(std::string_view text) {
    // Setting the same text every step costs only this comparison.
    if (text == text_) return;
    text_.assign(text);
    dirty_ = true;
}
void TextMesh::setFontSize(int pixels) {
    // Clamped before the comparison, so asking for 0 when the size is already 1 changes nothing.
    pixels = std::max(pixels, 1);
    if (pixels == fontSize_) return;
    fontSize_ = pixels;
    dirty_ = true;
}
void TextMesh::setFontStyle(FontStyle style) {
    if (style == style_) return;
    style_ = style;
    dirty_ = true;
}
void TextMesh::setAnchor(TextAnchor anchor) {
    if (anchor == anchor_) return;
    anchor_ = anchor;
    dirty_ = true;
}
void TextMesh::setCharacterSize(float size) {
    if (size == characterSize_) return;
    characterSize_ = size;
    dirty_ = true;
}

GlyphAtlas& TextMesh::atlas() const {
    return GlyphAtlas::get(style_, fontSize_);
}

const Material& TextMesh::drawMaterial() const {
    // One material per atlas texture, shared by every label that uses it, so neighbouring labels
    // can merge into one draw. Entries are not removed here, which keeps the returned reference
    // valid after a label is gone.
    static std::map<const Texture*, MaterialPtr> perAtlas;
    const TexturePtr& tex = atlas().texture();
    MaterialPtr& m = perAtlas[tex.get()];
    if (!m) {
        m = Material::make({1, 1, 1, 1}, false, tex);
        m->transparent = true;
        m->doubleSided = true;
    }
    return *m;
}

// The result refers to the label's own buffers, and the next rebuild overwrites it.
const TextMesh::Geometry& TextMesh::geometry() {
    GlyphAtlas& a = atlas();
    // A grown atlas moves every glyph's texture coordinates.
    if (!dirty_ && builtAtlasWidth_ == a.texture()->width()) return geometry_;
    // Rebuilt in place: a label that changes its text every few steps keeps its buffers.
    Geometry& g = geometry_;
    g.vertices.clear();
    g.indices.clear();
    std::vector<std::u32string_view>& lines = lines_;
    lines.clear();
    // Kept in a member because the line views point into it; it must not change until the layout
    // is done.
    decoded_ = decodeUtf8(text_);
    const std::u32string_view all = decoded_;
    size_t start = 0;
    // Runs one step past the end to close the last line. "ab\ncd" gives two lines; an empty text
    // gives one empty line, and a trailing newline adds another.
    for (size_t i = 0; i <= all.size(); ++i)
        if (i == all.size() || all[i] == U'\n') {
            lines.push_back(all.substr(start, i - start));
            start = i + 1;
        }
    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, hence column 2,
    // row 1.
    int col = int(anchor_) % 3, row = int(anchor_) / 3;
    float lineHeight = float(a.font().lineHeight());
    float ascent = float(a.font().ascent());
    float blockHeight = lineHeight * float(lines.size());
    float blockWidth = 0;
    std::vector<float>& widths = widths_;
    widths.clear();
    for (auto& l : lines) widths.push_back(a.lineWidth(l));
    for (float w : widths) blockWidth = std::max(blockWidth, w);
    // Block top in pixels relative to the anchor point.
    float top = row == 0 ? 0 : row == 1 ? blockHeight / 2 : blockHeight;
    // With y up, a block of 100 by 60 pixels anchored MiddleCenter runs from -50 to 50 across and
    // from 30 down to -30.
    float left = col == 0 ? 0 : col == 1 ? -blockWidth / 2 : -blockWidth;
    float s = characterSize_ * UNITS_PER_PIXEL;
    std::vector<GlyphAtlas::Quad>& quads = quads_;
    for (size_t li = 0; li < lines.size(); ++li) {
        // Lines align the way the anchor does.
        float penX = col == 0 ? left : col == 1 ? -widths[li] / 2 : -widths[li];
        float baseline = top - lineHeight * float(li) - ascent;
        quads.clear();
        a.layoutLine(lines[li], penX, baseline, quads);
        for (auto& q : quads) {
            auto base = uint32_t(g.vertices.size());
            // RenderScene substitutes the label's colour when it copies the vertices.
            Color32 white{};
            g.vertices.push_back(
                {Vec3(q.min.x * s, q.min.y * s, 0), {q.uvMin.x, q.uvMin.y}, white});
            g.vertices.push_back(
                {Vec3(q.min.x * s, q.max.y * s, 0), {q.uvMin.x, q.uvMax.y}, white});
            g.vertices.push_back(
                {Vec3(q.max.x * s, q.max.y * s, 0), {q.uvMax.x, q.uvMax.y}, white});
            g.vertices.push_back(
                {Vec3(q.max.x * s, q.min.y * s, 0), {q.uvMax.x, q.uvMin.y}, white});
            // Two triangles share the diagonal from base to base + 2; the second glyph uses 4, 5,
            // 6 and 4, 6, 7.
            g.indices.insert(g.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    // Bounds of the whole block including line spacing, not of the inked glyphs, in local units.
    g.min = Vec2(left, top - blockHeight) * s;
    g.max = Vec2(left + blockWidth, top) * s;
    // Laying out may have grown the atlas; the quads already use its new size.
    builtAtlasWidth_ = a.texture()->width();
    dirty_ = false;
    return geometry_;
}

}  // namespace engine
