// Vector, quaternion and colour types shared by the whole engine.
// Axes: x right, y up, z forward along the road.
#pragma once

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA, components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color bytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    friend constexpr bool operator==(const Color&, const Color&) = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

// 8-bit RGBA, as stored in textures and vertex colours.
struct Color32 {
    unsigned char r = 255, g = 255, b = 255, a = 255;
    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

// Normalised linear blend of two rotations the shorter way round; t is held to 0..1.
inline Quat nlerp(const Quat& from, Quat to, float t) {
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    if (glm::dot(from, to) < 0) to = -to;
    return glm::normalize(from * (1 - t) + to * t);
}

// Blend of two rotations along the arc, the shorter way round; rotations
// within a few degrees of each other blend linearly, which there looks the
// same and spares the arc's trigonometry.
inline Quat blendRotation(const Quat& from, const Quat& to, float t) {
    if (std::abs(glm::dot(from, to)) > 0.9995f) return nlerp(from, to, t);
    return glm::slerp(from, to, t);
}

inline constexpr float DEG2RAD = 0.017453292519943295f;
inline constexpr float RAD2DEG = 57.29577951308232f;

}  // namespace engine
