#include "run/GameClasses.h"

#include "platform/core/Reflection.h"

namespace sb {

void RegisterRunClasses() {}

}  // namespace sb
