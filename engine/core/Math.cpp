/*
 * Converts between quaternions and Euler angles in degrees, builds look rotations, and offers
 * clamped interpolation and stepping. Euler and EulerAngles share one rotation order, Y * X * Z,
 * so changing it in one breaks round trips through the other. The functions keep no state between
 * calls.
 */
#include "platform/Math.h"

#include <algorithm>
#include <cmath>

namespace gw::Math {

Quaternion Euler(const Vector3& d) {
    // Z first, then X, then Y: q = qy * qx * qz.
    Quaternion qx = glm::angleAxis(d.x * Deg2Rad, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(d.y * Deg2Rad, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(d.z * Deg2Rad, Vector3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

namespace {
float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle lands at or just under 360 after the shift; snapping makes -0.00001
    // and 0 read the same.
    if (a >= 360.0f - 1e-4f) a = 0;
    return a;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& qIn) {
    Quaternion q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz. Column-major: m[col][row].
    float sx = -m[2][1];  // row 1, col 2
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: roll folds into yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        // With x at 90 only yaw minus roll survives: y = 30, z = 10 comes back as y = 20, z = 0.
        z = 0;
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    float len = glm::length(forwardIn);
    if (len < 1e-6f) return Quaternion(1, 0, 0, 0);
    Vector3 f = forwardIn / len;
    Vector3 up = upIn;
    // An up parallel to forward makes the cross product below vanish, so another axis replaces it:
    // looking straight up, f.y = 1 picks Z.
    if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = std::abs(f.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, 1);
    Vector3 r = glm::normalize(glm::cross(up, f));
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Clamp01(t)); }
float MoveTowards(float c, float t, float d) {
    if (std::abs(t - c) <= d) return t;
    return c + (t > c ? d : -d);
}
Vector3 MoveTowards(const Vector3& c, const Vector3& t, float d) {
    Vector3 diff = t - c;
    float len = glm::length(diff);
    // The second test avoids dividing by a near-zero length when d is smaller still.
    if (len <= d || len < 1e-9f) return t;
    return c + diff / len * d;
}

}  // namespace gw::Math
