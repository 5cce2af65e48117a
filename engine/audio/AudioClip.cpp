/*
 * Holds a clip's samples, given ready-made or produced by a maker on first use.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::shared_ptr<const ClipData> data)
    : name_(std::move(name)), data_(std::move(data)) {}

AudioClip::AudioClip(std::string name, ClipData data)
    : name_(std::move(name)), data_(std::make_shared<const ClipData>(std::move(data))) {}

AudioClip::AudioClip(std::string name, Maker make)
    : name_(std::move(name)), make_(std::move(make)) {}

const std::shared_ptr<const ClipData>& AudioClip::data() const {
    // The result is cached; a maker that returned null is asked again on the next call.
    if (!data_ && make_) data_ = make_();
    return data_;
}

}  // namespace engine
