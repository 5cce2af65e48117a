// 3D text: a label in its object's local x-y plane, read from behind looking
// along +z (the way the race camera sees cars), drawn unlit and blended from
// the glyph atlas. Size in world units is characterSize / 10 per font pixel.
#pragma once

#include <string>
#include <string_view>

#include "engine/content/Font.h"
#include "engine/core/Component.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/TextAnchor.h"

namespace engine {

class TextMesh : public Component {
  public:
    static constexpr float UNITS_PER_PIXEL = 0.1f;

    const std::string& text() const { return text_; }
    // Copies into the kept string, so a changing label allocates only when it grows.
    void setText(std::string_view text);
    int fontSize() const { return fontSize_; }
    void setFontSize(int pixels);
    FontStyle fontStyle() const { return style_; }
    void setFontStyle(FontStyle style);
    TextAnchor anchor() const { return anchor_; }
    void setAnchor(TextAnchor anchor);
    float characterSize() const { return characterSize_; }
    void setCharacterSize(float size);
    Color color{1, 1, 1, 1};

    // Quads of the glyphs in local space: four vertices and six indices each.
    struct Geometry {
        std::vector<DynamicVertex> vertices;  // colour white; the draw applies `color`
        std::vector<uint32_t> indices;
        Vec2 min{0}, max{0};  // the text block's box (advance widths by line height)
    };
    const Geometry& geometry();
    GlyphAtlas& atlas() const;
    // One material per atlas, shared by every label drawn from it.
    const Material& drawMaterial() const;

    bool visible() const { return isActiveAndEnabled() && !text_.empty(); }

  protected:
    void onAttached() override;
    void onDetached() override;

  private:
    std::string text_;
    int fontSize_ = 13;
    FontStyle style_ = FontStyle::Bold;
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
    float characterSize_ = 1;
    Geometry geometry_;
    // Kept between rebuilds of the geometry.
    std::u32string decoded_;
    std::vector<std::u32string_view> lines_;
    std::vector<float> widths_;
    std::vector<GlyphAtlas::Quad> quads_;
    bool dirty_ = true;
    int builtAtlasWidth_ = 0;
};

}  // namespace engine
