/*
 * Supplies the plain value types and scalar helpers that carry positions, sizes and colours
 * through the runtime. The types own nothing and are passed and returned by value. Plain operators
 * return new values, while the compound ones change the left side. Angles cross the interface in
 * degrees and are converted to radians only around the trigonometric calls.
 */
#pragma once
// Small value types shared by the whole runtime: vectors, colours, rectangles.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iosfwd>

namespace mg {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares components exactly, with no tolerance, so two results that differ only by rounding
  // are unequal.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  // Avoids the square root; compare it with a squared limit, as in v.SqrLength() < r * r.
  constexpr float SqrLength() const { return x * x + y * y; }
  // A vector no longer than 1e-6 gives zero instead of a division by almost nothing, so the result
  // is not always of unit length.
  Vec2 Normalized() const { float l = Length(); return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{}; }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  // t is not clamped: from 0 to 10, t = 1.5 gives 15.
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
  // Angle in degrees from a to b, unsigned, 0..180.
  static float Angle(Vec2 a, Vec2 b) {
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN,
    // hence the clamp. If either vector is zero the dot product is 0 and the answer is 90.
    float d = Dot(a.Normalized(), b.Normalized());
    return std::acos(std::clamp(d, -1.0f, 1.0f)) * kRad2Deg;
  }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Lets a Vec2 be passed wherever a Vec3 is expected, with z = 0; going back drops z and
  // therefore has to be explicit.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engines we mirror
  constexpr explicit operator Vec2() const { return {x, y}; }
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  // Uses the same cut-off as Vec2: a length of 1e-6 or less yields the zero vector.
  Vec3 Normalized() const { float l = Length(); return l > 1e-6f ? *this / l : Vec3{}; }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Vec2i {
  int x = 0, y = 0;
  constexpr bool operator==(const Vec2i&) const = default;
};

// Straight (non-premultiplied) colour, components 0..1.
struct Color {
  // A default colour is opaque white, not transparent black.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Reads 0xRRGGBB and ignores the top eight bits. For example 0xFF8000 splits into 255, 128 and
  // 0, giving about (1, 0.502, 0) with the alpha passed separately.
  static constexpr Color Rgb(uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: minimum corner
  // All four edges count as inside, so a point on the border shared by two adjoining rectangles is
  // in both. A negative width or height contains nothing.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool operator==(const Rect&) const = default;
};

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// The tolerance is absolute. Near 1000 neighbouring floats are already about 6e-5 apart, so there
// only equal values pass.
inline float Approximately(float a, float b) { return std::fabs(a - b) < 1e-5f; }

// Rotates v by degrees counter-clockwise.
inline Vec2 Rotate(Vec2 v, float degrees) {
  // With y pointing up, (1, 0) turned by 90 degrees has c = 0 and s = 1 and becomes (0, 1), apart
  // from rounding.
  float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// As numbers, for logs and test reports ("(1.5, 2)", "540x960").
std::ostream& operator<<(std::ostream& os, Vec2 v);
std::ostream& operator<<(std::ostream& os, Vec2i v);
std::ostream& operator<<(std::ostream& os, Vec3 v);

}  // namespace mg
