#pragma once
// Registers the game's component classes so scene files can name them.

namespace sb {

void RegisterRunClasses();     // src/run
void RegisterCourseClasses();  // src/course
void RegisterScreenClasses();  // src/screens
void RegisterGameClasses();    // all of the above and the engine's own

}  // namespace sb
