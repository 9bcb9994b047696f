// Frame pacing at a target rate: even spacing, and no burst of short frames after a long one.
#include <gtest/gtest.h>

#include "app/window/FramePacer.h"

namespace rubble {
namespace {

TEST(FramePacer, SpacesFramesAtTheTargetAndStartsAfreshAfterAStall) {
    FramePacer pacer;
    const double period = 1.0 / 30;
    double t = 0;
    // Frames that take 10 ms each wait out the rest of the period.
    for (int i = 0; i < 5; ++i) {
        double start = t;
        t += 0.010;
        double wait = pacer.delayAfterFrame(start, t, 30);
        EXPECT_NEAR(wait, period - 0.010, 1e-9) << "frame " << i;
        t += wait;
    }
    // A 200 ms stall: no wait, and the next quick frame waits a whole period again, not less.
    EXPECT_EQ(pacer.delayAfterFrame(t, t + 0.200, 30), 0.0);
    t += 0.200;
    EXPECT_NEAR(pacer.delayAfterFrame(t, t + 0.010, 30), period - 0.010, 1e-9);
    t += 0.010;
    // Uncapped: never waits.
    EXPECT_EQ(pacer.delayAfterFrame(t, t + 0.001, -1), 0.0);
    EXPECT_EQ(pacer.delayAfterFrame(t, t + 0.002, 0), 0.0);
}

}  // namespace
}  // namespace rubble
