#pragma once
// The editor menu scene over a data folder of the test's own, with helpers that act as the player does:
// press a row's button, type a name into the open dialog and answer it.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/Scripts/LevelEditor/AlertDialog.h"
#include "game/Scripts/LevelEditor/EditorMenu/DialogBox.h"
#include "game/Scripts/LevelEditor/EditorMenu/DialogBoxAdd.h"
#include "game/Scripts/LevelEditor/EditorMenu/editorElementButton.h"
#include "tests/game/GameFixture.h"

namespace rubble::testing {

class EditorMenuFixture : public GameFixture {
  public:
    void open() {
        ASSERT_TRUE(startGame(engine, "EditorMenu"));
        frames(2);
    }
    // Plays frames until a requested scene switch has happened.
    void settle() { frames(2); }

    GameObject* content() { return engine.find("Content"); }
    // The rows in list order: their shown names and the file each acts on.
    std::vector<std::string> shownNames() {
        std::vector<std::string> out;
        for (GameObject* row : content()->children())
            if (!row->destroyPending()) out.push_back(row->getComponentInChildren<Text>()->text);
        return out;
    }
    std::vector<std::string> rowFiles() {
        std::vector<std::string> out;
        for (GameObject* row : content()->children())
            if (!row->destroyPending())
                out.push_back(row->getComponentInChildren<editorElementButton>()->fileName);
        return out;
    }
    GameObject* row(const std::string& fileName) {
        for (GameObject* r : content()->children())
            if (r->getComponentInChildren<editorElementButton>()->fileName == fileName) return r;
        return nullptr;
    }
    Button& button(GameObject& root, const std::string& path) {
        return *root.findChild(path)->getComponent<Button>();
    }
    // Presses a button of the row, as a finger would, and plays a frame.
    void press(const std::string& fileName, const std::string& buttonName) {
        GameObject* r = row(fileName);
        ASSERT_NE(r, nullptr) << fileName;
        ASSERT_TRUE(button(*r, buttonName).click()) << buttonName;
        frames(1);
    }
    void pressAdd() {
        ASSERT_TRUE(engine.find("AddFile")->getComponent<Button>()->click());
        frames(1);
    }

    DialogBox& deleteDialog() { return *engine.findObjectOfType<DialogBox>(); }
    DialogBoxAdd& nameDialog() { return *engine.findObjectOfType<DialogBoxAdd>(); }
    AlertDialog& alert() {
        return *engine.find("Canvas")->findChild("AlertDialog")->getComponent<AlertDialog>();
    }
    bool alertShown() { return alert().gameObject().activeSelf(); }
    Text& nameDialogLine() { return *nameDialog().gameObject().getComponentInChildren<Text>(); }
    // Types the name into the name dialog and answers yes (or no).
    void answerName(const std::string& name, bool yes = true) {
        nameDialog().gameObject().getComponentInChildren<InputField>()->setText(name);
        ASSERT_TRUE(button(nameDialog().gameObject(), yes ? "Panel/yesButton" : "Panel/noButton").click());
        frames(1);
    }
    void answerDelete(bool yes) {
        ASSERT_TRUE(button(deleteDialog().gameObject(), yes ? "Panel/yesButton" : "Panel/noButton").click());
        frames(1);
    }

    bool fileExists(const std::string& name) { return std::filesystem::is_regular_file(dataPath() / name); }
    bool logged(const std::string& line) { return engine.log().contains(line); }
};

}  // namespace rubble::testing
