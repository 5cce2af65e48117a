// Particles emitted from the object's position in a cone around its forward
// axis, simulated each step with the world's random source and drawn as
// camera-facing quads, one batched draw per system. Hidden with its object.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class ParticleSystem : public Behaviour {
  public:
    struct Particle {
        Vec3 position;  // world space
        Vec3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
    };

    float startSpeed = 5;     // units per second
    float startSize = 1;      // quad edge, world units
    float startLifetime = 1;  // seconds
    float emissionRate = 10;  // particles per second while playing
    float spreadAngle = 25;   // cone half-angle, degrees; 180 is every direction
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    Vec3 gravity{0, 0, 0};  // acceleration, units per second squared
    int maxParticles = 1000;
    bool playOnAwake = true;
    MaterialPtr material;  // unlit and blended; a soft round dot when none

    // Makes room for as many particles as live at once while it plays.
    void play();
    // Stops emitting; live particles fade out unless cleared.
    void stop(bool clearParticles = false);
    void clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    // Emits at once, playing or not.
    void emit(int count);
    // Room for this many live particles (at most maxParticles), so a burst
    // that size allocates nothing.
    void reserve(int count);
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    Color colorAt(const Particle& p) const;
    // Advances by dt seconds (Update does this each step with deltaTime).
    void simulate(float dt);

    // Appends one quad per particle facing a camera with these axes.
    void buildQuads(const Vec3& right, const Vec3& up, std::vector<DynamicVertex>& vertices,
                    std::vector<uint32_t>& indices) const;
    const Material& drawMaterial() const;

    void Awake() override;
    void Update() override;

  protected:
    void onAttached() override;
    void onDetached() override;
    void onReused() override;

  private:
    std::vector<Particle> particles_;
    float emitDebt_ = 0;
    bool playing_ = false;
};

}  // namespace engine
