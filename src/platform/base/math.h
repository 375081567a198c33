// Small value types shared by every layer: vectors, colours and a 2D affine transform.
#pragma once

#include <cmath>

namespace pim {

// Plain value arithmetic for points, colours and 2D placement. Operators return new values; only
// Vec3's += and -= change their object. Affine2D builds on Vec3: Make turns a position, angle and
// scale into a matrix, * chains matrices, Apply carries points through, and Inverse leads back. In
// the matrix x and y mix, while z is only added.
struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// Drops z first, so two points at different depths but the same x and y are 0 apart.
inline float Distance2D(Vec3 a, Vec3 b) { return (a.xy() - b.xy()).Length(); }

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // 0xRRGGBB, as designers write palettes.
  static constexpr Color Hex(unsigned rgb, float alpha = 1) {
    // Each channel is one byte divided by 255: 0xFF8000 gives r 1, g 128/255 (about 0.502) and b
    // 0. Bits above the low 24 are masked away, so alpha comes only from the argument.
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
  }
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;

// t is not limited to [0, 1]: Lerp(10, 20, 1.5) gives 25. Pass t through Clamp01 first where
// overshoot is unwanted.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Rotation about the view axis, scale and translation in the x-y plane; z is carried as depth.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1;  // [a c; b d] linear part
  float tx = 0, ty = 0, tz = 0;

  static Affine2D Make(Vec3 pos, float rotZDegrees, Vec3 scale) {
    float r = rotZDegrees * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    // Scale acts first, then rotation, then the move. With 90 degrees and scale (2, 1), a is about
    // 0, b 2, c -1 and d 0, so (1, 0) lands at pos + (0, 2). scale.z is not used.
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, pos.x, pos.y, pos.z};
  }
  // The right-hand transform is applied first: (p * o).Apply(v) equals p.Apply(o.Apply(v)), so a
  // parent goes on the left. Swapping the operands changes the result.
  Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty, tz + o.tz};
  }
  Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, tz + p.z}; }
  // For directions and offsets: the translation is left out, and z passes through unchanged.
  Vec3 ApplyVector(Vec3 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y, v.z}; }
  Affine2D Inverse() const {
    float det = a * d - b * c;
    // A scale of 0 on x or y makes det 0, and no inverse exists. Using 0 here avoids the division
    // and yields a linear part of zeros.
    float inv = det != 0 ? 1.0f / det : 0.0f;
    Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0, 0, 0};
    // The move must be undone in the inverse's own axes, so r.a to r.d have to be set before this.
    // With scale 2 and tx 6, r.a is 0.5 and r.tx is -3: 1 maps to 8, and 8 maps back to 4 - 3 = 1.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.tz = -tz;
    return r;
  }
};

}  // namespace pim
