#pragma once
// Vector maths for the game and the engine alike: thin names over glm so that components never spell glm types.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <cstdint>

namespace gw {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // glm stores (w, x, y, z); construct with Quaternion(w, x, y, z)
using Matrix4 = glm::mat4;

/// Linear RGBA colour, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    friend constexpr bool operator==(const Color&, const Color&) = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
};

/// A set of physics layers (bit N = layer N). All layers by default.
struct LayerMask {
    std::uint32_t value = 0xFFFFFFFFu;
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((value >> layer) & 1u) != 0; }
    friend constexpr bool operator==(const LayerMask&, const LayerMask&) = default;
};

namespace Math {
constexpr float Deg2Rad = 0.017453292519943295f;
constexpr float Rad2Deg = 57.29577951308232f;
/// Rotation from Euler angles in degrees, applied Z, then X, then Y (the usual first-person convention:
/// yaw about Y, pitch about X, roll about Z).
Quaternion Euler(const Vector3& degrees);
/// The inverse of Euler: angles in degrees, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
/// Rotation whose forward (+Z) looks along `forward`, with `up` as the up hint.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
float Distance(const Vector3& a, const Vector3& b);
float Clamp01(float v);
float Lerp(float a, float b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
}  // namespace Math

}  // namespace gw
