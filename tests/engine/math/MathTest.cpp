#include <gtest/gtest.h>

#include "engine/math/Math.h"

namespace rubble {
namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Euler, KnownValuesOfTheConvention) {
    // Yaw +90 turns forward into right, pitch +90 into down, roll +90 turns up into left.
    expectNear(fromEuler(0, 90, 0) * axis::forward, {1, 0, 0});
    expectNear(fromEuler(90, 0, 0) * axis::forward, {0, -1, 0});
    expectNear(fromEuler(0, 0, 90) * axis::up, {-1, 0, 0});
    // z first, then x, then y: roll 90 then yaw 90 sends up to left, then to forward.
    expectNear(fromEuler(0, 90, 90) * axis::up, {0, 0, 1});
}

TEST(Euler, ComposeDecomposeRoundTripsOverAGrid) {
    for (float x = -80; x <= 80; x += 20)
        for (float y = -180; y < 180; y += 30)
            for (float z = -180; z < 180; z += 45) {
                Quat q = fromEuler(x, y, z);
                Vec3 e = toEuler(q);
                EXPECT_LT(angleBetween(fromEuler(e), q), 0.01f) << x << " " << y << " " << z;
                for (int i = 0; i < 3; ++i) {
                    EXPECT_GE(e[i], 0.0f);
                    EXPECT_LT(e[i], 360.0f);
                }
            }
}

TEST(Euler, StraightUpAndDownStillRoundTrip) {
    for (float x : {90.0f, -90.0f})
        for (float y : {0.0f, 45.0f, 200.0f}) {
            Quat q = fromEuler(x, y, 30);
            EXPECT_LT(angleBetween(fromEuler(toEuler(q)), q), 0.05f);
        }
}

TEST(SmoothDamp, SettlesOnTheTargetWithoutOvershoot) {
    float v = 0, x = 0;
    float maxSeen = 0;
    for (int i = 0; i < 100; ++i) {
        x = smoothDamp(x, 10, v, 0.1f, 0.02f);
        maxSeen = std::max(maxSeen, x);
    }
    EXPECT_NEAR(x, 10, 1e-3);
    EXPECT_LE(maxSeen, 10.0f);
    // After one smoothing time a critically damped spring has covered most but not all of the way.
    v = 0, x = 0;
    for (int i = 0; i < 5; ++i) x = smoothDamp(x, 10, v, 0.1f, 0.02f);
    EXPECT_GT(x, 4);
    EXPECT_LT(x, 9);
}

TEST(Nlerp, ClosesTheGivenFractionAndClampsTheWeight) {
    Quat a = identityQuat(), b = fromEuler(0, 90, 0);
    EXPECT_NEAR(angleBetween(nlerp(a, b, 0.5f), a), 45, 0.5);
    EXPECT_LT(angleBetween(nlerp(a, b, 2.0f), b), 1e-3);
    EXPECT_LT(angleBetween(nlerp(a, b, -1.0f), a), 1e-3);
}

TEST(RoundHalfToEven, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float in, out;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {12.5f, 12}, {0.49f, 0}, {1.51f, 2}};
    for (auto c : cases) EXPECT_EQ(roundHalfToEven(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace rubble
