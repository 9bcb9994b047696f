#include "templates/BuiltInLevels.h"

#include <filesystem>
#include <string>

#include "Scripts/LevelEditor/LevelFileFormat.h"
#include "engine/core/Engine.h"
#include "engine/core/ResourcePaths.h"
#include "engine/render/Material.h"
#include "engine/services/AtomicFile.h"
#include "templates/PieceCatalogue.h"

namespace rubble {

namespace {

// Builds the template of one built-in level from its file. A broken line is logged and left out, so a
// damaged resource shows as missing pieces, never as a crash.
GameObject& buildLevel(Engine& engine, const std::string& name, const std::filesystem::path& file) {
    GameObject& root = engine.createPrototype(name);
    std::string error;
    std::optional<std::string> text = readWholeFile(file, &error);
    if (!text) {
        engine.log().error("built-in level " + name + ": " + error);
        return root;
    }
    Resources& store = engine.resources();
    const NumberFormat c;  // the built-in files use the "C" conventions whatever the player's locale
    std::string_view rest = *text;
    std::string_view lineText;
    LevelLine line;
    for (std::size_t lineNumber = 1; levelfile::nextLine(rest, lineText); ++lineNumber) {
        if (lineText.empty()) continue;
        GameObject* piece = nullptr;
        if (levelfile::parseLine(lineText, c, line) == levelfile::ParseResult::Piece)
            piece = store.loadTemplate(std::string(kPieceFolder) + "/" + levelfile::templateName(line.name));
        if (!piece) {
            engine.log().error("built-in level " + name + ", line " + std::to_string(lineNumber) +
                               " is not a piece");
            continue;
        }
        GameObject& clone = engine.instantiate(*piece, line.position, fromEuler(line.eulerDegrees), &root);
        clone.transform().setLocalScale(line.scale);
        if (!line.material.empty())
            applyPieceMaterial(clone,
                               store.load<Material>(std::string(kPieceMaterialFolder) + "/" + line.material));
    }
    return root;
}

}  // namespace

void registerLevels(Engine& engine) {
    registerPieceCatalogue(engine);
    std::error_code ec;
    const std::filesystem::path folder = resourceFile("levels");
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path file = it->path();
        if (file.extension() != ".txt" || !file.stem().string().starts_with("Level")) continue;
        const std::string name = file.stem().string();
        engine.resources().addTemplate(
            name, [name, file](Engine& e) -> GameObject& { return buildLevel(e, name, file); });
    }
    if (ec) engine.log().error("built-in levels: cannot list " + folder.string() + " (" + ec.message() + ")");
}

}  // namespace rubble
