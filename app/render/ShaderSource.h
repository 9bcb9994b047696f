#pragma once
// The renderer's GLSL programs, written once in the subset shared by desktop GLSL 3.30 and GLSL ES 3.00;
// only the first lines differ between the two.
#include <string>
#include <vector>

#include "app/render/SurfaceVariant.h"

namespace rubble {

enum class GlslDialect { Desktop330, Es300 };

enum class ShadowFilter { None, Hard, Soft };

// The vertex and fragment source of a program, with a name for error messages.
struct ShaderSourcePair {
    std::string name;
    std::string vertex;
    std::string fragment;
};

ShaderSourcePair standardShader(GlslDialect dialect, SurfaceVariant surface, ShadowFilter shadows);
ShaderSourcePair shadowDepthShader(GlslDialect dialect);
ShaderSourcePair skyShader(GlslDialect dialect, bool stars, bool clouds);
ShaderSourcePair particleShader(GlslDialect dialect);
// Every program the renderer may build, for checking that they all compile.
std::vector<ShaderSourcePair> allShaders(GlslDialect dialect);

// Vertex attribute locations shared by the programs and the mesh buffers.
namespace attrib {
constexpr int kPosition = 0;
constexpr int kNormal = 1;
constexpr int kModel = 2;  // four columns: 2..5
constexpr int kColor = 6;
constexpr int kSurface = 7;  // metallic, smoothness, detail, emission
constexpr int kParticleCorner = 0;
constexpr int kParticleCentre = 1;  // xyz centre, w size
constexpr int kParticleColor = 2;
constexpr int kParticleSpin = 3;
}  // namespace attrib

}  // namespace rubble
