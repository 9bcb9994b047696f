/*
 * Collects the objects tagged "element", turns each into a line of text through one reused
 * LevelLine, and hands the whole text to the data folder in a single write. Lines keep the order
 * in which the engine lists the pieces, and a scene without pieces writes an empty text.
 */
#include "game/Scripts/LevelEditor/SaveLevelToTXT.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Services.h"
#include "game/Scripts/LevelEditor/LevelFileFormat.h"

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
    // A starting estimate of 96 bytes a piece: 100 pieces reserve 9600, and a longer text makes
    // the string grow.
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
        // The reused line still holds the previous piece's material, so a piece without one has to
        // clear it.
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

}  // namespace rubble
