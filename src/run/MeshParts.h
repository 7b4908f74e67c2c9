#pragma once
// Building blocks for the run's hand-made shapes: flat-shaded faces, prisms from outlines, tubes
// along paths. Everything appends to a MeshBuilder; the shapes in KnifeMeshes and PieceMeshes are
// made of these and of the library's primitives.
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MeshBuilder.h"

namespace sb::parts {

constexpr float kPi = 3.14159265358979f;
// Turns the library's y-axis shapes (cylinders, tori) to face the camera along −z.
inline const Vec3 kFacing{90.f, 0.f, 0.f};

// Position, then rotation (degrees, the engine's order), then scale.
Mat4 Place(Vec3 position, Vec3 scale = Vec3(1.f), Vec3 euler = Vec3(0.f));

// One flat face of three or four corners (a repeated corner makes a triangle), lit as a plane
// whose normal points away from `inside`.
void AddFlatFace(MeshBuilder& b, std::span<const Vec3> corners, Vec3 inside);
// A convex outline in the xy plane extruded from z = −depth/2 (the front, towards the camera) to
// +depth/2; the front face may be shrunk by `frontInset` for a chamfered look.
void AddPrism(MeshBuilder& b, std::span<const Vec2> outline, float depth, float frontInset = 0.f);
// A round tube of `diameter` through the points of `path`, one ring per point.
void AddTube(MeshBuilder& b, std::span<const Vec3> path, float diameter, int sides = 8);
// A crystal: a ring of points (around y, at y = 0) closed by a tip above and one below.
void AddCrystal(MeshBuilder& b, std::span<const Vec3> ring, Vec3 top, Vec3 bottom);

// Points on an arc of the xy plane around `centre`, from `fromDegrees` to `toDegrees`.
std::vector<Vec3> Arc(Vec3 centre, float radius, float fromDegrees, float toDegrees, int steps);

}  // namespace sb::parts
