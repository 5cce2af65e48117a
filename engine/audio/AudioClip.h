// A named sound: shared mono samples that any number of voices may play at once.
// A default-constructed clip is "no clip", like an unassigned field.
#pragma once

#include <memory>
#include <string>

#include "engine/content/ClipData.h"

namespace engine {

class AudioClip {
  public:
    AudioClip() = default;
    AudioClip(std::string name, std::shared_ptr<const ClipData> data);
    AudioClip(std::string name, ClipData data);

    const std::string& name() const { return name_; }
    const std::shared_ptr<const ClipData>& data() const { return data_; }
    // Length in seconds, 0 for no clip.
    float length() const { return data_ ? data_->duration() : 0.0f; }
    int samples() const { return data_ ? int(data_->samples.size()) : 0; }
    int frequency() const { return data_ ? data_->sampleRate : 0; }

    explicit operator bool() const { return data_ != nullptr; }
    friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.data_ == b.data_; }

  private:
    std::string name_;
    std::shared_ptr<const ClipData> data_;
};

}  // namespace engine
