/*
 * Implements the vector, quaternion and colour operations on top of glm, with angles given and
 * returned in degrees. Inputs without a direction, such as zero vectors, get a defined result
 * (zero, identity or the target) instead of a division by zero. Rotations build on the vector
 * helpers: they normalize their input first and then test whether anything is left of it.
 */
#include "platform/engine/math/math.hpp"

#include "platform/engine/math/mathf.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Compared with lengths in some places and with squared lengths in others; against a square it
// stands for a length of 1e-6.
constexpr float TINY = 1e-12f;

// Brings an angle into [0, 360): -90 becomes 270 and 720 becomes 0.
float WrapDegrees(float deg) {
    float wrapped = std::fmod(deg, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod can leave 360 - epsilon rounding up to 360 after the addition.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace

Vector2 Vector2::normalized() const {
    float length = magnitude();
    return length > TINY ? Vector2(glm::vec2(*this) / length) : zero();
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    return glm::mix(glm::vec2(a), glm::vec2(b), Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    glm::vec2 delta = glm::vec2(target) - glm::vec2(current);
    float distance = glm::length(delta);
    // Returning the target itself makes the movement end exactly on it: from 8 towards 10 with a
    // step of 3 the result is 10, not 11.
    if (distance <= maxDistanceDelta || distance < TINY) {
        return target;
    }
    return glm::vec2(current) + delta / distance * maxDistanceDelta;
}

Vector3 Vector3::normalized() const {
    float length = magnitude();
    return length > TINY ? Vector3(glm::vec3(*this) / length) : zero();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return glm::mix(glm::vec3(a), glm::vec3(b), t);
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    glm::vec3 delta = glm::vec3(target) - glm::vec3(current);
    float distance = glm::length(delta);
    if (distance <= maxDistanceDelta || distance < TINY) {
        return target;
    }
    return glm::vec3(current) + delta / distance * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    float length = v.magnitude();
    return length > maxLength ? Vector3(glm::vec3(v) / length * maxLength) : v;
}

// Dividing by the squared length lets onNormal have any length. A near-zero onNormal gives zero,
// so ProjectOnPlane then returns its vector unchanged.
Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    float lengthSquared = onNormal.sqrMagnitude();
    if (lengthSquared < TINY) {
        return zero();
    }
    return glm::vec3(onNormal) * (Dot(v, onNormal) / lengthSquared);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return glm::vec3(v) - glm::vec3(Project(v, planeNormal));
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    float lengths = from.magnitude() * to.magnitude();
    if (lengths < TINY) {
        return 0.0f;
    }
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN, hence
    // the clamp.
    return std::acos(Mathf::Clamp(Dot(from, to) / lengths, -1.0f, 1.0f)) * Mathf::RAD_2_DEG;
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // z first, then x, then y: q = qY * qX * qZ.
    glm::quat qx = glm::angleAxis(glm::radians(xDeg), glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(glm::radians(yDeg), glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(glm::radians(zDeg), glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float angleDeg, const Vector3& axis) {
    Vector3 unit = axis.normalized();
    if (unit.sqrMagnitude() < TINY) {
        return identity();
    }
    return glm::angleAxis(glm::radians(angleDeg), glm::vec3(unit));
}

// Builds a basis whose z column is the forward direction and whose x column is perpendicular to it
// and to `up`, then converts it to a quaternion.
Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 z = forward.normalized();
    if (z.sqrMagnitude() < TINY) {
        return identity();
    }
    Vector3 x = Vector3::Cross(up, z).normalized();
    if (x.sqrMagnitude() < TINY) {
        // Looking along `up`: any perpendicular will do; pick one that is stable.
        x = Vector3::Cross(std::fabs(z.y) < 0.99f ? Vector3::up() : Vector3::right(), z).normalized();
    }
    // z and x are perpendicular unit vectors, so their cross product has unit length already.
    Vector3 y = Vector3::Cross(z, x);
    const glm::mat3 basis{glm::vec3(x), glm::vec3(y), glm::vec3(z)};
    return glm::normalize(glm::quat_cast(basis));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    float cosine = Vector3::Dot(a, b);
    if (cosine > 1.0f - 1e-6f) {
        return identity();
    }
    // For opposite vectors the general formula shrinks to a zero quaternion, so a half turn about
    // some axis perpendicular to `a` is used; when `a` lies along right, the axis comes from up.
    if (cosine < -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(Vector3::up(), a);
        }
        return AngleAxis(180.0f, axis);
    }
    Vector3 axis = Vector3::Cross(a, b);
    // (1 + cos, cross product) points the same way as the half-angle quaternion, so normalizing is
    // enough. For 90 degrees it is (1, axis), which becomes (0.707, 0.707 * axis).
    return glm::normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(glm::quat(a), glm::quat(b), Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping the sign when the dot product is negative blends
    // along the shorter way.
    glm::quat target = Dot(a, b) < 0.0f ? -glm::quat(b) : glm::quat(b);
    return glm::normalize(glm::quat(a) * (1.0f - t) + target * t);
}

// The step becomes a slerp fraction: 30 degrees allowed out of 90 gives one third, and the cap at
// 1 prevents overshoot. Angle() reports tiny differences as zero, so those snap to the target and
// never divide by zero.
Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle < 1e-4f) {
        return to;
    }
    return glm::slerp(glm::quat(from), glm::quat(to), std::min(1.0f, maxDegreesDelta / angle));
}

// The dot product of unit quaternions is the cosine of half the angle, hence the factor 2, and its
// absolute value picks the shorter way. Angles below about 0.16 degrees come out as 0.
float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::RAD_2_DEG;
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): with M = Ry * Rx * Rz, M[1][2] = -sin x, M[1][0] / M[1][1] give z, M[0][2] /
    // M[2][2] give y. glm matrices are indexed [column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(glm::quat(*this)));
    float sinX = Mathf::Clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    // Within about 0.8 degrees of straight up or down, both atan2 arguments get too close to zero
    // to be reliable.
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: only y + z (or y - z) is defined; put it all in y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

// The hue is a fraction of a full turn, not degrees, and is 0 for greys.
void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    const float max = std::max({rgb.r, rgb.g, rgb.b});
    const float min = std::min({rgb.r, rgb.g, rgb.b});
    const float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sixths = 0.0f;
    if (max == rgb.r) {
        sixths = (rgb.g - rgb.b) / delta;
    } else if (max == rgb.g) {
        sixths = 2.0f + (rgb.b - rgb.r) / delta;
    } else {
        sixths = 4.0f + (rgb.r - rgb.g) / delta;
    }
    h = sixths / 6.0f;
    // Wraps negative hues: (1, 0, 0.5) gives -0.5 sixths, or -0.083, which becomes 0.917.
    h -= std::floor(h);
}

Color Color::HSVToRGB(float h, float s, float v) {
    const float turn = (h - std::floor(h)) * 6.0f;
    // A tiny negative hue can round up to a full turn and give 6, so the sector is capped at 5; f
    // is then 1 and the result is still the red end.
    const int sector = std::min(static_cast<int>(turn), 5);
    const float f = turn - static_cast<float>(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
    case 0:
        return {v, t, p};
    case 1:
        return {q, v, p};
    case 2:
        return {p, v, t};
    case 3:
        return {p, q, v};
    case 4:
        return {t, p, v};
    default:
        return {v, p, q};
    }
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return glm::mix(glm::vec4(a), glm::vec4(b), Mathf::Clamp01(t));
}

// Accepts '#' followed by six or eight hex digits. `out` is written only after every digit has
// been read, so a failure leaves it unchanged. "#FF8000" gives 1, 128 / 255 and 0, with the alpha
// staying at its preset 1.
bool Color::TryParseHtml(const char* text, Color& out) {
    if (text == nullptr || text[0] != '#') {
        return false;
    }
    std::size_t digits = std::strlen(text + 1);
    if (digits != 6 && digits != 8) {
        return false;
    }
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < digits / 2; ++i) {
        int value = 0;
        for (std::size_t j = 0; j < 2; ++j) {
            char c = text[1 + i * 2 + j];
            int digit = (c >= '0' && c <= '9')   ? c - '0'
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                 : -1;
            if (digit < 0) {
                return false;
            }
            value = value * 16 + digit;
        }
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

} // namespace engine
