#pragma once
// The piece catalogue: the piece templates "CubesPrefabs/<name>" and their materials
// "CubesMaterials/<name>" in the resource store. Names carry a two-character ordering prefix ("a_"),
// which the editor cuts off for display.
#include <memory>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"
#include "game/ResourceNames.h"

namespace rubble {

class Engine;
class GameObject;
class Material;

// The shape of a piece template: its mesh, its size in units (the template's local scale), and the material
// it wears until a level says otherwise.
struct PieceShape {
    const char* name;
    MeshKind mesh;  // Box or Sphere
    float size[3];
    const char* material;
    Vec3 extent() const { return {size[0], size[1], size[2]}; }
};

inline constexpr PieceShape kPieceShapes[] = {
    {"a_Rectangle", MeshKind::Box, {1, 3, 1}, "a_Wood"},
    {"b_LongRectangle", MeshKind::Box, {1, 4, 1}, "b_Stone"},
    {"c_ShortRectangle", MeshKind::Box, {1, 1, 2}, "c_Brick"},
    {"d_LargeRectangle", MeshKind::Box, {4, 1, 2}, "b_Stone"},
    {"e_Ball", MeshKind::Sphere, {1, 1, 1}, "h_Plastic"},
    {"f_Plank", MeshKind::Box, {4, 0.5f, 1}, "a_Wood"},
    {"g_BigCarre", MeshKind::Box, {3, 1, 3}, "b_Stone"},
    {"h_Cube", MeshKind::Box, {1, 1, 1}, "a_Wood"},
};

inline constexpr const char* kPieceMaterialNames[] = {"a_Wood",  "b_Stone",  "c_Brick", "d_Ice",
                                                      "e_Metal", "f_Rubber", "g_Gold",  "h_Plastic"};

// The shape of the template with that name, or null.
const PieceShape* findPieceShape(std::string_view name);

// Adds the materials and the piece templates to the engine's resource store.
void registerPieceCatalogue(Engine& engine);

}  // namespace rubble
