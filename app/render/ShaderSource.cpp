/*
 * Holds the GLSL source texts and assembles complete shaders from them as strings, without
 * touching OpenGL. Each result is a version header, then for the fragment stages with variants a
 * block of #define lines, then the shared body. The variants are chosen by the preprocessor, so a
 * program contains only the work its surface, shadow filter or sky needs. Uniform names and
 * attribute locations in the texts must agree with the code that sets the uniforms and lays out
 * the buffers.
 */
#include "app/render/ShaderSource.h"

#include <initializer_list>
#include <utility>

namespace rubble {

namespace {

// Precision statements are part of GLSL ES; desktop GLSL accepts them for float and int only.
const char* header(GlslDialect dialect) {
    // The #version line must come before any other code, so this text goes first in each source.
    // GLSL ES has no default precision for sampler2DShadow, so a shader using one would not
    // compile there without the statement.
    return dialect == GlslDialect::Es300
               ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                 "precision highp sampler2D;\nprecision highp sampler2DShadow;\n"
               : "#version 330 core\nprecision highp float;\nprecision highp int;\n";
}

// Per-instance model matrix, colour and surface settings: one draw call covers every piece that shares
// a mesh.
const char* kStandardVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aSurface;

uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;

out vec3 vWorldPos;
out vec3 vNormal;
out vec3 vDetailPos;
out vec4 vShadowCoord;
out vec4 vColor;
flat out vec4 vSurface;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Squared scale of each axis: the inverse transpose of a rotation-and-scale matrix divides by it.
    vec3 scale2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz),
                       dot(aModel2.xyz, aModel2.xyz));
    vec3 n = normalize(mat3(model) * (aNormal / max(scale2, vec3(1e-8))));
    vWorldPos = world.xyz;
    vNormal = n;
    // Surface detail lives in the piece's own frame, in world units, so it sticks to a moving piece.
    vDetailPos = aPosition * sqrt(scale2);
    vShadowCoord = uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
    vColor = aColor;
    vSurface = aSurface;
    gl_Position = uViewProjection * world;
}
)";

// SURFACE_DETAIL, METALLIC_SHINE, UNLIT and SHADOW_FILTER (0 none, 1 hard, 2 soft) select the variant.
const char* kStandardFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec3 vDetailPos;
in vec4 vShadowCoord;
in vec4 vColor;
flat in vec4 vSurface;  // metallic, smoothness, detail, emission

uniform vec3 uToLight;      // unit vector towards the sun
uniform vec3 uLightColor;   // colour times intensity; zero without a light
uniform vec3 uAmbient;
uniform vec3 uSkyColor;     // what shiny surfaces reflect
uniform vec3 uCameraPos;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec3 uFogColor;
uniform float uFogDensity;

out vec4 fragColor;

#if SURFACE_DETAIL
float hash13(vec3 p) {
    p = fract(p * 0.1031);
    p += dot(p, p.zyx + 31.32);
    return fract((p.x + p.y) * p.z);
}

float valueNoise(vec3 p) {
    vec3 i = floor(p);
    vec3 f = fract(p);
    vec3 u = f * f * (3.0 - 2.0 * f);
    float n000 = hash13(i);
    float n100 = hash13(i + vec3(1.0, 0.0, 0.0));
    float n010 = hash13(i + vec3(0.0, 1.0, 0.0));
    float n110 = hash13(i + vec3(1.0, 1.0, 0.0));
    float n001 = hash13(i + vec3(0.0, 0.0, 1.0));
    float n101 = hash13(i + vec3(1.0, 0.0, 1.0));
    float n011 = hash13(i + vec3(0.0, 1.0, 1.0));
    float n111 = hash13(i + vec3(1.0, 1.0, 1.0));
    return mix(mix(mix(n000, n100, u.x), mix(n010, n110, u.x), u.y),
               mix(mix(n001, n101, u.x), mix(n011, n111, u.x), u.y), u.z);
}

// Bumps the normal along the screen-space slope of a height field (no tangents needed).
vec3 bumpedNormal(vec3 n, float height, float strength) {
    vec3 dpdx = dFdx(vWorldPos);
    vec3 dpdy = dFdy(vWorldPos);
    vec3 r1 = cross(dpdy, n);
    vec3 r2 = cross(n, dpdx);
    float det = dot(dpdx, r1);
    vec3 grad = sign(det) * (dFdx(height) * r1 + dFdy(height) * r2);
    return normalize(abs(det) * n - strength * grad);
}
#endif

#if SHADOW_FILTER > 0
float shadowFactor(float nDotL) {
    vec3 c = vShadowCoord.xyz / vShadowCoord.w;
    float bias = mix(0.0015, 0.0004, nDotL);
    float ref = c.z - bias;
#if SHADOW_FILTER == 1
    float lit = texture(uShadowMap, vec3(c.xy, ref));
#else
    // Percentage-closer filtering: four taps of the hardware's bilinear comparison, which together
    // blend a 4x4 texel neighbourhood.
    vec2 o = uShadowTexel;
    float lit = 0.25 * (texture(uShadowMap, vec3(c.xy + vec2(-o.x, -o.y), ref)) +
                        texture(uShadowMap, vec3(c.xy + vec2(o.x, -o.y), ref)) +
                        texture(uShadowMap, vec3(c.xy + vec2(-o.x, o.y), ref)) +
                        texture(uShadowMap, vec3(c.xy + vec2(o.x, o.y), ref)));
#endif
    // Outside the map nothing is known to block the sun.
    bool outside = c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0 || nDotL <= 0.0;
    return outside ? 1.0 : lit;
}
#endif

void main() {
    vec3 albedo = vColor.rgb;
    float emission = vSurface.w;
#if UNLIT
    vec3 color = albedo;
#else
    vec3 n = normalize(vNormal);
    n = gl_FrontFacing ? n : -n;
#if SURFACE_DETAIL
    float detail = vSurface.z;
    vec3 p = vDetailPos * 1.6;
    float height = valueNoise(p) * 0.65 + valueNoise(p * 2.03 + vec3(1.7, 9.2, 3.1)) * 0.35;
    // Blotches and fine streaks across the piece: reads as weathered wood or stone.
    float grain = valueNoise(vec3(p.x * 0.8, p.y * 6.0, p.z * 0.8) + height * 3.0);
    albedo *= 1.0 - detail * (0.3 * (1.0 - height) + 0.15 * grain);
    n = bumpedNormal(n, height + 0.15 * grain, detail * 0.35);
#endif
    float nDotL = max(dot(n, uToLight), 0.0);
#if SHADOW_FILTER > 0
    float shadow = shadowFactor(nDotL);
#else
    float shadow = 1.0;
#endif
    float hemisphere = 0.75 + 0.25 * n.y;
    vec3 direct = uLightColor * (0.85 * nDotL * shadow);
#if METALLIC_SHINE
    float metallic = vSurface.x;
    float smoothness = vSurface.y;
    vec3 color = albedo * (1.0 - metallic) * (uAmbient * (0.6 * hemisphere) + direct);
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec3 h = normalize(v + uToLight);
    float shininess = exp2(1.0 + 8.0 * smoothness);
    vec3 f0 = mix(vec3(0.04), albedo, metallic);
    float rim = 1.0 - max(dot(n, v), 0.0);
    float rim2 = rim * rim;
    vec3 f = f0 + (1.0 - f0) * (rim2 * rim2 * rim * smoothness);
    float spec = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 25.0;
    color += f * (direct * spec + uSkyColor * ((0.25 + 0.5 * smoothness) * hemisphere));
#else
    vec3 color = albedo * (uAmbient * (0.6 * hemisphere) + direct);
#endif
#endif
    color += vColor.rgb * emission;
    // A soft shoulder instead of a hard clip for the brightest lit surfaces.
    vec3 over = max(color - 0.8, 0.0);
    color = min(color, 0.8) + 0.2 * (1.0 - exp(-over * 5.0));
    float d = length(uCameraPos - vWorldPos) * uFogDensity;
    color = mix(uFogColor, color, exp(-d * d));
    fragColor = vec4(color, vColor.a);
}
)";

// Reads the model matrix from the same locations, 2 to 5, as the standard vertex shader, so the
// same meshes and instance buffer serve both. Normal, colour and surface settings are left out
// because only depth is written. The position must be computed from the same matrix as in the
// standard shader, or shadows would come away from their pieces.
const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;

uniform mat4 uLightViewProjection;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uLightViewProjection * (model * vec4(aPosition, 1.0));
}
)";

// Depth only: the map has no colour buffer.
const char* kShadowFragment = R"(
void main() {}
)";

// One triangle over the whole screen at the far plane; the sky colour comes from the view direction,
// interpolated from the corners (far-plane points are linear across the screen). STARS and CLOUDS select
// the variant.
const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPos;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w - uCameraPos;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Colours the sky by the height of the view direction. The square root makes the gradient climb
// quickly from the horizon: at a height of 0.25 it is already halfway to the top colour. Stars are
// cells of a 160 per radian grid whose hash passes a threshold, about 1.2 percent of them at
// amount 1. Clouds are noise on a flat layer; the added 0.08 keeps the division finite at the
// horizon, where they fade out. The sun's disc is full within about 1.6 degrees of its centre and
// gone by about 2.1.
const char* kSkyFragment = R"(
in vec3 vRay;

uniform vec3 uToSun;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec4 uSun;     // colour, strength
uniform vec4 uStars;   // colour, amount
uniform vec4 uClouds;  // colour, cover
uniform vec3 uTint;

out vec4 fragColor;

#if STARS || CLOUDS
float hash12(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}
#endif

#if CLOUDS
float noise2(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash12(i), hash12(i + vec2(1.0, 0.0)), u.x),
               mix(hash12(i + vec2(0.0, 1.0)), hash12(i + vec2(1.0, 1.0)), u.x), u.y);
}
#endif

void main() {
    vec3 dir = normalize(vRay);
    float up = dir.y;
    float above = sqrt(max(up, 0.0));
    float below = clamp(sqrt(sqrt(max(-up, 0.0))) * 1.2, 0.0, 1.0);
    vec3 color = up >= 0.0 ? mix(uHorizon, uTop, above) : mix(uHorizon, uGround, below);
#if STARS
    vec2 cell = floor(vec2(atan(dir.z, dir.x) * 160.0, asin(clamp(up, -1.0, 1.0)) * 160.0));
    float star = step(1.0 - 0.012 * uStars.a, hash12(cell)) * step(0.0, up);
    color += uStars.rgb * star * smoothstep(0.0, 0.25, up) * (0.5 + 0.5 * hash12(cell + 7.0));
#endif
#if CLOUDS
    vec2 q = dir.xz / (max(up, 0.0) + 0.08) * 1.5;
    float n = noise2(q) * 0.6 + noise2(q * 2.1 + 3.7) * 0.4;
    float cover = smoothstep(1.0 - uClouds.a, 1.0 - uClouds.a + 0.35, n) * smoothstep(0.02, 0.2, up);
    color = mix(color, uClouds.rgb, cover * 0.85);
#endif
    // Sun disc and glow; powers by repeated squaring, which software renderers do far faster than pow.
    float s = max(dot(dir, uToSun), 0.0);
    float s2 = s * s;
    float s3 = s2 * s;
    float s6 = s3 * s3;
    float s12 = s6 * s6;
    float s48 = s12 * s12;
    s48 *= s48;
    float disc = smoothstep(0.9993, 0.9996, s);
    color += uSun.rgb * ((disc + s48 * 0.35 + s6 * 0.12) * uSun.a);
    fragColor = vec4(color * uTint, 1.0);
}
)";

// Camera-facing soft quads; colours come premultiplied so that additive and alpha blending share one
// blend state (additive particles write zero alpha).
const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentre;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSpin;

uniform mat4 uView;
uniform mat4 uProjection;

out vec2 vUv;
out vec4 vColor;

void main() {
    float c = cos(aSpin);
    float s = sin(aSpin);
    vec2 corner = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y);
    vec4 eye = uView * vec4(aCentre.xyz, 1.0);
    eye.xy += corner * aCentre.w;
    gl_Position = uProjection * eye;
    vUv = aCorner + 0.5;
    vColor = aColor;
}
)";

// The sprite's red channel is the shape mask, multiplied by the particle's alpha. For red at a
// mask of 0.5 the output is (0.5, 0, 0) with alpha 0.5 when uAdditive is 0, and alpha 0 when it is
// 1. With premultiplied blending, alpha 0 leaves the background in full and just adds the colour.
const char* kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uSprite;
uniform float uAdditive;

out vec4 fragColor;

void main() {
    float a = texture(uSprite, vUv).r * vColor.a;
    fragColor = vec4(vColor.rgb * a, a * (1.0 - uAdditive));
}
)";

// Writes one line per pair, such as "#define SHADOW_FILTER 2". Switches that are off are written
// as 0 rather than left out, because the shaders test them with #if, and GLSL ES does not accept
// an undefined name there.
std::string defines(std::initializer_list<std::pair<const char*, int>> values) {
    std::string out;
    for (auto [name, value] : values)
        out += std::string("#define ") + name + " " + std::to_string(value) + "\n";
    return out;
}

}  // namespace

// Builds the source of one surface and shadow combination. SceneRenderer::init compiles each
// combination once, and a batch then picks its program by the same two values.
ShaderSourcePair standardShader(GlslDialect dialect, SurfaceVariant surface, ShadowFilter shadows) {
    // Detail noise darkens the colour and bumps the normal. With detail 1, height 0.5 and grain
    // 0.5 the colour is multiplied by 1 - (0.15 + 0.075) = 0.775. Detail 0 leaves the colour
    // unchanged.
    const bool detail = surface == SurfaceVariant::Detail || surface == SurfaceVariant::DetailShine;
    // Shine adds a highlight and a sky reflection. The exponent is 2 to the power 1 + 8 *
    // smoothness, so 0 gives 2, 0.5 gives 32 and 1 gives 512; the factor that grows with it makes
    // narrow highlights brighter. A metallic value of 1 removes the diffuse part and tints the
    // reflection with the piece's colour.
    const bool shine = surface == SurfaceVariant::Shine || surface == SurfaceVariant::DetailShine;
    // Unlit pieces skip the lighting but still go through emission, the soft shoulder and fog. The
    // shoulder leaves values up to 0.8 alone and keeps the rest below 1: an input of 1.0 comes out
    // as about 0.93.
    const bool unlit = surface == SurfaceVariant::Unlit;
    // An unlit surface has no direct light for a shadow to block, so its filter is forced to 0 and
    // its three shadow versions share one source. The bools become 0 or 1. In the lit versions the
    // depth bias shrinks from 0.0015 on grazing surfaces to 0.0004 on those facing the sun, since
    // slanted ones span more depth within a texel.
    std::string d = defines({{"SURFACE_DETAIL", detail},
                             {"METALLIC_SHINE", shine},
                             {"UNLIT", unlit},
                             {"SHADOW_FILTER", unlit ? 0 : int(shadows)}});
    // Tells the variants apart in build errors. It shows the requested filter, also for unlit
    // surfaces, whose define is 0.
    std::string name = "standard shader (variant " + std::to_string(int(surface)) + ", shadows " +
                       std::to_string(int(shadows)) + ")";
    // The defines go only into the fragment stage, after the header because #version must stay
    // first. The vertex stage is the same for all variants, so its outputs must cover what any
    // fragment variant reads.
    return {name, header(dialect) + std::string(kStandardVertex), header(dialect) + d + kStandardFragment};
}

// There is a single version: surface settings do not matter when only depth is written.
ShaderSourcePair shadowDepthShader(GlslDialect dialect) {
    // One side is made a std::string because two character pointers cannot be added with +.
    return {"shadow depth shader", header(dialect) + std::string(kShadowVertex),
            header(dialect) + std::string(kShadowFragment)};
}

// Builds one of the four sky programs. The shared hash function is compiled in when either switch
// is on, the cloud noise only with clouds. The four share one name, so a build error does not tell
// which of them failed.
ShaderSourcePair skyShader(GlslDialect dialect, bool stars, bool clouds) {
    std::string d = defines({{"STARS", stars}, {"CLOUDS", clouds}});
    return {"sky shader", header(dialect) + std::string(kSkyVertex), header(dialect) + d + kSkyFragment};
}

// Alpha and additive particles use the same program; the uAdditive uniform chooses between them at
// draw time, so no defines are needed.
ShaderSourcePair particleShader(GlslDialect dialect) {
    return {"particle shader", header(dialect) + std::string(kParticleVertex),
            header(dialect) + std::string(kParticleFragment)};
}

// Lists the same sources that SceneRenderer::init builds, three for each surface variant plus six
// others. A shader added there has to be added here as well for the list to stay complete. It
// returns only text, so it can be called without an OpenGL context.
std::vector<ShaderSourcePair> allShaders(GlslDialect dialect) {
    std::vector<ShaderSourcePair> all;
    for (int v = 0; v < kSurfaceVariantCount; ++v)
        for (ShadowFilter f : {ShadowFilter::None, ShadowFilter::Hard, ShadowFilter::Soft})
            all.push_back(standardShader(dialect, SurfaceVariant(v), f));
    all.push_back(shadowDepthShader(dialect));
    // Counts through the switch pairs: 0 is plain, 1 stars, 2 clouds, 3 both. The result of sky &
    // 2 is 0 or 2, and converting it to bool turns 2 into true.
    for (int sky = 0; sky < 4; ++sky) all.push_back(skyShader(dialect, sky & 1, sky & 2));
    all.push_back(particleShader(dialect));
    return all;
}

}  // namespace rubble
