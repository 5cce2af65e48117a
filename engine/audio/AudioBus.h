// The mixer's groups of voices, each with its own volume: music and sound effects.
#pragma once

namespace engine {

enum class AudioBus { Music, Effects };

inline constexpr int AUDIO_BUS_COUNT = 2;

}  // namespace engine
