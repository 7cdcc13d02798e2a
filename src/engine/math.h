/*
 * Small value types for vectors, colours, rectangles and affine transforms, with their arithmetic
 * inline. Matrices act on column vectors, so in a * b the right-hand b applies first; EulerDegrees
 * orders its rotations this way. TransformPoint adds the translation and TransformVector leaves it
 * out, which InverseAffine uses to work out the inverse translation.
 */
#pragma once

#include <cmath>

namespace engine {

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
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

// t is not clamped: values outside 0..1 extrapolate, so going from 10 to 20 with t = 1.5 gives 25.
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    // Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7; higher bits are
    // ignored. 0xff8000 gives 1, about 0.502 and 0.
    static constexpr Color Rgb(unsigned hex, float alpha = 1) {
        return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f,
                alpha};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // All four edges count as inside, so a point on the border shared by two adjoining rectangles
    // is in both. A negative width or height contains nothing.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
    }
    constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    constexpr bool operator==(const Rect&) const = default;
};

// Affine 3-D transform, column-major, enough for translate, Euler rotate and scale.
struct Mat4 {
    // Starts as the identity. Row r of column c is at m[c * 4 + r], which puts the translation in
    // m[12] to m[14].
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Translate(Vec3 t) {
        Mat4 r;
        r.m[12] = t.x;
        r.m[13] = t.y;
        r.m[14] = t.z;
        return r;
    }
    static Mat4 Scale(Vec3 s) {
        Mat4 r;
        r.m[0] = s.x;
        r.m[5] = s.y;
        r.m[10] = s.z;
        return r;
    }
    // Degrees, applied z then x then y, as game engines commonly do.
    static Mat4 EulerDegrees(Vec3 e);

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float v = 0;
                // Row of the left matrix times column of the right one; the sums go into a
                // separate r, so both operands stay intact while they are read.
                for (int k = 0; k < 4; ++k) v += m[k * 4 + row] * o.m[c * 4 + k];
                r.m[c * 4 + row] = v;
            }
        return r;
    }
    // Assumes the bottom row is 0, 0, 0, 1: it is not read, and there is no divide by w.
    Vec3 TransformPoint(Vec3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    Vec3 TransformVector(Vec3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z, m[1] * p.x + m[5] * p.y + m[9] * p.z,
                m[2] * p.x + m[6] * p.y + m[10] * p.z};
    }
    // Inverse of an affine matrix; a degenerate one (zero scale) maps to identity.
    Mat4 InverseAffine() const;
};

inline Mat4 Mat4::EulerDegrees(Vec3 e) {
    constexpr float kDeg = 3.14159265358979f / 180.0f;
    const float cx = std::cos(e.x * kDeg), sx = std::sin(e.x * kDeg);
    const float cy = std::cos(e.y * kDeg), sy = std::sin(e.y * kDeg);
    const float cz = std::cos(e.z * kDeg), sz = std::sin(e.z * kDeg);
    Mat4 rx, ry, rz;
    rx.m[5] = cx, rx.m[6] = sx, rx.m[9] = -sx, rx.m[10] = cx;
    ry.m[0] = cy, ry.m[2] = -sy, ry.m[8] = sy, ry.m[10] = cy;
    rz.m[0] = cz, rz.m[1] = sz, rz.m[4] = -sz, rz.m[5] = cz;
    // The rightmost factor acts first, so changing this order changes the pose. A z angle of 90
    // alone takes (1, 0, 0) to (0, 1, 0).
    return ry * rx * rz;
}

inline Mat4 Mat4::InverseAffine() const {
    const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6],
                i = m[10];
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // The determinant is the product of the scales, so small scales count as degenerate too: a
    // uniform scale of 0.00001 gives about 1e-15 and returns the identity.
    if (std::fabs(det) < 1e-12f) return Mat4{};
    const float inv = 1.0f / det;
    Mat4 r;
    // The 3x3 part is the transposed cofactor matrix over the determinant, which also holds for
    // uneven scale.
    r.m[0] = (e * i - f * h) * inv;
    r.m[4] = (c * h - b * i) * inv;
    r.m[8] = (b * f - c * e) * inv;
    r.m[1] = (f * g - d * i) * inv;
    r.m[5] = (a * i - c * g) * inv;
    r.m[9] = (c * d - a * f) * inv;
    r.m[2] = (d * h - e * g) * inv;
    r.m[6] = (b * g - a * h) * inv;
    r.m[10] = (a * e - b * d) * inv;
    const Vec3 t{m[12], m[13], m[14]};
    // Undoing p * R + t needs the translation taken back through the inverted 3x3 part and
    // negated. With scale 2 and translation 10, 3 maps to 16; the inverse has scale 0.5 and
    // translation -5, and 16 maps back to 3.
    const Vec3 it = r.TransformVector(t);
    r.m[12] = -it.x;
    r.m[13] = -it.y;
    r.m[14] = -it.z;
    return r;
}

}  // namespace engine
