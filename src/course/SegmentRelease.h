#pragma once
// A course segment that the recyclers have emptied is of no further use: without this, every
// segment's root (and the children nothing recycles, such as a wall's unused kinds) would stay in
// the scene until the level is cleared, and a long level would grow without bound.

namespace sb {

class GameObject;

// Destroys `root` and drops it from the course list (CourseBuilder) when it is a course segment
// other than the top one and nothing a recycler could still take back is left under it.
void ReleaseSegmentIfSpent(GameObject* root);

}  // namespace sb
