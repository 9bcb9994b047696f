/*
 * Builds a resource path from the piece's name, up to any " (", and loads the template there.
 */
#include "game/Scripts/LevelEditor/PieceTemplate.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/ResourceNames.h"
#include "game/Scripts/LevelEditor/LevelFileFormat.h"

namespace rubble {

GameObject* templateOfPiece(Engine& engine, std::string_view pieceName) {
    std::string path(kPieceFolder);
    path += "/";
    // Without " (", find returns npos and substr keeps the whole name.
    levelfile::appendTemplateName(path, pieceName.substr(0, pieceName.find(" (")));
    return engine.resources().loadTemplate(path);
}

}  // namespace rubble
