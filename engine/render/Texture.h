// A picture the renderer can draw. The backend uploads it when first drawn
// and again after every change, and then lets go of the pixels unless they
// are kept (a picture edited in place, like the glyph atlas).
#pragma once

#include <memory>

#include "engine/content/Image.h"

namespace engine {

struct TextureOptions {
    bool filter = true;   // linear, else nearest
    bool repeat = false;  // wrap, else clamp
    bool mipmaps = false;
    bool keepPixels = false;  // keep the pixels after upload (they are read or edited later)
};

// Frees the back-end copy of a texture that is going away (render back end).
void queueTextureRelease(unsigned id, const void* owner);

class Texture {
  public:
    explicit Texture(Image image, TextureOptions options = {})
        : image_(std::move(image)), options_(options) {
        keepSize();
    }
    // Reads pixels that someone else keeps (the art), without a copy, until uploaded.
    explicit Texture(std::shared_ptr<const Image> shared, TextureOptions options = {})
        : shared_(std::move(shared)), options_(options) {
        keepSize();
    }
    explicit Texture(CoverageImage coverage, TextureOptions options = {})
        : coverage_(std::move(coverage)), options_(options), isCoverage_(true) {
        keepSize();
    }
    // A copy gets its own back-end upload.
    Texture(const Texture& o)
        : image_(o.image_), shared_(o.shared_), coverage_(o.coverage_), options_(o.options_),
          isCoverage_(o.isCoverage_), width_(o.width_), height_(o.height_), version_(o.version_) {}
    Texture& operator=(const Texture& o) {
        image_ = o.image_;
        shared_ = o.shared_;
        coverage_ = o.coverage_;
        options_ = o.options_;
        isCoverage_ = o.isCoverage_;
        width_ = o.width_;
        height_ = o.height_;
        ++version_;
        return *this;
    }
    ~Texture() {
        if (backendId) queueTextureRelease(backendId, this);
    }

    int width() const { return width_; }
    int height() const { return height_; }
    // Empty once uploaded, unless options().keepPixels. A coverage texture
    // has its texels in coverage() and samples as white with that alpha.
    const Image& image() const { return shared_ ? *shared_ : image_; }
    const CoverageImage& coverage() const { return coverage_; }
    bool isCoverage() const { return isCoverage_; }
    const TextureOptions& options() const { return options_; }
    void setImage(Image image) {
        image_ = std::move(image);
        shared_.reset();
        keepSize();
        ++version_;
    }
    void setCoverage(CoverageImage coverage) {
        coverage_ = std::move(coverage);
        keepSize();
        ++version_;
    }
    // Edit texels in place (of a texture that keeps them); call touch() afterwards.
    CoverageImage& coveragePixels() { return coverage_; }
    void touch() {
        keepSize();
        ++version_;
    }
    unsigned version() const { return version_; }
    // The back end's copy is up to date: the pixels go unless they are kept.
    void uploaded() const {
        uploadedVersion = version_;
        if (!options_.keepPixels) {
            image_ = Image();
            shared_.reset();
            coverage_ = CoverageImage();
        }
    }

    // Owned by the render backend.
    mutable unsigned backendId = 0;
    mutable unsigned uploadedVersion = ~0u;

  private:
    void keepSize() {
        width_ = isCoverage_ ? coverage_.width : image().width;
        height_ = isCoverage_ ? coverage_.height : image().height;
    }

    mutable Image image_;
    mutable std::shared_ptr<const Image> shared_;
    mutable CoverageImage coverage_;
    TextureOptions options_;
    bool isCoverage_ = false;
    int width_ = 0, height_ = 0;
    unsigned version_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
