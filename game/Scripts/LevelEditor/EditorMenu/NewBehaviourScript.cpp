/*
 * Builds the level list once, at start: each file of the data folder, apart from the editor's own,
 * becomes a copy of the row template. The row's button gets the full file name and the alert
 * dialog, and the details line is put together from the file's text, its time of change and the
 * note from LevelBests. After that, Update only switches the hint for an empty list. A file
 * created later gets its row when the menu scene is loaded again, as the add and copy buttons do
 * after a success.
 */
#include "game/Scripts/LevelEditor/EditorMenu/NewBehaviourScript.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "game/Scripts/LevelBests.h"
#include "game/Scripts/LevelEditor/AlertDialog.h"
#include "game/Scripts/LevelEditor/EditorMenu/editorElementButton.h"
#include "game/level/LevelFileFormat.h"

namespace rubble {

namespace {

// The files that the editor keeps for itself are never levels to list.
constexpr const char* kEditorFile = "editor";

// Runs each line through the level parser and adds one for each that parses as a piece, so other
// lines do not raise the count. `rest` is a view into `content` that nextLine moves forward;
// nothing is copied.
int countPieces(const std::string& content) {
    const NumberFormat& format = NumberFormat::current();
    std::string_view rest = content, line;
    LevelLine piece;
    int n = 0;
    while (levelfile::nextLine(rest, line))
        n += levelfile::parseLine(line, format, piece) == levelfile::ParseResult::Piece;
    return n;
}

// The file's last change in local time, "2026-12-24 09:30"; empty when the system cannot tell.
std::string lastChange(const DataFolder& data, const std::string& fileName) {
    auto path = data.pathOf(fileName);
    if (!path) return "";
    std::error_code ec;
    // With `ec` a failure is reported instead of thrown. Below, only the file's age is carried to
    // the system clock, as the two clocks may count from different starts: a file written 60
    // seconds ago becomes the system's now minus 60 seconds.
    const auto written = std::filesystem::last_write_time(*path, ec);
    if (ec) return "";
    // Moved over by the two clocks' present difference (the browser's library has no clock conversion).
    const auto onSystemClock =
        std::chrono::system_clock::now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                               written - std::filesystem::file_time_type::clock::now());
    const std::time_t t = std::chrono::system_clock::to_time_t(onSystemClock);
    std::tm local{};
    if (!localtime_r(&t, &local)) return "";
    char text[32];
    // strftime returns 0 when the text does not fit, and the buffer must not be read then; this
    // format needs 16 characters and the closing zero for a four-digit year.
    return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) ? std::string(text) : "";
}

}  // namespace

std::string NewBehaviourScript::displayName(const std::string& fileName) {
    const std::size_t dot = fileName.rfind('.');
    // "a.b.txt" becomes "a.b", while ".txt" has its last dot at 0 and stays whole.
    if (dot == std::string::npos || dot == 0) return fileName;
    return fileName.substr(0, dot);
}

std::string NewBehaviourScript::describe(const std::string& fileName, const std::string& content,
                                         const std::string& changed) {
    std::string out;
    // "cave.txt" is shown as "cave", so its details begin with the full name; a file called just
    // "cave" would only repeat itself.
    if (displayName(fileName) != fileName) out += fileName + " \xC2\xB7 ";
    const int pieces = countPieces(content);
    out += std::to_string(pieces) + (pieces == 1 ? " piece" : " pieces");
    if (!changed.empty()) out += " \xC2\xB7 changed " + changed;
    return out;
}

void NewBehaviourScript::Start() {
    const DataFolder& data = Services::of(engine()).data();
    for (const std::string& fileName : data.listFiles()) {
        // "editor" is skipped under its short name, so "editor.txt" stays out as well.
        const std::size_t dot = fileName.rfind('.');
        if ((dot == std::string::npos ? fileName : fileName.substr(0, dot)) == kEditorFile) continue;
        addRow(fileName);
    }
}

void NewBehaviourScript::Update() {
    GameObject* hint = emptyListHint.get();
    const GameObject* content = contentTransform.get();
    if (!hint || !content) return;
    bool empty = true;
    // A row waiting for its destruction is still a child, so it is counted as gone already; with
    // no children at all `empty` stays true.
    for (const GameObject* row : content->children()) empty = empty && row->destroyPending();
    if (hint->activeSelf() != empty) hint->setActive(empty);
}

void NewBehaviourScript::addRow(const std::string& fileName) {
    GameObject* rowTemplate = elementTemplate.get();
    GameObject* content = contentTransform.get();
    if (!rowTemplate || !content) return;
    GameObject& row = engine().instantiate(*rowTemplate, content);
    row.setName(fileName);  // so that a scenario can name a row's buttons by its level ("name/launchLevel")
    if (Text* name = row.getComponentInChildren<Text>(true)) name->text = displayName(fileName);
    if (auto* button = row.getComponentInChildren<editorElementButton>(true)) {
        button->fileName = fileName;
        button->alertDialog = alertDialog;
    }
    if (GameObject* details = row.findChild("details"))
        if (Text* t = details->getComponent<Text>()) {
            const DataFolder& data = Services::of(engine()).data();
            // A file that cannot be read counts as empty text, so its row still appears, with "0
            // pieces".
            const std::string levelText = data.readText(fileName).value_or("");
            t->text = describe(fileName, levelText, lastChange(data, fileName)) +
                      LevelBests::rowNote(engine(), LevelBests::fileKey(levelText));
        }
}

}  // namespace rubble
