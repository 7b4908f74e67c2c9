#pragma once
// The ad manager and the course sit side by side: neither may include the other.
#include "course/CourseRun.h"
