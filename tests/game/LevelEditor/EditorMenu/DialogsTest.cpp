// The editor menu's dialogs on their own: who runs which callback, replacing the caller, hiding by scale
// while staying findable, and the alert's button actions.
#include "tests/game/LevelEditor/EditorMenu/EditorMenuFixture.h"

namespace rubble {
namespace {

using testing::EditorMenuFixture;

// Drives the delete dialog, the name dialog and the alert directly, with no row or file operation
// behind them. SetUp opens the menu scene for each test; a test then shows a dialog with lambdas
// that count into local variables and presses its buttons by their path under the dialog. The
// counters tell which callback ran and how often, while scale, isShown or the active flag tells
// whether the dialog is still up.
class Dialogs : public EditorMenuFixture {
  public:
    void SetUp() override { open(); }
    // The click must report true, so pressing a button of a hidden dialog fails here. ASSERT_TRUE
    // returns only from this helper, so the calling test carries on after a failure.
    void clickIn(GameObject& dialog, const std::string& path) {
        ASSERT_TRUE(button(dialog, path).click()) << path;
        frames(1);
    }
};

TEST_F(Dialogs, BothStartHiddenByScaleAndAreStillFoundByType) {
    EXPECT_EQ(deleteDialog().transform().localScale(), Vec3(0, 0, 0));
    EXPECT_EQ(nameDialog().transform().localScale(), Vec3(0, 0, 0));
    EXPECT_TRUE(deleteDialog().gameObject().activeInHierarchy());
    EXPECT_FALSE(button(deleteDialog().gameObject(), "Panel/yesButton").click());  // hidden: not pressable
    deleteDialog().ShowDialog("Sure?", nullptr, nullptr);
    // Shown means 1 in x and y but 0 in z, so a comparison with (1, 1, 1) would fail.
    EXPECT_EQ(deleteDialog().transform().localScale(), Vec3(1, 1, 0));
}

TEST_F(Dialogs, YesAndNoRunTheirCallbackWhenPresentAndTheQuestionHides) {
    int yes = 0, no = 0;
    deleteDialog().ShowDialog(
        "Sure?", [&] { ++yes; }, nullptr);
    clickIn(deleteDialog().gameObject(), "Panel/noButton");  // no callback: only hides
    EXPECT_FALSE(deleteDialog().isShown());
    EXPECT_EQ(yes + no, 0);
    deleteDialog().ShowDialog(
        "Sure?", [&] { ++yes; }, [&] { ++no; });
    clickIn(deleteDialog().gameObject(), "Panel/yesButton");
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(deleteDialog().isShown());
    deleteDialog().ShowDialog(
        "Sure?", [&] { ++yes; }, [&] { ++no; });
    clickIn(deleteDialog().gameObject(), "Panel/noButton");
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 1);
}

// Unlike the delete dialog, yes does not hide this one, which lets a callback refuse the typed
// name and keep the prompt open. No hides it even without a callback.
TEST_F(Dialogs, ThePromptsYesLeavesHidingToItsCallback) {
    nameDialog().ShowDialog("Name?", nullptr, nullptr);
    clickIn(nameDialog().gameObject(), "Panel/yesButton");  // no callback: nothing happens
    EXPECT_TRUE(nameDialog().isShown());
    int yes = 0;
    nameDialog().ShowDialog(
        "Name?", [&] { ++yes; }, nullptr);
    clickIn(nameDialog().gameObject(), "Panel/yesButton");
    EXPECT_EQ(yes, 1);
    EXPECT_TRUE(nameDialog().isShown());
    clickIn(nameDialog().gameObject(), "Panel/noButton");
    EXPECT_FALSE(nameDialog().isShown());
}

TEST_F(Dialogs, ASecondShowDialogReplacesMessageAndCallbacksAndStaysShown) {
    int first = 0, second = 0;
    nameDialog().gameObject().getComponentInChildren<InputField>()->setText("typed");
    // Both old callbacks share one counter, so either of them surviving the second call would make
    // it non-zero.
    nameDialog().ShowDialog(
        "First", [&] { ++first; }, [&] { ++first; });
    nameDialog().ShowDialog(
        "Second", [&] { ++second; }, nullptr);
    EXPECT_TRUE(nameDialog().isShown());
    EXPECT_EQ(nameDialog().messageText->text, "Second");
    EXPECT_EQ(nameDialog().typedName(), "typed");  // the field is not cleared
    // Yes leaves the prompt open, so no can still be pressed after it and shows that the null
    // replaced the old no callback.
    clickIn(nameDialog().gameObject(), "Panel/yesButton");
    clickIn(nameDialog().gameObject(), "Panel/noButton");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(Dialogs, TheAlertHidesAtOnceAndItsButtonsGetActionsOneByOne) {
    AlertDialog& a = alert();
    EXPECT_FALSE(a.gameObject().activeSelf());
    int ran = 0;
    a.Show("Something went wrong", {[&] { ++ran; }});
    EXPECT_TRUE(a.gameObject().activeInHierarchy());
    EXPECT_EQ(a.messageText->text, "Something went wrong");
    EXPECT_EQ(a.buttonActions.size(), 1u);
    Button& ok = button(a.gameObject(), "Panel/alertOk");
    ok.click();
    EXPECT_EQ(ran, 0);  // Show's actions reach no button
    // These are the two indexes just outside the range. Both must be ignored: an action stored by
    // mistake would add 10 at the next click.
    for (int index : {-1, int(a.buttons.size())}) a.SetButtonAction(index, [&] { ran += 10; });
    ok.click();
    EXPECT_EQ(ran, 0);
    a.SetButtonAction(0, [&] { ++ran; });
    // If actions piled up, the click would give 1 + 100 = 101 instead of 100.
    a.SetButtonAction(0, [&] { ran += 100; });  // replaces, does not add
    ok.click();
    EXPECT_EQ(ran, 100);
    // A null action clears the button, which still accepts the click but leaves the count at 100.
    a.SetButtonAction(0, nullptr);
    EXPECT_TRUE(ok.click());
    EXPECT_EQ(ran, 100);
    a.Hide();
    EXPECT_FALSE(a.gameObject().activeSelf());
}

}  // namespace
}  // namespace rubble
