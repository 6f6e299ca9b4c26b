#pragma once

#include "platform/engine/math/math.hpp"

#include <gtest/gtest.h>

namespace bwtest {

// Each coordinate within `tolerance`, so a failure names the one that is off.
inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace bwtest
