#pragma once
// The renderer's GLSL programs, written once in the subset shared by desktop GLSL 3.30 and GLSL ES 3.00;
// only the first lines differ between the two.
#include <string>

namespace rubble {

enum class GlslDialect { Desktop330, Es300 };

enum class ShaderKind { Standard, ShadowDepth, Sky, Particle };

// The vertex and fragment source of a program for the dialect.
struct ShaderSourcePair {
    std::string vertex;
    std::string fragment;
};

ShaderSourcePair shaderSource(ShaderKind kind, GlslDialect dialect);
const char* shaderName(ShaderKind kind);

// Vertex attribute locations shared by the programs and the mesh buffers.
namespace attrib {
constexpr int kPosition = 0;
constexpr int kNormal = 1;
constexpr int kModel = 2;  // four columns: 2..5
constexpr int kColor = 6;
constexpr int kSurface = 7;  // metallic, smoothness, detail, emission
constexpr int kFlags = 8;    // surface detail on, metallic shine on, unlit
constexpr int kParticleCorner = 0;
constexpr int kParticleCentre = 1;  // xyz centre, w size
constexpr int kParticleColor = 2;
constexpr int kParticleSpin = 3;
}  // namespace attrib

}  // namespace rubble
