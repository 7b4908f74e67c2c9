#include "platform/render/GlShaders.h"

namespace sb::gl {

// The result has to come before everything else in the source, as GLSL allows only comments and
// white space ahead of #version. Desktop GLSL needs no precision lines, so Core returns early.
std::string ShaderHeader(GlApi api, ShaderStage stage) {
  if (api == GlApi::Core) return "#version 330 core\n";
  // ES fragment shaders have no default float precision; highp everywhere keeps both APIs' pictures alike.
  std::string header = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  // ES gives sampler2D a default of lowp, which this raises. Only the fragment stage needs it,
  // since no vertex shader here samples a texture.
  if (stage == ShaderStage::Fragment) header += "precision highp sampler2D;\n";
  return header;
}

// The model matrix arrives as three rows, its last row being an implied 0 0 0 1, so each world
// coordinate is one dot product. For the normal, take a scale of 2 along x: the squared scale is
// 4, a normal x of 1 becomes 0.25, and the row's factor of 2 brings it to 0.5, which is the
// inverse scale wanted. The result is not unit length; the fragment shader normalizes it. A scale
// of zero on an axis would divide by zero, and vScale holds lengths, so a mirrored scale of -2
// reads as 2.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iRow0;
layout(location = 3) in vec4 iRow1;
layout(location = 4) in vec4 iRow2;
layout(location = 5) in vec4 iColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out highp vec3 vWorld;
out highp vec3 vLocal;  // object space, unscaled: where patterns are drawn
out vec3 vScale;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  vWorld = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
  gl_Position = uViewProjection * vec4(vWorld, 1.0);
  // Rotation times inverse scale: the normal matrix for rotation-and-scale models, without an
  // inverse per vertex. Columns of the 3x3 part carry the squared scales.
  vec3 c0 = vec3(iRow0.x, iRow1.x, iRow2.x), c1 = vec3(iRow0.y, iRow1.y, iRow2.y), c2 = vec3(iRow0.z, iRow1.z, iRow2.z);
  vec3 squared = vec3(dot(c0, c0), dot(c1, c1), dot(c2, c2));
  vec3 n = aNormal / squared;
  vNormal = vec3(dot(iRow0.xyz, n), dot(iRow1.xyz, n), dot(iRow2.xyz, n));
  vLocal = aPosition;
  vScale = sqrt(squared);
  vColor = iColor;
}
)";

// A soft key light (wrapped diffuse), ambient brighter from above, a Blinn highlight and a little
// rim light; lit surfaces may carry a procedural pattern that shades their colour. Kept cheap: a
// software rasterizer runs this for every pixel of the course. Each pattern is a program of its own
// (PATTERN and LIT are defined in front of the body): a branch on a uniform would still cost a
// software rasterizer every pattern at every pixel.
const char* const kMeshFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in highp vec3 vWorld;
in highp vec3 vLocal;
in vec3 vScale;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uRim;
uniform vec4 uSurface;  // specular, shininess, pattern cells per unit, pattern cell shift
// PATTERN: 0 none, 1 wood, 2 brick, 3 rock, 4 waffle, 5 speckle; LIT 0 draws the colour as it is.
out vec4 fragColor;

highp float Hash(highp vec3 p) {
  p = fract(p * 0.3183099 + 0.1) * 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

// Value noise in 0..1, smooth between lattice points.
float Noise(highp vec3 x) {
  highp vec3 i = floor(x);
  vec3 f = fract(x);
  f = f * f * (3.0 - 2.0 * f);
  vec2 e = vec2(1.0, 0.0);
  float a = mix(mix(Hash(i), Hash(i + e.xyy), f.x), mix(Hash(i + e.yxy), Hash(i + e.xxy), f.x), f.y);
  float b = mix(mix(Hash(i + e.yyx), Hash(i + e.xyx), f.x), mix(Hash(i + e.yxx), Hash(i + e.xxx), f.x), f.y);
  return mix(a, b, f.z);
}

// Planks standing along y: a tone of their own, long streaks of grain.
float Wood(highp vec3 p) {
  float cells = uSurface.z;
  float plank = floor(p.x * cells + uSurface.w);
  float tone = 0.9 + 0.16 * Hash(vec3(plank, 3.7, 1.3));
  float w = p.x * cells * 5.0 + 1.2 * Noise(vec3(p.x * cells * 2.0, p.y * 0.25, plank));
  float streak = abs(fract(w) - 0.5) * 2.0;
  return tone * mix(0.9, 1.03, smoothstep(0.2, 0.8, streak));
}

// The wall's brick layout (three courses, eight bricks, every other course half a brick out):
// each brick its own fired tone, with fine grit.
float Brick(highp vec3 local, highp vec3 p) {
  float course = floor((local.y + 0.5) * 3.0);
  float shift = mod(course, 2.0) * 0.5;
  float brick = floor((local.x + 3.2) * 1.25 + shift);
  float tone = 0.82 + 0.3 * Hash(vec3(brick, course, 5.1));
  return tone * (0.88 + 0.2 * Noise(p * 9.0));
}

float Rock(highp vec3 p) {
  float n = 0.6 * Noise(p * 2.3) + 0.4 * Noise(p * 6.1);
  return 0.62 + 0.6 * n - 0.25 * smoothstep(0.42, 0.3, n);
}

// Pockets of the grid (back at z -0.1) darker than the ridges (front at z -0.18), toasted grain.
float Waffle(highp vec3 local, highp vec3 p) {
  float ridge = smoothstep(-0.11, -0.17, local.z);
  return mix(0.76, 1.08, ridge) * (0.9 + 0.16 * Noise(p * 7.0));
}

float Speckle(highp vec3 p) { return 0.86 + 0.22 * Noise(p * 16.0 * uSurface.z); }

float Pattern() {
  highp vec3 p = vLocal * vScale;
#if PATTERN == 1
  return Wood(p);
#elif PATTERN == 2
  return Brick(vLocal, p);
#elif PATTERN == 3
  return Rock(p);
#elif PATTERN == 4
  return Waffle(vLocal, p);
#elif PATTERN == 5
  return Speckle(p);
#else
  return 1.0;
#endif
}

void main() {
#if LIT == 0
  fragColor = vColor;
#else
  vec3 albedo = vColor.rgb * Pattern();
  vec3 n = normalize(vNormal);
  vec3 l = -uLightDirection;
  vec3 v = normalize(uCameraPosition - vWorld);
  float facing = dot(n, l);
  float diffuse = max((facing + 0.35) / 1.35, 0.0);
  vec3 ambient = uAmbient * (0.85 + 0.3 * (0.5 + 0.5 * n.y));
  float highlight = uSurface.x * pow(max(dot(n, normalize(l + v)), 0.0), uSurface.y) * smoothstep(-0.1, 0.25, facing);
  float rim = uRim * pow(1.0 - max(dot(n, v), 0.0), 3.0);
  vec3 color = albedo * (ambient + uLightColor * diffuse) + uLightColor * highlight + rim * mix(albedo, vec3(1.0), 0.6);
  fragColor = vec4(color, vColor.a);
#endif
}
)";

// Spreads the quad along the camera's own axes so that it always faces the viewer. Corners run
// from -0.5 to 0.5, so a size of 2 in iCentreSize.w reaches one world unit to each side of the
// centre.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentreSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 p = iCentreSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * iCentreSize.w;
  gl_Position = uViewProjection * vec4(p, 1.0);
  vCorner = aCorner;
  vColor = iColor;
}
)";

// Cuts a soft disc out of the quad. r is 1 at the middle of an edge and about 1.41 in a corner, so
// corners are discarded. Alpha is full up to r = 0.6 and then fades: at r = 0.8 smoothstep gives
// 0.5 and half the alpha is left.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = length(vCorner) * 2.0;
  float alpha = vColor.a * (1.0 - smoothstep(0.6, 1.0, r));
  if (alpha <= 0.0) discard;
  fragColor = vec4(vColor.rgb, alpha);
}
)";

// Maps pixels to clip space with the origin at the bottom left and y upwards. In a 540 by 960
// view, (0, 0) becomes (-1, -1) and (270, 480) becomes (0, 0), the centre.
const char* const k2DVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uViewSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPosition / uViewSize * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

// COVERAGE 1: the texture holds one channel, coverage, drawn as white with that alpha (glyphs).
// uVeil: a flat veil already laid over what lies beneath, so the colour is drawn as seen through it.
const char* const k2DFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uVeil;
out vec4 fragColor;
void main() {
#if COVERAGE
  fragColor = vec4(1.0, 1.0, 1.0, texture(uTexture, vUv).r) * vColor;
#else
  fragColor = texture(uTexture, vUv) * vColor;
#endif
  fragColor.rgb = mix(fragColor.rgb, uVeil.rgb, uVeil.a);
}
)";

// The small scene over the whole screen: one triangle past the corners, no vertex data, bilinear.
const char* const kStretchVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kStretchFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = texture(uScene, vUv); }
)";

}  // namespace sb::gl
