// A course file that reaches up into the run: the one include scripts/layers must report.
#include "course/Down.h"
#include "platform/core/World.h"
#include "run/ControllerScript.h"
#include "state/Level.h"
