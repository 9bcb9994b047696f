#pragma once
// Dressing a piece in one of the catalogue's materials, for everything that places pieces: the level
// reader, the editor and the built-in levels.
#include <memory>

namespace rubble {

class GameObject;
class Material;

// Its renderer draws that very material (not a copy) and its collider takes the material's friction and
// bounciness. Does nothing for a null material; a piece without renderer keeps its look.
void applyPieceMaterial(GameObject& piece, const std::shared_ptr<Material>& material);

}  // namespace rubble
