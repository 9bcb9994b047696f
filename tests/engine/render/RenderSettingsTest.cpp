// The drawn view's shake: strong at first, fading to nothing, never cut short by a weaker one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/RenderSettings.h"

namespace rubble {
namespace {

float largestTurn(const RenderSettings& s, double from, double to) {
    float most = 0;
    for (double t = from; t < to; t += 0.001)
        most = std::max({most, std::abs(s.viewShake(t).x), std::abs(s.viewShake(t).y)});
    return most;
}

TEST(ViewShake, FadesOutOverItsTimeAndAWeakerOneDoesNotCutItShort) {
    Engine engine;
    RenderSettings& s = engine.addSystem<RenderSettings>();
    EXPECT_EQ(s.viewShake(0), Vec2(0));
    s.shakeView(2, 0.5f, 10);
    const float early = largestTurn(s, 10, 10.1), late = largestTurn(s, 10.35, 10.45);
    EXPECT_GT(early, 1.0f);
    EXPECT_LE(early, 2.0f);
    EXPECT_LT(late, early / 4);
    EXPECT_EQ(s.viewShake(10.5), Vec2(0));
    EXPECT_EQ(s.viewShake(9.9), Vec2(0));

    s.shakeView(2, 0.5f, 20);
    s.shakeView(0.1f, 0.5f, 20.05);  // a far-off blast while a near one still shakes
    EXPECT_GT(largestTurn(s, 20.05, 20.1), 1.0f);
    s.shakeView(0.1f, 0.5f, 20.45);  // once the near one has faded, the next shake takes over
    EXPECT_GT(largestTurn(s, 20.5, 20.9), 0);
    EXPECT_LE(largestTurn(s, 20.5, 20.9), 0.1f);
}

}  // namespace
}  // namespace rubble
