#pragma once
// The level editor scene opened on a level file of the data folder, as the editor menu opens it, with
// its controls reached by the names the scene gives them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/Scripts/LevelEditor/EditorSheet.h"
#include "game/Scripts/LevelEditor/PieceEditor.h"
#include "game/Scripts/LevelEditor/TryMap.h"
#include "game/Scripts/PlayScene/LevelLoader.h"
#include "tests/game/GameFixture.h"

namespace rubble::testing {

class EditorFixture : public GameFixture {
  public:
    static constexpr const char* kFile = "myLevel";

    // Opens the editor on `kFile` holding `levelText`, and lets it start.
    void openEditor(const std::string& levelText = "") {
        writeDataFile(kFile, levelText);
        LevelLoader::levelFileName = kFile;
        TryMap::isEditorMap = true;
        ASSERT_TRUE(startGame(engine, "LevelEditor"));
        frames(2);
        ASSERT_EQ(engine.scenes().activeSceneName(), "LevelEditor");
        ASSERT_NE(engine.findObjectOfType<PieceEditor>(), nullptr);
    }

    PieceEditor& editor() { return *engine.findObjectOfType<PieceEditor>(); }
    // A control by name; one on a page of the sheet that is not shown has its page's tab tapped first.
    template <class T>
    T& widget(const char* name) {
        T* t = UiSystem::of(engine).find<T>(name);
        if (!t) {
            openPageOf(name);
            t = UiSystem::of(engine).find<T>(name);
        }
        EXPECT_NE(t, nullptr) << name;
        return *t;
    }
    void openPageOf(const char* name) {
        EditorSheet* sheet = engine.findObjectOfType<EditorSheet>();
        if (!sheet) return;
        for (const EditorSheet::Page& page : sheet->pages)
            if (GameObject* content = page.content.get(); content && holds(*content, name))
                if (Button* tab = page.tab.get()) tab->click();
    }
    static bool holds(const GameObject& o, std::string_view name) {
        for (const GameObject* child : o.children())
            if (child->name() == name || holds(*child, name)) return true;
        return false;
    }
    Slider& slider(const char* name) { return widget<Slider>(name); }
    InputField& field(const char* name) { return widget<InputField>(name); }
    Button& button(const char* name) { return widget<Button>(name); }
    std::string text(const char* name) { return widget<Text>(name).text; }
    void click(const char* name) { button(name).click(); }
    void place() { click("InstantiatePrefabAtPreviewPosition"); }

    std::vector<GameObject*> pieces() const { return engine.findGameObjectsWithTag("element"); }
    GameObject& preview() { return *editor().currentPiece; }
    Vec3 previewPosition() { return preview().transform().position(); }
    static std::string levelLines(int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += "h_Cube(Clone)//0//0.5//0//0//0//0//1//1//1//\n";
        return text;
    }
};

}  // namespace rubble::testing
