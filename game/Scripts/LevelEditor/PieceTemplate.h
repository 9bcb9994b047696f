#pragma once
// The catalogue template a piece was cloned from, found by the piece's name ("h_Cube(Clone)", also with a
// " (2)" suffix): what the editor's history and duplication clone again.
#include <string_view>

namespace rubble {

class Engine;
class GameObject;

GameObject* templateOfPiece(Engine& engine, std::string_view pieceName);

}  // namespace rubble
