#include "app/render/ShaderSource.h"

namespace rubble {

namespace {

// Precision statements are part of GLSL ES; desktop GLSL accepts them for float and int only.
const char* header(GlslDialect dialect) {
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
layout(location = 8) in vec4 aFlags;

uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;

out vec3 vWorldPos;
out vec3 vNormal;
out vec3 vDetailPos;
out vec4 vShadowCoord;
out vec4 vColor;
flat out vec4 vSurface;
flat out vec4 vFlags;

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
    vFlags = aFlags;
    gl_Position = uViewProjection * world;
}
)";

const char* kStandardFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec3 vDetailPos;
in vec4 vShadowCoord;
in vec4 vColor;
flat in vec4 vSurface;
flat in vec4 vFlags;

uniform vec3 uToLight;      // unit vector towards the sun
uniform vec3 uLightColor;   // colour times intensity; zero without a light
uniform vec3 uAmbient;
uniform vec3 uSkyColor;     // what shiny surfaces reflect
uniform vec3 uCameraPos;
uniform int uShadowMode;    // 0 none, 1 hard, 2 soft
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec3 uFogColor;
uniform float uFogDensity;

out vec4 fragColor;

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

float fbm(vec3 p) {
    float v = 0.0;
    float a = 0.5;
    for (int octave = 0; octave < 3; ++octave) {
        v += a * valueNoise(p);
        p = p * 2.03 + vec3(1.7, 9.2, 3.1);
        a *= 0.5;
    }
    return v;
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

float shadowFactor(float nDotL) {
    if (uShadowMode == 0) return 1.0;
    vec3 c = vShadowCoord.xyz / vShadowCoord.w;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    float bias = mix(0.0015, 0.0004, nDotL);
    float ref = c.z - bias;
    if (uShadowMode == 1) return texture(uShadowMap, vec3(c.xy, ref));
    // Percentage-closer filtering: 4x4 taps of the hardware's bilinear comparison.
    float sum = 0.0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            vec2 offset = (vec2(float(x), float(y)) - 1.5) * uShadowTexel;
            sum += texture(uShadowMap, vec3(c.xy + offset, ref));
        }
    return sum / 16.0;
}

void main() {
    vec3 albedo = vColor.rgb;
    float metallic = vSurface.x;
    float smoothness = vSurface.y;
    float detail = vSurface.z;
    float emission = vSurface.w;
    bool hasDetail = vFlags.x > 0.5;
    bool hasShine = vFlags.y > 0.5;
    bool unlit = vFlags.z > 0.5;

    vec3 color;
    if (unlit) {
        color = albedo;
    } else {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        if (hasDetail && detail > 0.0) {
            vec3 p = vDetailPos * 1.6;
            float height = fbm(p);
            // Blotches and fine streaks across the piece: reads as weathered wood or stone.
            float grain = valueNoise(vec3(p.x * 0.8, p.y * 6.0, p.z * 0.8) + height * 3.0);
            albedo *= 1.0 - detail * (0.3 * (1.0 - height) + 0.15 * grain);
            n = bumpedNormal(n, height + 0.15 * grain, detail * 0.35);
        }
        float nDotL = max(dot(n, uToLight), 0.0);
        float shadow = nDotL > 0.0 ? shadowFactor(nDotL) : 1.0;
        float hemisphere = 0.75 + 0.25 * n.y;
        vec3 diffuseColor = hasShine ? albedo * (1.0 - metallic) : albedo;
        color = diffuseColor * (uAmbient * (0.6 * hemisphere) + uLightColor * (0.85 * nDotL * shadow));
        if (hasShine) {
            vec3 v = normalize(uCameraPos - vWorldPos);
            vec3 h = normalize(v + uToLight);
            float shininess = exp2(1.0 + 8.0 * smoothness);
            vec3 f0 = mix(vec3(0.04), albedo, metallic);
            float fresnel = pow(1.0 - max(dot(n, v), 0.0), 5.0);
            vec3 f = f0 + (1.0 - f0) * fresnel * smoothness;
            float spec = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 25.0;
            color += f * uLightColor * spec * nDotL * shadow;
            color += f * uSkyColor * (0.25 + 0.5 * smoothness) * hemisphere;
        }
    }
    color += vColor.rgb * emission;
    // A soft shoulder instead of a hard clip for the brightest lit surfaces.
    vec3 over = max(color - 0.8, 0.0);
    color = min(color, 0.8) + 0.2 * (1.0 - exp(-over * 5.0));
    if (uFogDensity > 0.0) {
        float d = length(uCameraPos - vWorldPos) * uFogDensity;
        color = mix(uFogColor, color, exp(-d * d));
    }
    fragColor = vec4(color, vColor.a);
}
)";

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

const char* kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// One triangle over the whole screen at the far plane; the sky colour comes from the view direction.
const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec2 vNdc;

uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPos;
uniform vec3 uToSun;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec4 uSun;     // colour, strength
uniform vec4 uStars;   // colour, amount
uniform vec4 uClouds;  // colour, cover
uniform vec3 uTint;

out vec4 fragColor;

float hash12(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}

float noise2(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash12(i), hash12(i + vec2(1.0, 0.0)), u.x),
               mix(hash12(i + vec2(0.0, 1.0)), hash12(i + vec2(1.0, 1.0)), u.x), u.y);
}

void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float up = dir.y;
    vec3 color;
    if (up >= 0.0) {
        color = mix(uHorizon, uTop, pow(up, 0.55));
    } else {
        color = mix(uHorizon, uGround, clamp(pow(-up, 0.35) * 1.2, 0.0, 1.0));
    }
    if (up > 0.0 && uStars.a > 0.0) {
        vec2 cell = floor(vec2(atan(dir.z, dir.x) * 160.0, asin(up) * 160.0));
        float star = step(1.0 - 0.012 * uStars.a, hash12(cell));
        color += uStars.rgb * star * smoothstep(0.0, 0.25, up) * (0.5 + 0.5 * hash12(cell + 7.0));
    }
    if (up > 0.02 && uClouds.a > 0.0) {
        vec2 p = dir.xz / (up + 0.08) * 1.5;
        float n = noise2(p) * 0.5 + noise2(p * 2.1 + 3.7) * 0.3 + noise2(p * 4.3 + 9.1) * 0.2;
        float cover = smoothstep(1.0 - uClouds.a, 1.0 - uClouds.a + 0.35, n) * smoothstep(0.02, 0.2, up);
        color = mix(color, uClouds.rgb, cover * 0.85);
    }
    float toSun = dot(dir, uToSun);
    if (uSun.a > 0.0) {
        float disc = smoothstep(0.9993, 0.9996, toSun);
        float glow = pow(max(toSun, 0.0), 48.0) * 0.35 + pow(max(toSun, 0.0), 6.0) * 0.12;
        color += uSun.rgb * (disc + glow) * uSun.a;
    }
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

}  // namespace

const char* shaderName(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Standard:
            return "standard";
        case ShaderKind::ShadowDepth:
            return "shadow depth";
        case ShaderKind::Sky:
            return "sky";
        case ShaderKind::Particle:
            return "particle";
    }
    return "?";
}

ShaderSourcePair shaderSource(ShaderKind kind, GlslDialect dialect) {
    const char* vs = kStandardVertex;
    const char* fs = kStandardFragment;
    switch (kind) {
        case ShaderKind::Standard:
            break;
        case ShaderKind::ShadowDepth:
            vs = kShadowVertex, fs = kShadowFragment;
            break;
        case ShaderKind::Sky:
            vs = kSkyVertex, fs = kSkyFragment;
            break;
        case ShaderKind::Particle:
            vs = kParticleVertex, fs = kParticleFragment;
            break;
    }
    return {std::string(header(dialect)) + vs, std::string(header(dialect)) + fs};
}

}  // namespace rubble
