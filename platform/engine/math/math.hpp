/*
 * Gives the engine its vector, rotation and colour value types, each derived from a GLM type and
 * adding named constants, helpers and operators but no data members. Operators and inline helpers
 * follow one path: cast the operands down to the GLM base, let GLM compute, and let the converting
 * constructor wrap the result in the engine type again. The casts matter, because they pick GLM's
 * operator instead of the overload being defined. The operators check nothing, so zero divisors
 * and out-of-range channels pass straight through.
 */
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Thin types over GLM in the engine's left-handed frame: x right, y up, z forward. They convert to and
// from the GLM types freely, so GLM functions work on them directly.

struct Vector2 : glm::vec2 {
    using glm::vec2::vec2;
    // GLM's own default constructor can leave components unset, so the zeros are written out here;
    // `Vector2 v;` is (0, 0).
    Vector2() : glm::vec2(0.0f) {}
    // Not explicit, because the helpers and operators below compute a plain glm::vec2 and rely on
    // this conversion in their return statements.
    Vector2(const glm::vec2& v) : glm::vec2(v) {}
    using glm::vec2::operator+=;
    using glm::vec2::operator-=;
    using glm::vec2::operator*=;
    using glm::vec2::operator/=;
    // The sum is computed in full from copies before the assignment, so `v += v` doubles v. The
    // three compound operators here serve a Vector2 operand; the using lines above keep GLM's
    // scalar forms such as `v *= 2.0f` visible beside them.
    Vector2& operator+=(const Vector2& o) { return *this = glm::vec2(*this) + glm::vec2(o); }
    Vector2& operator-=(const Vector2& o) { return *this = glm::vec2(*this) - glm::vec2(o); }
    // Multiplies component by component: (2, 3) *= (4, 5) leaves (8, 15).
    Vector2& operator*=(const Vector2& o) { return *this = glm::vec2(*this) * glm::vec2(o); }

    static Vector2 zero() { return {0.0f, 0.0f}; }
    static Vector2 one() { return {1.0f, 1.0f}; }
    static Vector2 right() { return {1.0f, 0.0f}; }
    static Vector2 up() { return {0.0f, 1.0f}; }

    float magnitude() const { return glm::length(glm::vec2(*this)); }
    // Skips the square root that magnitude() takes. For (3, 4) this is 25 and magnitude() is 5, so
    // a comparison with a distance must square the distance too.
    float sqrMagnitude() const { return glm::dot(glm::vec2(*this), glm::vec2(*this)); }
    Vector2 normalized() const;

    // The length of the difference, so the order of the points does not matter: (1, 1) and (4, 5)
    // are 5 apart.
    static float Distance(const Vector2& a, const Vector2& b) {
        return glm::distance(glm::vec2(a), glm::vec2(b));
    }
    // For unit vectors this is the cosine of the angle between them; it is 0 for perpendicular
    // ones and negative past 90 degrees.
    static float Dot(const Vector2& a, const Vector2& b) { return glm::dot(glm::vec2(a), glm::vec2(b)); }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);

    // Arithmetic stays in this type, so `auto` results keep the helpers above.
    friend Vector2 operator+(const Vector2& a, const Vector2& b) { return glm::vec2(a) + glm::vec2(b); }
    friend Vector2 operator-(const Vector2& a, const Vector2& b) { return glm::vec2(a) - glm::vec2(b); }
    // A component-wise product, not a dot product; Dot gives the scalar.
    friend Vector2 operator*(const Vector2& a, const Vector2& b) { return glm::vec2(a) * glm::vec2(b); }
    friend Vector2 operator*(const Vector2& a, float s) { return glm::vec2(a) * s; }
    friend Vector2 operator*(float s, const Vector2& a) { return glm::vec2(a) * s; }
    // The divisor is not checked: with IEEE floats a zero `s` gives infinities, or NaN for
    // components that are zero themselves.
    friend Vector2 operator/(const Vector2& a, float s) { return glm::vec2(a) / s; }
    friend Vector2 operator-(const Vector2& a) { return -glm::vec2(a); }
    // Mixed with plain GLM vectors (which would otherwise be ambiguous).
    friend Vector2 operator+(const Vector2& a, const glm::vec2& b) { return glm::vec2(a) + b; }
    // The cast leaves two plain glm::vec2 operands, which selects GLM's operator. Without it the
    // expression would match this very overload and recurse without end.
    friend Vector2 operator+(const glm::vec2& a, const Vector2& b) { return a + glm::vec2(b); }
    friend Vector2 operator-(const Vector2& a, const glm::vec2& b) { return glm::vec2(a) - b; }
    friend Vector2 operator-(const glm::vec2& a, const Vector2& b) { return a - glm::vec2(b); }
    friend Vector2 operator*(const Vector2& a, const glm::vec2& b) { return glm::vec2(a) * b; }
    friend Vector2 operator*(const glm::vec2& a, const Vector2& b) { return a * glm::vec2(b); }
};

// The 3D counterpart of Vector2, built on the same casts and conversions, with direction constants
// for the engine's frame.
struct Vector3 : glm::vec3 {
    using glm::vec3::vec3;
    // Zeroed explicitly for the same reason as in Vector2, so sums can start from a
    // default-constructed value.
    Vector3() : glm::vec3(0.0f) {}
    Vector3(const glm::vec3& v) : glm::vec3(v) {}
    using glm::vec3::operator+=;
    using glm::vec3::operator-=;
    using glm::vec3::operator*=;
    using glm::vec3::operator/=;
    // As in Vector2, the right side is finished before anything is written, so an operand may be
    // the vector itself.
    Vector3& operator+=(const Vector3& o) { return *this = glm::vec3(*this) + glm::vec3(o); }
    Vector3& operator-=(const Vector3& o) { return *this = glm::vec3(*this) - glm::vec3(o); }
    Vector3& operator*=(const Vector3& o) { return *this = glm::vec3(*this) * glm::vec3(o); }

    static Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    // Matches the frame's +z axis. GLM helpers that assume a right-handed view look along -z
    // instead, so pick their left-handed variants when mixing them with this constant.
    static Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    float magnitude() const { return glm::length(glm::vec3(*this)); }
    // Enough for comparing lengths without a square root: (1, 2, 2) gives 9, where magnitude()
    // gives 3.
    float sqrMagnitude() const { return glm::dot(glm::vec3(*this), glm::vec3(*this)); }
    // A zero vector stays zero instead of turning into NaNs.
    Vector3 normalized() const;

    static float Distance(const Vector3& a, const Vector3& b) {
        return glm::distance(glm::vec3(a), glm::vec3(b));
    }
    static float Dot(const Vector3& a, const Vector3& b) { return glm::dot(glm::vec3(a), glm::vec3(b)); }
    // The order of the operands sets the sign: Cross(right(), up()) is (0, 0, 1), which is
    // forward(), and swapping them gives back(). Parallel or zero inputs give the zero vector,
    // which has no direction to normalize.
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return glm::cross(glm::vec3(a), glm::vec3(b));
    }
    // The same component-wise product as operator* on two vectors, under a name that cannot be
    // mistaken for a dot or cross product.
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return glm::vec3(a) * glm::vec3(b); }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    // Unsigned angle in degrees.
    static float Angle(const Vector3& from, const Vector3& to);

    friend Vector3 operator+(const Vector3& a, const Vector3& b) { return glm::vec3(a) + glm::vec3(b); }
    friend Vector3 operator-(const Vector3& a, const Vector3& b) { return glm::vec3(a) - glm::vec3(b); }
    friend Vector3 operator*(const Vector3& a, const Vector3& b) { return glm::vec3(a) * glm::vec3(b); }
    friend Vector3 operator*(const Vector3& a, float s) { return glm::vec3(a) * s; }
    friend Vector3 operator*(float s, const Vector3& a) { return glm::vec3(a) * s; }
    // No check for zero here either; the guard against NaNs belongs to normalized(), not to this
    // operator.
    friend Vector3 operator/(const Vector3& a, float s) { return glm::vec3(a) / s; }
    friend Vector3 operator-(const Vector3& a) { return -glm::vec3(a); }
    // Mixed with plain GLM vectors (which would otherwise be ambiguous).
    friend Vector3 operator+(const Vector3& a, const glm::vec3& b) { return glm::vec3(a) + b; }
    // As in Vector2, the cast on the engine-typed side is what keeps the mixed overloads from
    // calling themselves.
    friend Vector3 operator+(const glm::vec3& a, const Vector3& b) { return a + glm::vec3(b); }
    friend Vector3 operator-(const Vector3& a, const glm::vec3& b) { return glm::vec3(a) - b; }
    friend Vector3 operator-(const glm::vec3& a, const Vector3& b) { return a - glm::vec3(b); }
    friend Vector3 operator*(const Vector3& a, const glm::vec3& b) { return glm::vec3(a) * b; }
    friend Vector3 operator*(const glm::vec3& a, const Vector3& b) { return a * glm::vec3(b); }
};

using Vector4 = glm::vec4;
using Matrix4x4 = glm::mat4;

// A rotation stored as a GLM quaternion. Products apply the right-hand rotation first, and
// rotating a vector expects unit length.
struct Quaternion : glm::quat {
    using glm::quat::quat;
    // The first argument is w, so this is the identity rotation. All four components at zero would
    // not be a rotation at all.
    Quaternion() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f) {}
    Quaternion(const glm::quat& q) : glm::quat(q) {}
    using glm::quat::operator*=;
    // Appends `o` on the right, so `q *= o` makes a rotation that applies `o` first and the old q
    // second. The order matters, since quaternion products do not commute.
    Quaternion& operator*=(const Quaternion& o) { return *this = glm::quat(*this) * glm::quat(o); }

    // The empty braces run the default constructor, so the identity is defined in one place.
    static Quaternion identity() { return {}; }
    // Rotation by Euler angles in degrees, applied about z, then x, then y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    // Passes the components on in x, y, z order; the order in which the rotations apply is set by
    // the three-float overload.
    static Quaternion Euler(const Vector3& eulerDeg) { return Euler(eulerDeg.x, eulerDeg.y, eulerDeg.z); }
    static Quaternion AngleAxis(float angleDeg, const Vector3& axis);
    // The rotation that turns +z to `forward` and keeps +y as close to `up` as possible.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    // GLM divides the conjugate by the squared length, so q * Inverse(q) is the identity even when
    // q has drifted from unit length. A zero quaternion would divide by zero.
    static Quaternion Inverse(const Quaternion& q) { return glm::inverse(glm::quat(q)); }
    static float Angle(const Quaternion& a, const Quaternion& b);
    // For unit quaternions, 1 means equal and -1 means negated, and q and -q are the same
    // rotation. Compare the absolute value when testing whether two orientations match.
    static float Dot(const Quaternion& a, const Quaternion& b) {
        return glm::dot(glm::quat(a), glm::quat(b));
    }

    // Euler angles in degrees, each in [0, 360), such that Euler(eulerAngles()) is this rotation.
    Vector3 eulerAngles() const;

    // (a * b) * v equals a * (b * v), so a parent's rotation goes on the left and the child's
    // local one on the right.
    friend Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return glm::quat(a) * glm::quat(b);
    }
    // GLM's formula assumes a unit quaternion; other lengths distort the vector instead of just
    // turning it.
    friend Vector3 operator*(const Quaternion& q, const Vector3& v) { return glm::quat(q) * glm::vec3(v); }
    friend Vector3 operator*(const Quaternion& q, const glm::vec3& v) { return glm::quat(q) * v; }
    friend Quaternion operator*(const Quaternion& a, const glm::quat& b) { return glm::quat(a) * b; }
    friend Quaternion operator*(const glm::quat& a, const Quaternion& b) { return a * glm::quat(b); }
};

// Red, green, blue and alpha as four floats. The operators treat alpha like the other channels and
// clamp nothing, so results can leave [0, 1].
struct Color : glm::vec4 {
    using glm::vec4::vec4;
    // Transparent black, equal to clear() and not to black(), whose alpha is 1.
    Color() : glm::vec4(0.0f, 0.0f, 0.0f, 0.0f) {}
    // Three arguments give an opaque colour, since alpha defaults to 1.
    Color(float red, float green, float blue, float alpha = 1.0f) : glm::vec4(red, green, blue, alpha) {}
    Color(const glm::vec4& v) : glm::vec4(v) {}
    using glm::vec4::operator+=;
    using glm::vec4::operator-=;
    using glm::vec4::operator*=;
    using glm::vec4::operator/=;
    Color& operator+=(const Color& o) { return *this = glm::vec4(*this) + glm::vec4(o); }
    Color& operator-=(const Color& o) { return *this = glm::vec4(*this) - glm::vec4(o); }
    Color& operator*=(const Color& o) { return *this = glm::vec4(*this) * glm::vec4(o); }

    static Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // Slightly warm rather than pure (1, 1, 0), so an exact comparison with that colour fails.
    static Color yellow() { return {1.0f, 0.92f, 0.016f, 1.0f}; }
    static Color Lerp(const Color& a, const Color& b, float t);
    // Colour from "#RRGGBB" or "#RRGGBBAA"; false (and `out` untouched) for anything else.
    static bool TryParseHtml(const char* text, Color& out);
    // Hue, saturation and value of the colour's RGB, each in [0, 1] (hue 1 is a full turn); a grey has
    // hue 0 and saturation 0.
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
    // The opaque colour of a hue (any value: it wraps), a saturation and a value.
    static Color HSVToRGB(float h, float s, float v);

    friend Color operator+(const Color& a, const Color& b) { return glm::vec4(a) + glm::vec4(b); }
    // Alpha is subtracted too: white() - red() is (0, 1, 1, 0), which is fully transparent.
    friend Color operator-(const Color& a, const Color& b) { return glm::vec4(a) - glm::vec4(b); }
    // Works as a tint: white() leaves the other colour unchanged, and black() removes its RGB but
    // keeps its alpha.
    friend Color operator*(const Color& a, const Color& b) { return glm::vec4(a) * glm::vec4(b); }
    // Scales alpha along with RGB, so half of white() is (0.5, 0.5, 0.5, 0.5); restore alpha
    // afterwards to darken without fading.
    friend Color operator*(const Color& a, float s) { return glm::vec4(a) * s; }
    friend Color operator*(float s, const Color& a) { return glm::vec4(a) * s; }
};

} // namespace engine
