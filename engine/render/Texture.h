// A picture the renderer can draw. The backend uploads it when first drawn
// and again after every change.
#pragma once

#include <memory>

#include "engine/content/Image.h"

namespace engine {

struct TextureOptions {
    bool filter = true;   // linear, else nearest
    bool repeat = false;  // wrap, else clamp
    bool mipmaps = false;
};

// Frees the back-end copy of a texture that is going away (render back end).
void queueTextureRelease(unsigned id, const void* owner);

class Texture {
  public:
    explicit Texture(Image image, TextureOptions options = {})
        : image_(std::move(image)), options_(options) {}
    // A copy gets its own back-end upload.
    Texture(const Texture& o) : image_(o.image_), options_(o.options_), version_(o.version_) {}
    Texture& operator=(const Texture& o) {
        image_ = o.image_;
        options_ = o.options_;
        ++version_;
        return *this;
    }
    ~Texture() {
        if (backendId) queueTextureRelease(backendId, this);
    }

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const Image& image() const { return image_; }
    const TextureOptions& options() const { return options_; }
    void setImage(Image image) {
        image_ = std::move(image);
        ++version_;
    }
    // Edit pixels in place; call touch() afterwards.
    Image& pixels() { return image_; }
    void touch() { ++version_; }
    unsigned version() const { return version_; }

    // Owned by the render backend.
    mutable unsigned backendId = 0;
    mutable unsigned uploadedVersion = ~0u;

  private:
    Image image_;
    TextureOptions options_;
    unsigned version_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
