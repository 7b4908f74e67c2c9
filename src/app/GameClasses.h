#pragma once
// Registers every component class a scene file can name: the engine's and each game folder's.

namespace sb {

void RegisterGameClasses();

}  // namespace sb
