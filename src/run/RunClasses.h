#pragma once
// Registers the run component classes so scene files can name them.

namespace sb {

void RegisterRunClasses();

}  // namespace sb
