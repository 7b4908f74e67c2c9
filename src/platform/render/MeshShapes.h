#pragma once
// The procedural shapes. Each is centred on the origin; the defaults fit a unit cube (a box of
// side 1, a sphere of diameter 1, ...), with y as the axis of round shapes.
#include <memory>

#include "platform/render/Mesh.h"

namespace sb::shapes {

std::shared_ptr<const Mesh> Box(Vec3 size = Vec3(1.f));
// A box whose edges and corners are rounded with `radius` (at most half the smallest side).
std::shared_ptr<const Mesh> RoundedBox(Vec3 size = Vec3(1.f), float radius = 0.1f, int segments = 4);
std::shared_ptr<const Mesh> Sphere(float diameter = 1.f, int slices = 24, int stacks = 16);
std::shared_ptr<const Mesh> Cylinder(float diameter = 1.f, float height = 1.f, int slices = 24);
// Base down, tip up.
std::shared_ptr<const Mesh> Cone(float diameter = 1.f, float height = 1.f, int slices = 24);
// A ring lying in the xz plane; `outerDiameter` across, tube of `tubeDiameter`.
std::shared_ptr<const Mesh> Torus(float outerDiameter = 1.f, float tubeDiameter = 0.3f, int slices = 32,
                                  int sides = 12);
// A cylinder with half-sphere ends; `height` from tip to tip.
std::shared_ptr<const Mesh> Capsule(float diameter = 0.5f, float height = 1.f, int slices = 24, int capStacks = 8);

}  // namespace sb::shapes
