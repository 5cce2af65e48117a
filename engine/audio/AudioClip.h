// A named sound: shared mono samples that any number of voices may play at once.
// A default-constructed clip is "no clip", like an unassigned field. Samples
// costly to make (music) may be made when first asked for, on the game's thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/content/ClipData.h"

namespace engine {

class AudioClip {
  public:
    AudioClip() = default;
    AudioClip(std::string name, std::shared_ptr<const ClipData> data);
    AudioClip(std::string name, ClipData data);
    // Samples from `make`, called when first needed; it must give the same samples every time
    // (copies of the clip each call it once).
    using Maker = std::function<std::shared_ptr<const ClipData>()>;
    AudioClip(std::string name, Maker make);

    const std::string& name() const { return name_; }
    const std::shared_ptr<const ClipData>& data() const;
    // Length in seconds, 0 for no clip.
    float length() const { return *this ? data()->duration() : 0.0f; }
    int samples() const { return *this ? int(data()->samples.size()) : 0; }
    int frequency() const { return *this ? data()->sampleRate : 0; }

    explicit operator bool() const { return data_ || make_; }
    friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.data() == b.data(); }

  private:
    std::string name_;
    mutable std::shared_ptr<const ClipData> data_;
    Maker make_;
};

}  // namespace engine
