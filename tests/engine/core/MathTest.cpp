/*
 * Checks the edge rules of rectangles and the rotation direction and inverse of affine transforms.
 */
#include <gtest/gtest.h>

#include "vel/Math.hpp"

using vel::Rect;
using vel::Vec2;

TEST(Rect, EdgesAreInclusiveAndEmptyRectsHitNothing) {
    const Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.containsPoint({0, 0}));
    EXPECT_TRUE(r.containsPoint({10, 10}));
    EXPECT_FALSE(r.containsPoint({10.01f, 5}));
    EXPECT_TRUE(r.intersectsRect({10, 10, 5, 5}));  // touching corners meet

    // Lies inside r, and inclusive edges alone would let it contain its own origin, so emptiness
    // has to be tested first.
    const Rect empty{5, 5, 0, 0};
    EXPECT_FALSE(empty.containsPoint({5, 5}));
    EXPECT_FALSE(empty.intersectsRect(r));
    EXPECT_FALSE(r.intersectsRect(empty));
}

TEST(Affine, ClockwiseRotationAndInverse) {
    const auto rot = vel::Affine::rotationClockwise(90);
    // With y pointing up, a clockwise quarter turn takes the x axis to negative y.
    const Vec2 p = rot.apply({1, 0});
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, -1, 1e-6);

    const auto t = vel::Affine::translation(5, 7) * vel::Affine::scaling(2, 0.9f) * rot;
    ASSERT_TRUE(t.isInvertible());
    const Vec2 back = t.inverse().apply(t.apply({3, 4}));
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 4, 1e-4);
    EXPECT_FALSE(vel::Affine::scaling(0, 0).isInvertible());
}
