#pragma once
// GLSL sources of the GL backend's programs. They carry no #version line: ShaderHeader adds
// it at load (and a program's own #define lines after it), "330 core" for desktop OpenGL or "300 es" with default
// precisions for OpenGL ES, so each body must stay within what both languages accept (no implicit int-to-float
// conversions, explicit locations on vertex inputs only, one fragment output).
#include <string>

#include "platform/render/GraphicsContext.h"

namespace sb::gl {

enum class ShaderStage { Vertex, Fragment };

// The lines that go before a shader body for this API and stage.
std::string ShaderHeader(GlApi api, ShaderStage stage);

// Instanced meshes: per-vertex position and normal, per-instance model matrix and colour.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Instanced camera-facing round particles.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// 2D triangles with a texture and a tint.
extern const char* const k2DVertex;
extern const char* const k2DFragment;

extern const char* const kStretchVertex;
extern const char* const kStretchFragment;

// Attribute locations shared by the sources and the vertex array setup.
enum MeshAttribute { kPosition = 0, kNormal = 1, kModelRows = 2 /* 2..4 */, kInstanceColor = 5 };
enum ParticleAttribute { kCorner = 0, kCentreSize = 1, kParticleColor = 2 };
enum Attribute2D { k2DPosition = 0, k2DUv = 1, k2DColor = 2 };

}  // namespace sb::gl
