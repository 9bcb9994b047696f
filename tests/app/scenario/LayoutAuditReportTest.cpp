// The layout audit as a browser test reads it: measured in the interface's font, as JSON.
#include <gtest/gtest.h>

#include "app/scenario/LayoutAuditReport.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace rubble {
namespace {

// Builds a small canvas with two crowded buttons and a caption too long for its box, audits it,
// and checks the outcome both as JSON and as a line of text. The problems are read by index, so
// the test also depends on the clipped caption being listed before the overlap.
TEST(LayoutAuditReport, GivesTheScreenAndEachBrokenRuleAsJson) {
    Engine engine;
    engine.setScreenSize(1920, 1080);
    engine.setDpScale(2);
    installUi(engine);
    GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    auto place = [&](const char* name, Vec2 at, Vec2 size) -> GameObject& {
        GameObject& o = engine.createObject(name, &canvas);
        o.addComponent<RectTransform>().place({0, 0}, {0.5f, 0.5f}, at, size);
        return o;
    };
    place("left", {500, 500}, {40, 40}).addComponent<Button>();
    // The drawn buttons do not touch: they span x 480 to 520 and 540 to 580. Grown to a touch area
    // of 48 dp, which is 96 px at this scale, they span 452 to 548 and 512 to 608 and overlap.
    place("right", {560, 500}, {40, 40}).addComponent<Button>();
    // "New level" at 40 px is wider than 100 px in the real font.
    Text& caption = place("caption", {900, 500}, {100, 60}).addComponent<Text>("New level");
    caption.fontSize = 40;

    LayoutAuditResult r;
    std::string error;
    ASSERT_TRUE(auditScreen(engine, r, error)) << error;
    const nlohmann::json j = layoutAuditJson(engine, r);
    EXPECT_EQ(j["screen"], nlohmann::json({1920, 1080}));
    EXPECT_EQ(j["dpScale"], 2);
    EXPECT_EQ(j["controls"], 2);
    ASSERT_EQ(j["problems"].size(), 2u);
    EXPECT_EQ(j["problems"][0]["rule"], "clipped");
    EXPECT_EQ(j["problems"][0]["object"], "Canvas/caption");
    EXPECT_EQ(j["problems"][1]["rule"], "overlap");
    EXPECT_NE(layoutAuditText("Sample", engine, r).find("| 2 problems\n"), std::string::npos);
}

}  // namespace
}  // namespace rubble
