#include "game/Scripts/LevelEditor/SaveLevelToTXT.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Services.h"
#include "game/Scripts/LevelEditor/EditorNotice.h"
#include "game/Scripts/LevelRoute.h"
#include "game/level/LevelFileFormat.h"

namespace rubble {

bool SaveLevelToTXT::saveLevel(const std::string& filename) {
    Engine& e = engine();
    std::vector<GameObject*> pieces = e.findGameObjectsWithTag("element");
    DataFolder& data = Services::of(e).data();
    e.log().info("Chemin du dossier persistant : " + data.path().string());
    e.log().info("Exportation en cours");

    // The whole text is made first and written in one atomic step.
    const NumberFormat& format = NumberFormat::current();
    std::string text;
    text.reserve(pieces.size() * 96);
    LevelLine line;
    for (GameObject* piece : pieces) {
        const Transform& t = piece->transform();
        // The line's strings are refilled in place: no heap block per piece.
        const std::string_view name = piece->name();
        line.name.assign(name.substr(0, name.find(" (")));
        line.position = t.position();
        line.eulerDegrees = levelfile::eulerDegreesOf(t.rotation());
        line.scale = t.localScale();
        const MeshRenderer* renderer = piece->getComponent<MeshRenderer>();
        if (renderer && renderer->sharedMaterial())
            line.material.assign(renderer->sharedMaterial()->name);
        else
            line.material.clear();
        levelfile::appendLine(text, line, format);
    }
    if (!data.writeText(filename, text)) {
        e.log().error("Cannot save the level \"" + filename + "\": the earlier file is kept.");
        return false;
    }
    e.log().info("Exportation des éléments terminée !");
    return true;
}

std::string SaveLevelToTXT::GetPrefabBaseName(std::string_view name) {
    return std::string(name.substr(0, name.find(" (")));
}

bool saveEditedLevel(GameObject& holder, EditorNotice* notice) {
    Engine& engine = holder.engine();
    SaveLevelToTXT* writer = holder.getComponent<SaveLevelToTXT>();
    const std::optional<std::string> file = LevelRoute::editedFile();
    const std::string name = file.value_or(std::string());
    if (!writer) {
        engine.log().error("No level writer on \"" + holder.name() + "\": the level is not saved");
    } else if (!file) {
        engine.log().error("The edited level has no file name: it is not saved");
    } else if (writer->saveLevel(name)) {
        return true;
    }
    if (notice)
        notice->show(name.empty() ? "This level has no file to save into: nothing was written."
                                  : "The level could not be saved to \"" + name +
                                        "\". The file keeps what it held before.");
    return false;
}

}  // namespace rubble
