#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace eng::test {

/// Component-wise closeness of two vectors, naming the case on failure.
inline ::testing::AssertionResult Near(const Vector3& got, const Vector3& want, float tol = 1e-5f) {
    if (std::fabs(got.x - want.x) <= tol && std::fabs(got.y - want.y) <= tol &&
        std::fabs(got.z - want.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << ") want ("
                                         << want.x << ", " << want.y << ", " << want.z << ")";
}

/// Two quaternions describe the same rotation (q and -q alike) within tolDeg degrees.
inline ::testing::AssertionResult SameRotation(const Quaternion& got, const Quaternion& want,
                                               float tolDeg = 1e-2f) {
    const float angle = Quaternion::Angle(got, want);
    if (angle <= tolDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees: got (" << got.x << ", "
                                         << got.y << ", " << got.z << ", " << got.w << ") want (" << want.x
                                         << ", " << want.y << ", " << want.z << ", " << want.w << ")";
}

/// Element-wise closeness of two matrices, naming the first element that differs.
inline ::testing::AssertionResult Near(const Matrix4x4& got, const Matrix4x4& want, float tol = 1e-5f) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(std::fabs(got(r, c) - want(r, c)) <= tol))
                return ::testing::AssertionFailure() << "element (" << r << ", " << c << ") is " << got(r, c)
                                                     << ", want " << want(r, c);
    return ::testing::AssertionSuccess();
}

} // namespace eng::test
