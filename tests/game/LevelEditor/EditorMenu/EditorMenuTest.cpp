// The editor menu's level files: the list, new levels, copies, deletion, opening a level to edit or play,
// and file operations that fail.
#include "game/Scripts/LevelEditor/TryMap.h"
#include "game/Scripts/PlayScene/LevelLoader.h"
#include "tests/game/LevelEditor/EditorMenu/EditorMenuFixture.h"

namespace rubble {
namespace {

using testing::EditorMenuFixture;

// Runs the editor menu on real files and compares what the list, dialogs and log show with what is
// on disk. A test usually writes its files, opens the menu, presses a row's button or the add
// button, and answers the dialog that appears. Frames are played between steps so that row
// removals and scene switches have happened before the result is read. Adding a level loads the
// menu scene again, while deleting one takes its row out of the list in place.
const std::string kTwoPieces =
    "a_Rectangle//0//0.5//0//0//0//0//1//1//1//a_Wood\n"
    "a_Rectangle//0//1.5//0//0//0//0//1//1//1//a_Wood\n";

// There is no SetUp that opens the menu, because the list shows the files present at opening and
// tests must be able to write theirs first.
class EditorMenu : public EditorMenuFixture {};

TEST_F(EditorMenu, AnEmptyFolderGivesAnEmptyListWithItsHint) {
    open();
    EXPECT_TRUE(shownNames().empty());
    EXPECT_TRUE(engine.find("emptyListHint"));
}

TEST_F(EditorMenu, EveryFileButTheEditorsOwnIsListedUnderItsNameWithoutExtension) {
    writeDataFile("castle.txt", kTwoPieces);
    writeDataFile("tower", "File content");
    writeDataFile("editor", "x");
    writeDataFile("editor.txt", "x");
    writeDataFile("Editor", "x");  // the skip is case-sensitive
    std::filesystem::create_directories(dataPath() / "folder");
    open();
    // Capitals sort before small letters, so "Editor" comes before "castle". The folder gets no
    // row, and neither do "editor" and "editor.txt".
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"Editor", "castle", "tower"}));
    // A row acts on the very file it lists, extension and all.
    EXPECT_EQ(rowFiles(), (std::vector<std::string>{"Editor", "castle.txt", "tower"}));
    EXPECT_EQ(engine.find("emptyListHint"), nullptr);
    const std::string details = row("castle.txt")->findChild("details")->getComponent<Text>()->text;
    // rfind with position 0 returns 0 only when the text starts with the given prefix. The part
    // after "changed " depends on when the file was written, so it is left out of the comparison.
    EXPECT_EQ(details.rfind("castle.txt \xC2\xB7 2 pieces \xC2\xB7 changed ", 0), 0u) << details;
    // This file has no extension, so the shown name is already the full name and the details start
    // with the count. Its text is no piece line, hence 0 pieces.
    EXPECT_EQ(row("tower")->findChild("details")->getComponent<Text>()->text.rfind("0 pieces", 0), 0u);
}

TEST_F(EditorMenu, ANewLevelHoldsExactlyFileContentAndTheListIsBuiltAgain) {
    open();
    pressAdd();
    EXPECT_TRUE(nameDialog().isShown());
    EXPECT_EQ(nameDialog().messageText->text, "Enter the level name:");
    // Opening the menu has already counted as a load, so the number is taken before the answer and
    // compared with one more afterwards.
    const int loads = engine.scenes().loadCount("EditorMenu");
    answerName("My level");
    EXPECT_TRUE(logged("Level saved successfully."));
    EXPECT_EQ(readDataFile("My level"), "File content");
    // The file is already written at this point, but the scene switch needs further frames before
    // the new list can be read.
    settle();
    EXPECT_EQ(engine.scenes().loadCount("EditorMenu"), loads + 1);
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"My level"}));
    EXPECT_FALSE(nameDialog().isShown());

    // Played, it opens as an empty level.
    press("My level", "launchLevel");
    settle();
    EXPECT_EQ(engine.scenes().activeSceneName(), "PlayScene");
    // "File content" does not read as a piece, so a new level starts with no elements.
    EXPECT_EQ(engine.countWithTag("element"), 0u);
}

TEST_F(EditorMenu, ANameOfBlanksIsAPlainFileName) {
    open();
    pressAdd();
    // The three spaces are kept untrimmed as the file name, whereas the empty name is refused.
    answerName("   ");
    EXPECT_EQ(readDataFile("   "), "File content");
}

// Names that could reach outside the folder, or name no file, are refused by both prompts.
TEST_F(EditorMenu, NamesThatAreNoPlainFileNameAreRefusedAndTheDialogStaysOpen) {
    writeDataFile("source", kTwoPieces);
    open();
    for (const std::string name : {"/", "\\", "..", ".", "", "a/b", "..\\up"}) {
        SCOPED_TRACE("name '" + name + "'");
        // The dialog is still open from the previous name. Pressing add again puts a fresh message
        // in the line, so "Invalid name" below must come from this answer and not from the last
        // one.
        pressAdd();
        answerName(name);
        EXPECT_EQ(nameDialogLine().text, "Invalid name");
        EXPECT_EQ(nameDialogLine().color, Color(1, 0, 0, 1));
        EXPECT_EQ(nameDialog().detailText->text, DataFolder::kNameRule);  // and says what a name may hold
        EXPECT_TRUE(nameDialog().isShown());
        press("source", "CopyFile");
        answerName(name);
        EXPECT_EQ(nameDialogLine().text, "Invalid name");
        EXPECT_TRUE(nameDialog().isShown());
    }
    pressAdd();
    EXPECT_EQ(nameDialog().detailText->text, "") << "a new prompt starts without the last refusal's reason";
    // Seven names through two prompts make 14 refusals, split evenly over two log texts.
    EXPECT_EQ(engine.log().count("Invalid name."), 7u);
    EXPECT_EQ(engine.log().count("Invalid file name."), 7u);
    std::vector<std::string> files;
    for (auto& e : std::filesystem::directory_iterator(dataPath()))
        files.push_back(e.path().filename().string());
    EXPECT_EQ(files, (std::vector<std::string>{"source"}));
    EXPECT_FALSE(std::filesystem::exists(dataPath().parent_path() / "up"));
}

TEST_F(EditorMenu, ATakenNameIsRefusedAndTheOldFileKept) {
    // The contents differ on purpose: a new level or a copy of "other" would both write "File
    // content", so an overwrite by either prompt shows in the final comparison.
    writeDataFile("taken", kTwoPieces);
    writeDataFile("other", "File content");
    open();
    pressAdd();
    answerName("taken");
    EXPECT_EQ(nameDialogLine().text, "Level already exists");
    EXPECT_TRUE(logged("Level already exists. Unable to save."));
    press("other", "CopyFile");
    // The red stays on the message line; the prompt's new message shows in it.
    EXPECT_EQ(nameDialog().messageText->text, "Enter the clone name:");
    EXPECT_EQ(nameDialogLine().color, Color(1, 0, 0, 1));
    answerName("taken");
    EXPECT_EQ(nameDialogLine().text, "Level already exists");
    EXPECT_TRUE(logged("File already exists. Unable to copy."));
    EXPECT_EQ(readDataFile("taken"), kTwoPieces);
    EXPECT_TRUE(nameDialog().isShown());
}

TEST_F(EditorMenu, ACopyHasTheSourcesBytesAndLeavesTheSourceAsItWas) {
    // The bytes include a UTF-8 byte order mark, a line that is no piece, a CRLF and a last line
    // without an end. A copy that went through the level reader or changed line ends would not
    // match.
    const std::string bytes = "\xEF\xBB\xBF" + kTwoPieces + "odd line\r\nlast";
    writeDataFile("source.lvl", bytes);
    open();
    press("source.lvl", "CopyFile");
    answerName("copy");
    EXPECT_TRUE(logged("copy"));  // the typed name, as it is
    EXPECT_TRUE(logged("File copied successfully."));
    EXPECT_EQ(readDataFile("copy"), bytes);
    EXPECT_EQ(readDataFile("source.lvl"), bytes);
    settle();
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"copy", "source"}));
}

TEST_F(EditorMenu, CancellingEitherPromptChangesNothing) {
    writeDataFile("source", kTwoPieces);
    open();
    pressAdd();
    answerName("new", false);
    EXPECT_TRUE(logged("File addition canceled."));
    press("source", "CopyFile");
    answerName("new", false);
    EXPECT_TRUE(logged("File copy canceled."));
    EXPECT_FALSE(nameDialog().isShown());
    EXPECT_FALSE(fileExists("new"));
}

TEST_F(EditorMenu, DeletingAsksFirstAndNoKeepsFileAndRow) {
    writeDataFile("doomed.txt", kTwoPieces);
    writeDataFile("kept", kTwoPieces);
    open();
    press("doomed.txt", "delete");
    EXPECT_TRUE(deleteDialog().isShown());
    EXPECT_EQ(deleteDialog().messageText->text, "Are you sure you want to delete the level 'doomed.txt' ?");
    answerDelete(false);
    EXPECT_FALSE(deleteDialog().isShown());
    EXPECT_TRUE(fileExists("doomed.txt"));
    EXPECT_EQ(shownNames().size(), 2u);

    press("doomed.txt", "delete");
    answerDelete(true);
    EXPECT_TRUE(logged("File was deleted."));
    EXPECT_FALSE(fileExists("doomed.txt"));
    EXPECT_TRUE(fileExists("kept"));
    frames(1);
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"kept"}));
    // The single load is the one made by open(), so deleting did not load the scene again as
    // adding a level does.
    EXPECT_EQ(engine.scenes().loadCount("EditorMenu"), 1);  // removed in place
}

// A missing file is already the result the player asked for, so it counts as deleted and raises no
// alert. Playing or copying a missing file does raise one.
TEST_F(EditorMenu, AFileAlreadyGoneIsDeletedAllTheSame) {
    writeDataFile("gone", kTwoPieces);
    open();
    std::filesystem::remove(dataPath() / "gone");
    press("gone", "delete");
    answerDelete(true);
    EXPECT_TRUE(logged("File was deleted."));
    frames(1);
    EXPECT_TRUE(shownNames().empty());
    EXPECT_FALSE(alertShown());
}

TEST_F(EditorMenu, WithoutTheDeleteDialogTheRowWarnsAndDeletesNothing) {
    writeDataFile("level", kTwoPieces);
    open();
    // The dialog is gone at once, before the row's button looks for it. deleteDialog() must not be
    // called after this, since it dereferences the search result.
    engine.destroyImmediate(deleteDialog().gameObject());
    press("level", "delete");
    EXPECT_TRUE(logged("DialogBox not found in the scene."));
    EXPECT_TRUE(fileExists("level"));
}

// Edit and play hand the row's file to the next scene through the cross-scene values.
TEST_F(EditorMenu, EditAndPlaySetTheCrossSceneValuesAndSwitchScenes) {
    struct Case {
        const char* button;
        bool playSaved, isEditorMap;
        const char* scene;
    };
    for (const Case c :
         {Case{"launchLevel", true, false, "PlayScene"}, Case{"launchEditor", false, true, "LevelEditor"}}) {
        SCOPED_TRACE(c.button);
        // Both values start as the opposite of what the case expects, so the checks pass only if
        // the button really sets them. They are static and would otherwise keep what the previous
        // case left.
        LevelLoader::playSaved = !c.playSaved;
        TryMap::isEditorMap = !c.isEditorMap;
        writeDataFile("level.txt", kTwoPieces);
        open();
        press("level.txt", c.button);
        EXPECT_EQ(LevelLoader::playSaved, c.playSaved);
        EXPECT_EQ(TryMap::isEditorMap, c.isEditorMap);
        EXPECT_EQ(LevelLoader::levelFileName, "level.txt");
        // When the target scene is not registered, the active scene cannot show the attempt, so
        // the log line is checked instead.
        if (engine.scenes().hasScene(c.scene)) {
            settle();
            EXPECT_EQ(engine.scenes().activeSceneName(), c.scene);
        } else {
            EXPECT_TRUE(logged(std::string("Scene '") + c.scene +
                               "' couldn't be loaded because it is not registered"));
        }
    }
    EXPECT_EQ(engine.countWithTag("element"), 2u);  // the editor opened on the file and loaded its two pieces
}

TEST_F(EditorMenu, ALevelRemovedBehindTheMenusBackIsReportedAndLeavesTheList) {
    writeDataFile("vanished", kTwoPieces);
    writeDataFile("other", kTwoPieces);
    open();
    // The file goes away after the list was built, so its row is still there to be pressed.
    std::filesystem::remove(dataPath() / "vanished");
    press("vanished", "launchLevel");
    EXPECT_TRUE(alertShown());
    EXPECT_EQ(alert().messageText->text, "The level 'vanished' is no longer there.");
    EXPECT_EQ(engine.scenes().activeSceneName(), "EditorMenu");
    // The missing file is noticed before the level is handed over, so the flag for playing a saved
    // level stays off.
    EXPECT_FALSE(LevelLoader::playSaved);
    frames(1);
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"other"}));
    // The alert is closed here so that finding it shown again further down can only mean a second
    // report.
    ASSERT_TRUE(button(alert().gameObject(), "Panel/alertOk").click());
    EXPECT_FALSE(alertShown());

    // The same for a copy of a file that went away.
    std::filesystem::remove(dataPath() / "other");
    press("other", "CopyFile");
    // The prompt opens even though the source is gone, as answering needs a yes button that can be
    // pressed. After the answer the alert is up and no "copy" file exists.
    answerName("copy");
    EXPECT_TRUE(alertShown());
    EXPECT_FALSE(fileExists("copy"));
    frames(1);
    EXPECT_TRUE(shownNames().empty());
}

TEST_F(EditorMenu, ALevelThatCannotBeWrittenIsReportedAndTheTypedNameKept) {
    open();
    // A folder in the way makes the write fail as a full disk or a read-only folder would.
    std::filesystem::create_directories(dataPath() / "blocked");
    pressAdd();
    // The folder does not count as an existing level, so the name is not refused as taken and the
    // failure comes from the write itself.
    answerName("blocked");
    EXPECT_TRUE(alertShown());
    EXPECT_EQ(alert().messageText->text, "The level 'blocked' could not be saved.");
    EXPECT_FALSE(logged("Level saved successfully."));
    // A successful save ends with the menu loaded again and the prompt closed. After a failure the
    // prompt stays with its text, so the player can try again without retyping.
    EXPECT_TRUE(nameDialog().isShown());
    EXPECT_EQ(nameDialog().typedName(), "blocked");
    EXPECT_TRUE(std::filesystem::is_directory(dataPath() / "blocked"));
}

}  // namespace
}  // namespace rubble
