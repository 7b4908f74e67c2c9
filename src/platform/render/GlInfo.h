#pragma once
// Small queries on the current OpenGL context, shared by the context backends.
#include <string>

namespace sb::gl {

// "OpenGL <version> / <renderer>" of the current context.
std::string ContextDescription();
// True when the current context offers at least this OpenGL version.
bool VersionAtLeast(int major, int minor);

}  // namespace sb::gl
