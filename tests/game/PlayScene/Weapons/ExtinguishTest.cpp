// The extinguish button: every fire out, every fire ball gone, the button hidden.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/PlayScene/Weapons/Extinguish.h"
#include "game/scenes/play/FirePanel.h"
#include "game/scenes/play/PlaySceneObjects.h"
#include "tests/game/PlayScene/FireFixture.h"

namespace rubble {
namespace {

using testing::FireFixture;

class ExtinguishTest : public FireFixture {
  public:
    // An extinguish button as the weapon bar makes it, equipped by the fire part.
    GameObject& extinguishButton() {
        PlaySceneObjects objects;
        engine.beginBatch();
        GameObject& canvas = engine.createObject("Canvas");
        canvas.addComponent<Canvas>();
        objects.canvas = canvas;
        GameObject& button = engine.createObject("extinguishButton", &canvas);
        button.addComponent<RectTransform>().place({1, 1}, {1, 1}, {-20, -360}, {150, 150});
        button.addComponent<Button>();
        objects.extinguishButton = button;
        buildFirePanel(engine, objects);
        wireFirePanel(engine, objects);
        engine.endBatch();
        useDefaultFireSettings();
        return *objects.extinguishButton;
    }
};

TEST_F(ExtinguishTest, ThePressPutsOutEveryFireRemovesTheBallsAndHidesTheButton) {
    GameObject& button = extinguishButton();
    ground();
    FireSettings::spreadProbability = 0;  // anything within reach would catch at once
    GameObject& burnt = piece({-20, 0.5f, 0});
    GameObject& lit = piece({0, 0.5f, 0});
    GameObject& above = piece({0, 1.5f, 0});
    frames(1);
    EXPECT_FALSE(button.activeSelf());
    fire(burnt).Ignite(true);
    seconds(16);
    fire(lit).Ignite(true);
    seconds(2);
    GameObject& ball1 = fireBallAt({20, 0.41f, 0});
    GameObject& ball2 = fireBallAt({25, 0.41f, 0});
    frames(2);
    ASSERT_TRUE(black(burnt) && flameShown(burnt) && flameShown(lit));

    button.setActive(true);  // as the weapon shows it on a fire ball launch
    ASSERT_TRUE(button.getComponent<Button>()->click());
    EXPECT_FALSE(button.activeSelf());
    EXPECT_FALSE(ball1.activeSelf());
    EXPECT_FALSE(ball2.activeSelf());
    for (GameObject* p : {&burnt, &lit, &above}) {
        EXPECT_FALSE(flameShown(*p));
        EXPECT_FALSE(burning(*p));
    }
    const Vec3 litScale = lit.transform().localScale();
    const Vec3 burntScale = burnt.transform().localScale();
    seconds(30);
    EXPECT_FALSE(burning(above));  // no spreading after the press
    EXPECT_FALSE(black(lit));
    EXPECT_EQ(lit.transform().localScale(), litScale);
    EXPECT_EQ(burnt.transform().localScale(), burntScale);
    EXPECT_TRUE(black(burnt));

    // Put out before it was burnt out, the piece catches the next fire ball.
    fireBallAt({-4, 0.41f, 0}, {6, 0, 0});
    EXPECT_GT(runUntil([&] { return burning(lit); }, 3), 0);
}

}  // namespace
}  // namespace rubble
