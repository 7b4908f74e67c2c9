#pragma once
// Registers the course component classes so scene files can name them.

namespace sb {

void RegisterCourseClasses();

}  // namespace sb
