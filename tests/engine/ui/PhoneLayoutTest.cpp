// The interface on a phone: portrait placements, the left hand, touch areas grown to a finger's size,
// the safe area, and the audit that checks a screen against those rules.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutAudit.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace rubble::test {

namespace {

// Every glyph half its size wide: enough to tell a label that fits from one that does not.
float halfEmWidth(std::string_view text, float px) {
    return 0.5f * px * float(text.size());
}

std::vector<std::string> rulesBroken(const Engine& engine) {
    std::vector<std::string> rules;
    for (const LayoutProblem& p : auditLayout(engine, halfEmWidth).problems) rules.push_back(p.rule);
    return rules;
}

}  // namespace

TEST(PhoneLayout, APortraitPlacementHoldsWhileTheScreenIsTallerThanWide) {
    UiFixture ui(1920, 1080);
    RectTransform& rt = *ui.box("menu", {960, 540}, {400, 100}).getComponent<RectTransform>();
    rt.placePortrait({0.5f, 0}, {0.5f, 0}, {0, 100}, {900, 200});
    EXPECT_EQ(rt.screenRect().center(), Vec2(960, 540));
    // 1080x1920 portrait: the reference is 1080 wide, so the placement is in screen pixels.
    ui.engine.setScreenSize(1080, 1920);
    EXPECT_EQ(rt.screenRect().min, Vec2(90, 100));
    EXPECT_EQ(rt.screenRect().size(), Vec2(900, 200));
    ui.engine.setScreenSize(1920, 1080);  // and back, as a rotation mid-scene does
    EXPECT_EQ(rt.screenRect().center(), Vec2(960, 540));
}

TEST(PhoneLayout, AControlThatFollowsTheHandIsMirroredForTheLeftHand) {
    UiFixture ui(1920, 1080);
    GameObject& fire = ui.box("fire", {0, 0}, {200, 100});
    fire.getComponent<RectTransform>()->place({1, 0}, {1, 0}, {-50, 40}, {200, 100});
    fire.getComponent<RectTransform>()->followsHand = true;
    EXPECT_EQ(fire.getComponent<RectTransform>()->screenRect().min, Vec2(1670, 40));
    ui.engine.setLeftHanded(true);
    EXPECT_EQ(fire.getComponent<RectTransform>()->screenRect().min, Vec2(50, 40));
}

TEST(PhoneLayout, ASmallButtonTakesPressesOverAFingersWidthAroundIt) {
    UiFixture ui(1920, 1080);
    ui.engine.setDpScale(2);  // 48 dp = 96 pixels
    Button& b = ui.widget<Button>("small", {500, 500}, {40, 40});
    ui.tap({500 + 45, 500});  // outside the 40 px picture, inside the 96 px touch area
    EXPECT_EQ(b.clickCount(), 1u);
    ui.tap({500 + 49, 500});
    EXPECT_EQ(b.clickCount(), 1u);
    EXPECT_EQ(UiSystem::touchArea(ui.engine, b, b.screenRect()).size(), Vec2(96, 96));
}

TEST(PhoneLayout, TheCanvasLiesInsideTheSafeArea) {
    UiFixture ui(2400, 1080);
    ui.engine.setSafeInsets({120, 0, 60, 0});  // a notch on the left, rounded corners on the right
    RectTransform& rt = *ui.box("corner", {0, 0}, {100, 100}).getComponent<RectTransform>();
    rt.place({0, 0}, {0, 0}, {0, 0}, {100, 100});
    EXPECT_EQ(rt.screenRect().min, Vec2(120, 0));
}

TEST(PhoneLayout, TheAuditPassesAScreenThatKeepsEveryRule) {
    UiFixture ui(1920, 1080);
    ui.widget<Button>("a", {300, 300}, {200, 100});
    ui.widget<Button>("b", {600, 300}, {200, 100});
    Text& t = ui.widget<Text>("caption", {300, 600}, {400, 60});
    t.text = "Play";
    t.fontSize = 40;
    const LayoutAuditResult r = auditLayout(ui.engine, halfEmWidth);
    EXPECT_TRUE(r.problems.empty());
    EXPECT_EQ(r.controls, 2);
    EXPECT_EQ(r.texts, 1);
    EXPECT_FLOAT_EQ(r.smallestTargetDp, 100);
    EXPECT_FLOAT_EQ(r.smallestTextDp, 40);
}

// One broken rule a case, each in a screen that keeps every other.
TEST(PhoneLayout, TheAuditNamesEachBrokenRule) {
    struct Case {
        const char* rule;
        void (*build)(UiFixture&);
    };
    const Case cases[] = {
        {"small text",
         [](UiFixture& ui) {
             Text& t = ui.widget<Text>("tiny", {300, 600}, {400, 60});
             t.text = "x";
             t.fontSize = 10;
         }},
        {"clipped",
         [](UiFixture& ui) {
             Text& t = ui.widget<Text>("long", {300, 600}, {100, 50});
             t.text = "New level";
             t.fontSize = 40;
         }},
        // Two 40 px buttons 60 px apart: their 96 px touch areas overlap though the pictures do not.
        {"overlap",
         [](UiFixture& ui) {
             ui.engine.setDpScale(2);
             ui.widget<Button>("left", {500, 500}, {40, 40});
             ui.widget<Button>("right", {560, 500}, {40, 40});
         }},
        {"outside",
         [](UiFixture& ui) {
             ui.widget<Button>("off", {1900, 500}, {200, 100});
         }},
        // A button mostly scrolled out of its list: what is left of it is too thin for a finger.
        {"small target",
         [](UiFixture& ui) {
             GameObject& list = ui.box("list", {500, 500}, {400, 300});
             list.addComponent<ScrollView>();
             ui.widget<Button>("row", {200, 310}, {300, 100}, &list);
         }},
    };
    for (const Case& c : cases) {
        UiFixture ui(1920, 1080);
        c.build(ui);
        EXPECT_EQ(rulesBroken(ui.engine), std::vector<std::string>{c.rule}) << c.rule;
    }
}

TEST(PhoneLayout, TheAuditLeavesOutWhatADialogCovers) {
    UiFixture ui(1920, 1080);
    ui.widget<Button>("under", {500, 500}, {200, 100});
    GameObject& veil = ui.box("veil", {960, 540}, {1920, 1080});
    veil.addComponent<Image>();
    ui.widget<Button>("ok", {520, 520}, {200, 100}, &veil);
    const LayoutAuditResult r = auditLayout(ui.engine, halfEmWidth);
    EXPECT_EQ(r.controls, 1);
    EXPECT_TRUE(r.problems.empty());
}

}  // namespace rubble::test
