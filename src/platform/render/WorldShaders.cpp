// The world's shaders. Colours are lit in linear space and encoded for the display at the end;
// the sky is painted directly in display colours.
#include "platform/render/WorldShaders.hpp"

namespace wr::shaders {

// Pasted into the mesh, terrain and water fragment shaders after their #version line, which GLSL
// wants first. Shadow returns 1 for lit: the point is nudged 0.06 along n and compared with a
// 0.0012 depth bias so a surface doesn't shadow itself, nine taps 1.5 texels apart are averaged,
// and points outside the map count as lit. uSunDir is the way the light travels, hence the minus
// in Lit, which expects a unit n. Fog grows with squared distance: uFog 0.01 at 100 units gives 1
// - exp(-1), about 0.63. Display clamps negatives, undefined for pow, and must come last.
#define WR_LIGHTING_GLSL                                                                          \
  "uniform vec3 uSunDir;\n"                                                                       \
  "uniform vec3 uSunColor;\n"                                                                     \
  "uniform vec3 uSkyTop;\n"                                                                       \
  "uniform vec3 uHorizon;\n"                                                                      \
  "uniform vec3 uGroundAmb;\n"                                                                    \
  "uniform vec3 uCamPos;\n"                                                                       \
  "uniform float uFog;\n"                                                                         \
  "uniform int uShadows;\n"                                                                       \
  "uniform sampler2DShadow uShadowMap;\n"                                                         \
  "uniform mat4 uLightViewProj;\n"                                                                \
  "uniform float uShadowTexel;\n"                                                                 \
  "float Shadow(vec3 world, vec3 n) {\n"                                                          \
  "  if (uShadows == 0) return 1.0;\n"                                                            \
  "  vec4 lp = uLightViewProj * vec4(world + n * 0.06, 1.0);\n"                                   \
  "  vec3 p = lp.xyz / lp.w * 0.5 + 0.5;\n"                                                       \
  "  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;\n"      \
  "  float s = 0.0;\n"                                                                            \
  "  for (int x = -1; x <= 1; ++x)\n"                                                             \
  "    for (int y = -1; y <= 1; ++y)\n"                                                           \
  "      s += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel * 1.5, p.z - 0.0012));\n" \
  "  return s / 9.0;\n"                                                                           \
  "}\n"                                                                                           \
  "vec3 Lit(vec3 albedo, vec3 n, vec3 world) {\n"                                                 \
  "  float ndl = max(dot(n, -uSunDir), 0.0);\n"                                                   \
  "  vec3 ambient = mix(uGroundAmb, uSkyTop, n.y * 0.5 + 0.5) * 0.6;\n"                           \
  "  return albedo * (ambient + uSunColor * ndl * Shadow(world, n));\n"                           \
  "}\n"                                                                                           \
  "vec3 Fog(vec3 c, vec3 world) {\n"                                                              \
  "  float d = length(world - uCamPos) * uFog;\n"                                                 \
  "  return mix(c, uHorizon, clamp(1.0 - exp(-d * d), 0.0, 1.0));\n"                              \
  "}\n"                                                                                           \
  "vec3 Display(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }\n"

// The instance matrix arrives as four columns, and a skinned vertex is put through its single bone
// before it. Each bone takes four texels, so base 10, stride 20, instance 2 and bone 3 start at
// texel (10 + 40 + 3) * 4 = 212. Wind is added after the transform, in world space, but scaled by
// the height in the mesh's own space, so vertices at or below y = 0 stay planted. The sway factor
// runs from 0.2 to 1.0, phase-shifted by world position so neighbours don't move in step. Normals
// ignore the bend, and texture coordinates come straight from local x and y.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in uint aBone;
layout(location = 4) in vec4 iM0;
layout(location = 5) in vec4 iM1;
layout(location = 6) in vec4 iM2;
layout(location = 7) in vec4 iM3;
layout(location = 8) in vec4 iTint;
uniform mat4 uViewProj;
uniform int uSkinned;
uniform int uBoneStride;
uniform int uBoneBase;
uniform samplerBuffer uBones;
uniform int uWind;
uniform vec4 uWindVec;
uniform float uTime;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
mat4 Bone(int i) {
  int b = (uBoneBase + gl_InstanceID * uBoneStride + i) * 4;
  return mat4(texelFetch(uBones, b), texelFetch(uBones, b + 1), texelFetch(uBones, b + 2), texelFetch(uBones, b + 3));
}
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  if (uSkinned != 0) m = m * Bone(int(aBone));
  vec4 w = m * vec4(aPos, 1.0);
  if (uWind != 0) {
    float sway = sin(uTime * max(uWindVec.w, 0.1) * 6.2831 + w.x * 0.35 + w.z * 0.27);
    w.xz += (uWindVec.xz + vec2(0.05, 0.03)) * max(aPos.y, 0.0) * (0.6 + 0.4 * sway);
  }
  vWorld = w.xyz;
  vNormal = mat3(m) * aNormal;
  vColor = aColor * iTint;
  vUv = aPos.xy;
  gl_Position = uViewProj * w;
}
)";

// Back faces get a flipped normal, so thin two-sided geometry is lit from the side being seen.
// Gloss sets both the tightness and the strength of the highlight: 0.5 gives exponent 52 at half
// strength, 0 adds nothing. Shadow scales the highlight too, or the sun would glint in shade.
// Unlit surfaces skip sun and ambient but still take fog and display encoding. Alpha is kept for
// mode 2 alone; the other modes write 1.
const char* const kMeshFragment = "#version 330 core\n" WR_LIGHTING_GLSL R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
uniform vec4 uMatColor;
uniform int uShading;  // 0 lit, 1 unlit, 2 transparent
uniform int uHasTex;
uniform sampler2D uTex;
uniform vec2 uTexOffset;
uniform vec2 uTexScale;
uniform float uGloss;
out vec4 outColor;
void main() {
  vec4 albedo = vColor * uMatColor;
  if (uHasTex != 0) albedo *= texture(uTex, vUv * uTexScale + uTexOffset);
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  vec3 c = albedo.rgb;
  if (uShading != 1) {
    c = Lit(albedo.rgb, n, vWorld);
    vec3 v = normalize(uCamPos - vWorld);
    float glint = pow(max(dot(reflect(uSunDir, n), v), 0.0), mix(8.0, 96.0, uGloss)) * uGloss;
    c += uSunColor * glint * Shadow(vWorld, n);
  }
  outColor = vec4(Display(Fog(c, vWorld)), uShading == 2 ? albedo.a : 1.0);
}
)";

// Writes no colour; the rasteriser still stores each fragment's depth, which is all a shadow map
// needs.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// There is no model matrix: positions and normals must already be in world space, since the
// fragment stage uses them for shadows, fog and height.
const char* const kTerrainVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
void main() {
  vWorld = aPos;
  vNormal = aNormal;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Ground colour is layered, and later layers win: grass gives way to dry ground with height, then
// rock on slopes, then sand near the water, so even a steep bank turns sandy. Slope is 1 - n.y;
// rock starts at 0.28, about 44 degrees, and is full at 0.42, about 55. Both noise weights sum to
// 1, so patches stays within 0..1 and shifts the dry line by up to 0.25 of the height range and
// the sand line by 0.15 units. The 0.001 floor avoids dividing by zero on flat ground. The
// top-down view uses simple sun shading without shadows or fog.
const char* const kTerrainFragment = "#version 330 core\n" WR_LIGHTING_GLSL R"(
in vec3 vWorld;
in vec3 vNormal;
uniform float uWaterLevel;
uniform vec2 uHeightRange;
uniform int uTopDown;
out vec4 outColor;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1, 0)), u.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), u.x), u.y);
}
void main() {
  vec3 n = normalize(vNormal);
  float slope = 1.0 - n.y;
  float patches = Noise(vWorld.xz * 0.08) * 0.65 + Noise(vWorld.xz * 0.5) * 0.35;
  float h = (vWorld.y - uHeightRange.x) / max(uHeightRange.y - uHeightRange.x, 0.001);
  vec3 grass = mix(vec3(0.10, 0.30, 0.05), vec3(0.22, 0.42, 0.08), patches);
  vec3 dry = mix(vec3(0.36, 0.26, 0.12), vec3(0.46, 0.36, 0.18), patches);
  vec3 rock = mix(vec3(0.28, 0.27, 0.25), vec3(0.40, 0.38, 0.35), Noise(vWorld.xz * 1.3));
  vec3 sand = vec3(0.70, 0.60, 0.38);
  vec3 c = mix(grass, dry, smoothstep(0.55, 0.8, h + (patches - 0.5) * 0.5));
  c = mix(c, rock, smoothstep(0.28, 0.42, slope));
  c = mix(c, sand, 1.0 - smoothstep(0.15, 0.7, vWorld.y - uWaterLevel + (patches - 0.5) * 0.3));
  vec3 lit = uTopDown != 0 ? c * (0.55 + 0.6 * max(dot(n, -uSunDir), 0.0)) : Fog(Lit(c, n, vWorld), vWorld);
  outColor = vec4(Display(lit), 1.0);
}
)";

// The grid is stretched about uCentre, so aGrid.x 0.5 with a 40-unit width lands 20 units out.
// Wave phase uses world x and z, not grid coordinates, so resizing the surface doesn't stretch the
// waves; height shifts by at most 0.05.
const char* const kWaterVertex = R"(#version 330 core
layout(location = 0) in vec2 aGrid;  // -0.5..0.5
uniform mat4 uViewProj;
uniform vec3 uCentre;
uniform vec2 uSize;
uniform float uTime;
uniform float uSpeed;
out vec3 vWorld;
void main() {
  vec3 w = uCentre + vec3(aGrid.x * uSize.x, 0.0, aGrid.y * uSize.y);
  w.y += 0.05 * sin(w.x * 0.7 + uTime * uSpeed * 2.0) * cos(w.z * 0.6 + uTime * uSpeed * 1.6);
  vWorld = w;
  gl_Position = uViewProj * vec4(w, 1.0);
}
)";

// Ripples exist only in the normal, built from the summed gradients of four waves. Depth is the
// surface height minus the ground height read from uHeights, with uHeightRect holding origin in xy
// and size in zw; depth 2 with uDeepDepth 5 mixes 40% towards the deep colour. Without heights a
// fixed 60% of uDeepDepth stands in. Foam is strongest at the shoreline and gone by depth 0.25,
// and fragments where the ground rises above the water are discarded. Sky reflection goes from 12%
// face-on to 62% at grazing angles; top-down drops the fresnel part and the fog.
const char* const kWaterFragment = "#version 330 core\n" WR_LIGHTING_GLSL R"(
in vec3 vWorld;
uniform float uTime;
uniform float uSpeed;
uniform float uScale;
uniform vec4 uShallow;
uniform vec4 uDeep;
uniform float uDeepDepth;
uniform sampler2D uHeights;
uniform vec4 uHeightRect;
uniform int uHasHeights;
uniform int uTopDown;
out vec4 outColor;
vec2 Wave(vec2 p, vec2 dir, float freq, float amp, float t) {
  float ph = dot(p, dir) * freq + t;
  return dir * cos(ph) * freq * amp;  // gradient of amp * sin(ph)
}
void main() {
  float t = uTime * uSpeed * 3.0;
  vec2 p = vWorld.xz * uScale;
  vec2 g = Wave(p, normalize(vec2(1.0, 0.3)), 1.7, 0.05, t) + Wave(p, normalize(vec2(-0.4, 1.0)), 2.9, 0.03, t * 1.3) +
           Wave(p, normalize(vec2(0.7, -0.8)), 5.3, 0.015, t * 1.9) + Wave(p, normalize(vec2(-1.0, -0.2)), 9.1, 0.008, t * 2.6);
  vec3 n = normalize(vec3(-g.x, 1.0, -g.y));
  float depth = uDeepDepth * 0.6;
  if (uHasHeights != 0) {
    vec2 uv = (vWorld.xz - uHeightRect.xy) / uHeightRect.zw;
    depth = vWorld.y - texture(uHeights, uv).r;
  }
  float k = clamp(depth / max(uDeepDepth, 0.01), 0.0, 1.0);
  vec4 body = mix(uShallow, uDeep, k);
  vec3 v = normalize(uCamPos - vWorld);
  float fresnel = uTopDown != 0 ? 0.0 : pow(1.0 - max(dot(n, v), 0.0), 4.0);
  vec3 r = reflect(-v, n);
  vec3 sky = mix(uHorizon, uSkyTop, clamp(r.y, 0.0, 1.0));
  vec3 c = mix(Lit(body.rgb, n, vWorld), sky, 0.12 + 0.5 * fresnel);
  float glint = pow(max(dot(reflect(uSunDir, n), v), 0.0), 180.0) * Shadow(vWorld, n);
  c += uSunColor * glint * 1.5;
  float foam = (1.0 - smoothstep(0.0, 0.25, depth)) * (0.6 + 0.4 * sin(uTime * 2.0 + vWorld.x * 3.0));
  c = mix(c, vec3(0.9), foam * 0.5);
  float a = clamp(body.a + fresnel * 0.3 + foam * 0.3, 0.0, 1.0);
  if (uHasHeights != 0 && depth < 0.0) discard;
  outColor = vec4(Display(uTopDown != 0 ? c : Fog(c, vWorld)), a);
}
)";

// Needs no vertex buffer: vertex ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), one triangle
// covering the screen. Depth 0.9999 sits just inside the far plane, so nearer geometry covers the
// sky.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 0.9999, 1.0);
}
)";

// Each pixel's ray runs from the camera to its unprojected far-plane point. The gradient leaves
// the horizon quickly upwards (up 0.1 is already 28% uSkyTop) and reaches full ground colour at up
// -0.25; the branch also keeps negative values out of pow. The disc is solid within 85% of
// uSunSize, a radius in radians that must be above zero, and vanishes once the ray dips under
// -0.02. No Display call here, since encoding these colours again would wash them out.
const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform vec3 uSkyTop;     // display colours
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunSize;
out vec4 outColor;
void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCamPos);
  float up = dir.y;
  vec3 c = up >= 0.0 ? mix(uHorizon, uSkyTop, pow(up, 0.55)) : mix(uHorizon, uGround, clamp(-up * 4.0, 0.0, 1.0));
  float d = dot(dir, -uSunDir);
  float disc = smoothstep(cos(uSunSize), cos(uSunSize * 0.85), d);
  vec3 sun = min(uSunColor, vec3(1.2));
  c += sun * (pow(max(d, 0.0), 300.0) * 0.6 + pow(max(d, 0.0), 12.0) * 0.18);
  c = mix(c, vec3(1.0, 0.98, 0.9), disc * step(0.0, up + 0.02));
  outColor = vec4(c, 1.0);
}
)";

#undef WR_LIGHTING_GLSL

}  // namespace wr::shaders
