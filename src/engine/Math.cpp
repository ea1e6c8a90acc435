/*
 * Works out the longer quaternion, matrix and colour operations. Euler composes three axis
 * rotations and EulerAngles takes the result apart again, so the two must keep the same order. TRS
 * builds an affine matrix, which the Multiply methods apply to column vectors and Inverse undoes.
 */
#include "engine/Math.h"

#include <cstdio>
#include <cstring>

namespace engine {

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = q v q^-1, expanded.
    Vector3 u{x, y, z};
    // Two cross products stand in for two quaternion products; the shortcut holds only for a unit
    // quaternion.
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    // Half the angle, because q v q^-1 applies it twice: 90 degrees about Y gives y = w = 0.7071.
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(Vector3 d) {
    Quaternion qx = AngleAxis(d.x, {1, 0, 0});
    Quaternion qy = AngleAxis(d.y, {0, 1, 0});
    Quaternion qz = AngleAxis(d.z, {0, 0, 1});
    // The rightmost factor acts on a vector first, hence Z, then X, then Y.
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler() for the Z-X-Y order, angles in [0, 360).
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the value just past 1, where asin returns NaN.
    sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
    float ax, ay, az;
    // The cutoff is reached about 0.8 degrees short of 90.
    if (std::fabs(sinX) > 0.9999f) {
        // Gimbal lock: fold the remaining freedom into Y.
        ax = std::asin(sinX);
        az = 0.0f;
        ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    } else {
        ax = std::asin(sinX);
        ay = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        az = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    // asin and atan2 give signed angles, so -90 becomes 270. A tiny negative angle would round up
    // to 360, so values that close to a full turn become 0.
    auto wrap = [](float rad) {
        float deg = rad * Mathf::Rad2Deg;
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        if (deg >= 359.9999f) deg = 0.0f;
        return deg;
    };
    return {wrap(ax), wrap(ay), wrap(az)};
}

// Scales first, then rotates, then translates; `q` must have unit length.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.m[0][0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[0][1] = (2 * (xy - wz)) * s.y;
    r.m[0][2] = (2 * (xz + wy)) * s.z;
    r.m[1][0] = (2 * (xy + wz)) * s.x;
    r.m[1][1] = (1 - 2 * (xx + zz)) * s.y;
    r.m[1][2] = (2 * (yz - wx)) * s.z;
    r.m[2][0] = (2 * (xz - wy)) * s.x;
    r.m[2][1] = (2 * (yz + wx)) * s.y;
    r.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

// The product applies `o` first, then this matrix.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += m[i][k] * o.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

// Takes the bottom row as 0 0 0 1, so there is no divide by w.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the translation, as directions and offsets need; scale still applies.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Affine inverse: invert the 3x3 part, then the translation.
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    // For a TRS matrix this is the product of the scales, so a uniform scale under 0.0001 already
    // counts as degenerate.
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Matrix4x4 r;
    if (std::fabs(det) < 1e-12f) return r;  // degenerate (zero scale): identity is the least surprising answer
    float inv = 1.0f / det;
    r.m[0][0] = (e * i - f * h) * inv;
    r.m[0][1] = (c * h - b * i) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = (f * g - d * i) * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[1][2] = (c * d - a * f) * inv;
    r.m[2][0] = (d * h - e * g) * inv;
    r.m[2][1] = (b * g - a * h) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    Vector3 t{m[0][3], m[1][3], m[2][3]};
    // Undoing p' = A p + t gives a translation of -(A^-1 t): scale 2 with offset 6 inverts to
    // scale 0.5 with offset -3.
    Vector3 it = r.MultiplyVector(t);
    r.m[0][3] = -it.x;
    r.m[1][3] = -it.y;
    r.m[2][3] = -it.z;
    return r;
}

bool Color::TryParseHtml(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    // Alpha keeps 255 when only six digits are given.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t k = 0; k < n / 2; ++k) {
        char buf[3] = {text[1 + 2 * k], text[2 + 2 * k], 0};
        char* end = nullptr;
        unsigned long x = std::strtoul(buf, &end, 16);
        // Both characters must be consumed, so "1G" is refused; `out` is written only after the
        // last pair has parsed.
        if (end != buf + 2) return false;
        v[k] = static_cast<unsigned>(x);
    }
    out = FromRgba32(v[0], v[1], v[2], v[3]);
    return true;
}

}  // namespace engine
