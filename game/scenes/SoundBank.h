// The sound bank object every scene starts with; the first one made lives
// on across scene loads and later ones remove themselves.
#pragma once

namespace engine {
class World;
}

namespace bendway::scenes {

void addSoundBank(engine::World& world);

}  // namespace bendway::scenes
