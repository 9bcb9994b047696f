/*
 * Checks the editor menu while a level is added, copied, edited, played and deleted. After each
 * change to the files, the log message, the data folder and the rows on screen have to agree. The
 * stages build on one another: the "Tower" added first is what the later ones copy, edit and play,
 * so an early failure tends to bring others after it.
 */
#include <string>
#include <vector>

#include "tests/scenarios/checks/ScenarioCheck.h"

namespace {

// The folder's order is kept, so the comparisons below check the order as well as the names.
std::vector<std::string> fileNames(const nlohmann::json& dump) {
    std::vector<std::string> out;
    for (const auto& f : dump["dataFolder"]) out.push_back(f["name"]);
    return out;
}

// A listed file without text gives an empty string and an unlisted one gives "<missing>", so a
// failure tells the two apart.
std::string fileText(const nlohmann::json& dump, const std::string& name) {
    for (const auto& f : dump["dataFolder"])
        if (f["name"] == name) return f.value("text", "");
    return "<missing>";
}

// The level names the list shows, in order.
std::vector<std::string> rows(const nlohmann::json& dump) {
    std::vector<std::string> out;
    // contains() has to come before the lookup, as reading an absent key of a const object with []
    // is not allowed.
    for (const auto& o : dump["objects"])
        if (o["active"] == true && o["components"].contains("editorElementButton"))
            out.push_back(o["components"]["editorElementButton"]["fileName"]);
    return out;
}

// The whole text has to match; a longer line that merely contains it does not count.
bool logged(const nlohmann::json& dump, const std::string& text) {
    for (const auto& line : dump["log"])
        if (line["text"] == text) return true;
    return false;
}

}  // namespace

SCENARIO_CHECK(editor_menu) {
    ASSERT_EQ(run.status, 0) << run.stderrText;
    using Names = std::vector<std::string>;

    auto empty = run.dump("empty.json");
    EXPECT_EQ(empty["scene"], "EditorMenu");
    // The folder starts empty, so the files listed later appeared during the run.
    EXPECT_EQ(fileNames(empty), Names{});
    EXPECT_EQ(rows(empty), Names{});

    auto added = run.dump("added.json");
    EXPECT_TRUE(logged(added, "Level saved successfully."));
    EXPECT_EQ(fileNames(added), Names{"Tower"});
    EXPECT_EQ(fileText(added, "Tower"), "File content");
    EXPECT_EQ(rows(added), Names{"Tower"});

    auto copied = run.dump("copied.json");
    EXPECT_TRUE(logged(copied, "File copied successfully."));
    // The extra parentheses keep the comma between the names from splitting the macro's arguments;
    // a list of one name does without them.
    EXPECT_EQ(fileNames(copied), (Names{"Tower", "TowerCopy"}));
    EXPECT_EQ(fileText(copied, "TowerCopy"), "File content");
    EXPECT_EQ(rows(copied), (Names{"Tower", "TowerCopy"}));

    // Edit hands the file to the editor (which loads it when its scene exists).
    auto edited = run.dump("edited.json");
    EXPECT_EQ(edited["statics"]["LevelLoader.levelFileName"], "Tower");
    EXPECT_EQ(edited["statics"]["TryMap.isEditorMap"], true);
    EXPECT_EQ(edited["statics"]["LevelLoader.playSaved"], false);
    EXPECT_EQ(fileNames(edited), (Names{"Tower", "TowerCopy"}));

    // Played, the new level opens empty and the files stay as they were.
    auto played = run.dump("played.json");
    EXPECT_EQ(played["scene"], "PlayScene");
    // Compared with editing, both flags are the other way round while the file name stays the
    // same.
    EXPECT_EQ(played["statics"]["LevelLoader.playSaved"], true);
    EXPECT_EQ(played["statics"]["TryMap.isEditorMap"], false);
    EXPECT_EQ(played["statics"]["LevelLoader.levelFileName"], "Tower");
    for (const auto& o : played["objects"]) EXPECT_NE(o["tag"], "element") << o["path"];
    EXPECT_EQ(fileNames(played), (Names{"Tower", "TowerCopy"}));

    auto deleted = run.dump("deleted.json");
    EXPECT_TRUE(logged(deleted, "File was deleted."));
    // Only the copy is gone; the original keeps its place in the list and its text.
    EXPECT_EQ(fileNames(deleted), Names{"Tower"});
    EXPECT_EQ(fileText(deleted, "Tower"), "File content");
    EXPECT_EQ(rows(deleted), Names{"Tower"});
}
