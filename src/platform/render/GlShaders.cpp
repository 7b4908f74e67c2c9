#include "platform/render/GlShaders.h"

namespace sb::gl {

std::string ShaderHeader(GlApi api, ShaderStage stage) {
  if (api == GlApi::Core) return "#version 330 core\n";
  // ES fragment shaders have no default float precision; highp everywhere keeps both APIs' pictures alike.
  std::string header = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  if (stage == ShaderStage::Fragment) header += "precision highp sampler2D;\n";
  return header;
}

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
void main() {
  vec4 p = vec4(aPosition, 1.0);
  gl_Position = uViewProjection * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
  // Rotation times inverse scale: the normal matrix for rotation-and-scale models, without an
  // inverse per vertex. Columns of the 3x3 part carry the squared scales.
  vec3 c0 = vec3(iRow0.x, iRow1.x, iRow2.x), c1 = vec3(iRow0.y, iRow1.y, iRow2.y), c2 = vec3(iRow0.z, iRow1.z, iRow2.z);
  vec3 n = aNormal / vec3(dot(c0, c0), dot(c1, c1), dot(c2, c2));
  vNormal = vec3(dot(iRow0.xyz, n), dot(iRow1.xyz, n), dot(iRow2.xyz, n));
  vColor = iColor;
}
)";

const char* const kMeshFragment = R"(
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uLit;
out vec4 fragColor;
void main() {
  vec3 light = vec3(1.0);
  if (uLit != 0) {
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    light = uAmbient + uLightColor * diffuse;
  }
  fragColor = vec4(vColor.rgb * light, vColor.a);
}
)";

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

const char* const k2DFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace sb::gl
