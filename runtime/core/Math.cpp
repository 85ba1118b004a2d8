/*
 * Builds, combines and inverts affine transforms, with rotation and scale in the left three
 * columns, translation in the fourth and a bottom row taken as 0 0 0 1. Angles are in degrees and
 * turn about z first, then x, then y. eulerFromRotation reads back the entries rotationMatrix
 * writes, so a change of order or sign must be made in both.
 */
#include "runtime/core/Math.h"

namespace tt {

Mat4 rotationMatrix(Vec3 e) {
    float cx = std::cos(e.x * kDegToRad), sx = std::sin(e.x * kDegToRad);
    float cy = std::cos(e.y * kDegToRad), sy = std::sin(e.y * kDegToRad);
    float cz = std::cos(e.z * kDegToRad), sz = std::sin(e.z * kDegToRad);
    Mat4 r;
    // R = Ry * Rx * Rz
    r.m[0][0] = cy * cz + sy * sx * sz;
    r.m[0][1] = -cy * sz + sy * sx * cz;
    r.m[0][2] = sy * cx;
    r.m[1][0] = cx * sz;
    r.m[1][1] = cx * cz;
    r.m[1][2] = -sx;
    r.m[2][0] = -sy * cz + cy * sx * sz;
    r.m[2][1] = sy * sz + cy * sx * cz;
    r.m[2][2] = cy * cx;
    return r;
}

Vec3 eulerFromRotation(const Mat4& r) {
    // Rounding can push the entry slightly past 1, where asin would return NaN.
    float sx = std::clamp(-r.m[1][2], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(r.m[0][2], r.m[2][2]);
        z = std::atan2(r.m[1][0], r.m[1][1]);
    } else {
        // With x near 90 degrees up or down, y and z turn about the same axis and only their
        // combination is known. z is set to 0 and y takes it all: x 90, y 30, z 10 comes back as x
        // 90, y 20, z 0.
        y = std::atan2(-r.m[2][0], r.m[0][0]);
        z = 0;
    }
    return {repeatDegrees(x * kRadToDeg), repeatDegrees(y * kRadToDeg), repeatDegrees(z * kRadToDeg)};
}

Mat4 Mat4::trs(Vec3 t, Vec3 e, Vec3 s) {
    Mat4 r = rotationMatrix(e);
    for (int row = 0; row < 3; ++row) {
        // Scaling columns rather than rows applies the scale before the rotation, along the
        // object's own axes.
        r.m[row][0] *= s.x;
        r.m[row][1] *= s.y;
        r.m[row][2] *= s.z;
    }
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            float v = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
            // The implied 1 in the bottom row of o brings in this matrix's translation, for the
            // last column only.
            if (j == 3) v += m[i][3];
            r.m[i][j] = v;
        }
    }
    return r;
}

Vec3 Mat4::transformVector(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Vec3 Mat4::transformPoint(Vec3 p) const { return transformVector(p) + translation(); }

namespace {
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// A flat transform (one scale of 0, as 2D objects often have on z) keeps its other two axes
// invertible: the missing axis is stood in for by the unit normal of the other two.
bool restoreFlatAxis(Mat4& m) {
    Vec3 col[3] = {m.column(0), m.column(1), m.column(2)};
    for (int c = 0; c < 3; ++c) {
        if (col[c].sqrMagnitude() > 1e-16f) continue;
        // Cyclic order keeps the handedness: columns (2, 0, 0) and (0, 3, 0) with a flat z give
        // (0, 0, 6), normalised to (0, 0, 1).
        Vec3 n = cross(col[(c + 1) % 3], col[(c + 2) % 3]);
        float len = n.magnitude();
        if (len < 1e-8f) return false;  // two axes gone: nothing sensible to restore
        n = n / len;
        m.m[0][c] = n.x;
        m.m[1][c] = n.y;
        m.m[2][c] = n.z;
        return true;
    }
    return false;
}

float determinant(const Mat4& t) {
    return t.m[0][0] * (t.m[1][1] * t.m[2][2] - t.m[1][2] * t.m[2][1]) -
           t.m[0][1] * (t.m[1][0] * t.m[2][2] - t.m[1][2] * t.m[2][0]) +
           t.m[0][2] * (t.m[1][0] * t.m[2][1] - t.m[1][1] * t.m[2][0]);
}
}  // namespace

Mat4 Mat4::inverse() const {
    float det = determinant(*this);
    if (std::fabs(det) < 1e-12f) {
        Mat4 restored = *this;
        if (!restoreFlatAxis(restored) || std::fabs(determinant(restored)) < 1e-12f)
            return Mat4{};  // no inverse; identity keeps callers sane
        // Recurses only once, as the restored determinant has just passed the same threshold.
        return restored.inverse();
    }
    float a = m[0][0], b = m[0][1], c = m[0][2];
    float d = m[1][0], e = m[1][1], f = m[1][2];
    float g = m[2][0], h = m[2][1], i = m[2][2];
    Mat4 r;
    float inv = 1.0f / det;
    // Cofactors, transposed and divided by the determinant.
    r.m[0][0] = (e * i - f * h) * inv;
    r.m[0][1] = (c * h - b * i) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = (f * g - d * i) * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[1][2] = (c * d - a * f) * inv;
    r.m[2][0] = (d * h - e * g) * inv;
    r.m[2][1] = (b * g - a * h) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    // Undoing q = M * p + t gives p = inverse(M) * q - inverse(M) * t, hence the negated,
    // transformed translation.
    Vec3 t = r.transformVector(translation());
    r.m[0][3] = -t.x;
    r.m[1][3] = -t.y;
    r.m[2][3] = -t.z;
    return r;
}

}  // namespace tt
