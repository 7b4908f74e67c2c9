#pragma once
// A picture of one level's whole course: --preview LEVEL --seed S. The expert bot plays the level
// headless while every segment is drawn once, as it is built, seen from the camera's side without
// perspective (x across, y up), walls and each sweet in its own colour, one tall PNG with the
// level's settings printed beside the course.
#include <cstdint>
#include <string>

namespace sb {

class World;

// The default file name: preview-level-L-seed-S.png in the working folder.
std::string CoursePreviewPath(int level, uint64_t seed);
// Plays `level` in `world` (loaded, not yet ticked) and writes the picture; returns an exit code.
int WriteCoursePreview(World& world, int level, uint64_t seed, const std::string& file);

}  // namespace sb
