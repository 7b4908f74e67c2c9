#pragma once
// Registers the screens' component classes so scene files can name them.

namespace sb {

void RegisterScreenClasses();

}  // namespace sb
