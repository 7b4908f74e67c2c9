// Stand-ins for the course generator until src/course/ControllerCourse.cpp exists; the test list
// picks this file up only while that one is missing.
#include "run/ControllerScript.h"

namespace sb {

void ControllerScript::CreateEnemies() {}
void ControllerScript::CreateFirstWall() {}

}  // namespace sb
