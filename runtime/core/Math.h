/*
 * Small value types for vectors, colours, boxes and affine transforms, with default values of zero
 * vectors, opaque white and the identity matrix. The arithmetic is inline and returns new values,
 * and the box queries build on it. Matrix composition, inversion and the Euler conversions are
 * only declared here. Rotations enter and leave in degrees, so code that calls trigonometric
 * functions converts with the two factors below.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace tt {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    // Needs no square root, so compare it with a squared limit: (3, 4, 0) gives 25, to be tested
    // against 5 * 5.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vec3 scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    Vec2 xy() const { return {x, y}; }
    static float distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
    // t is not clamped: 0 gives a, 0.5 the midpoint, and 1.5 runs past b by half the distance.
    static Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    // Shortens the vector to at most maxLength, keeping its direction.
    Vec3 clampedTo(float maxLength) const {
        float m = magnitude();
        // (3, 4, 0) with a limit of 2 has m = 5, so it is scaled by 0.4 to (1.2, 1.6, 0). The m >
        // 0 test keeps a zero vector from being divided by its own length when the limit is
        // negative.
        return m > maxLength && m > 0 ? *this * (maxLength / m) : *this;
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color a, Color b) = default;
    static Color lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

// An axis-aligned box in world space.
struct Bounds {
    Vec3 min, max;
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    bool containsXY(Vec3 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool overlapsXY(const Bounds& o) const {
        // Edges count, so boxes that merely touch overlap; z is ignored.
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y;
    }
};

// Affine 3D transform: m[row][col], last row implied (0 0 0 1).
struct Mat4 {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Mat4 trs(Vec3 t, Vec3 eulerDeg, Vec3 s);
    Mat4 operator*(const Mat4& o) const;
    Vec3 transformPoint(Vec3 p) const;
    Vec3 transformVector(Vec3 v) const;
    Mat4 inverse() const;
    Vec3 translation() const { return {m[0][3], m[1][3], m[2][3]}; }
    Vec3 column(int c) const { return {m[0][c], m[1][c], m[2][c]}; }
};

// Rotation order Z, then X, then Y (angles in degrees).
Mat4 rotationMatrix(Vec3 eulerDeg);
// Euler angles (degrees, each in [0, 360)) of a pure rotation matrix.
Vec3 eulerFromRotation(const Mat4& r);

inline float repeatDegrees(float a) {
    // fmod keeps the sign of its first argument, so a negative remainder needs one more turn: -90
    // stays -90 and becomes 270, while 725 gives 5 directly.
    float r = std::fmod(a, 360.0f);
    return r < 0 ? r + 360.0f : r;
}

}  // namespace tt
