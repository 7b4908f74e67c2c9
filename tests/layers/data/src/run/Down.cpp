// Includes that point down pass.
#include "ads/AdListener.h"
#include "course/CourseRun.h"
#include "tween/LerpFunctions.h"
