/*
 * Emits, moves and ages particles, then turns them into camera-facing quads. Update() drives
 * simulate(), which ages the living ones, drops the expired and, while playing, calls emit() for
 * those now due. buildQuads() reads the result without changing it, taking each colour from
 * colorAt().
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace engine {

static MaterialPtr softDotMaterial() {
    // Built on first use and shared by every system that has no material of its own.
    static MaterialPtr material = [] {
        constexpr int SIZE = 32;
        Image img(SIZE, SIZE, {255, 255, 255, 0});
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                // Pixel centres mapped to -1..1, so the first column lies at -0.96875 and the dot
                // is symmetric.
                float dx = (float(x) + 0.5f) / SIZE * 2 - 1, dy = (float(y) + 0.5f) / SIZE * 2 - 1;
                float f = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                // Smoothstep of the closeness to the centre: halfway out f is 0.5 and alpha 128;
                // from radius 1 outwards, corners included, it is 0.
                img.at(x, y).a = static_cast<unsigned char>(std::lround(255 * f * f * (3 - 2 * f)));
            }
        auto m = Material::make({1, 1, 1, 1}, false, std::make_shared<Texture>(std::move(img)));
        // make() sets this only for a colour with alpha below 1, and here the transparency is in
        // the texture.
        m->transparent = true;
        m->doubleSided = true;
        return m;
    }();
    return material;
}

void ParticleSystem::onAttached() {
    world().render().add(this);
}
void ParticleSystem::onDetached() {
    world().render().remove(this);
}

void ParticleSystem::onReused() {
    stop(true);
}

void ParticleSystem::Awake() {
    if (playOnAwake) play();
}

void ParticleSystem::Update() {
    simulate(world().time().deltaTime);
}

// Without clearing, living particles go on moving until they expire, since simulate() ages them
// before it looks at playing_. Dropping the debt keeps a leftover fraction out of the next play().
void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    emitDebt_ = 0;
    if (clearParticles) clear();
}

const Material& ParticleSystem::drawMaterial() const {
    return material ? *material : *softDotMaterial();
}

void ParticleSystem::play() {
    // At 30 a second living 2 seconds this reserves 61, so steady emission need not reallocate.
    playing_ = true;
    // A second's emission lives startLifetime seconds; one more for the rounding of a step.
    reserve(int(std::ceil(emissionRate * startLifetime)) + 1);
}

void ParticleSystem::reserve(int count) {
    // The clamp needs maxParticles to be 0 or more.
    particles_.reserve(size_t(std::clamp(count, 0, maxParticles)));
}

// Adds up to count particles at the object's position and stops at maxParticles; the rest are
// dropped, not owed.
void ParticleSystem::emit(int count) {
    Random& rng = world().random();
    const Transform& t = transform();
    Vec3 origin = t.position();
    Quat rotation = t.rotation();
    float spread = std::clamp(spreadAngle, 0.0f, 180.0f) * DEG2RAD;
    // A spread of 0 gives 1, so every particle goes straight along +z; 180 gives -1, the whole
    // sphere.
    float cosMin = std::cos(spread);
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        // Uniform over the cone's cap around +z, then turned with the object.
        float cosTheta = rng.range(cosMin, 1.0f);
        float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
        float phi = rng.range(0.0f, 6.2831853f);
        Vec3 dir(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
        Particle p;
        p.position = origin;
        p.velocity = rotation * dir * startSpeed;
        // Kept above zero because colorAt() divides by it.
        p.lifetime = std::max(startLifetime, 1e-4f);
        p.size = startSize;
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Runs before emission, so expired particles free their places under maxParticles for new
    // ones.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    // Carries the fraction between steps: at 30 a second and 0.02 s steps the debt goes 0.6, then
    // 1.2, which emits one and keeps 0.2.
    emitDebt_ += emissionRate * dt;
    int due = int(emitDebt_);
    emitDebt_ -= float(due);
    if (due > 0) emit(due);
}

Color ParticleSystem::colorAt(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(startColor.r, endColor.r), mix(startColor.g, endColor.g),
            mix(startColor.b, endColor.b), mix(startColor.a, endColor.a)};
}

void ParticleSystem::buildQuads(const Vec3& right, const Vec3& up,
                                std::vector<DynamicVertex>& vertices,
                                std::vector<uint32_t>& indices) const {
    auto byte = [](float v) {
        return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    for (const Particle& p : particles_) {
        Color c = colorAt(p);
        Color32 c32{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
        Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        // Indices count from what the buffer already holds, so several systems can append to the
        // same one.
        auto base = uint32_t(vertices.size());
        // Corners go bottom left, top left, top right, bottom right, with v = 0 at the top; both
        // triangles share the first and third.
        vertices.push_back({p.position - r - u, {0, 1}, c32});
        vertices.push_back({p.position - r + u, {0, 0}, c32});
        vertices.push_back({p.position + r + u, {1, 0}, c32});
        vertices.push_back({p.position + r - u, {1, 1}, c32});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

}  // namespace engine
