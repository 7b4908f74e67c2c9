#pragma once
// Small queries on the current OpenGL context, shared by the context backends.
#include <string>

#include "platform/render/GraphicsContext.h"

namespace sb::gl {

// "OpenGL <version> / <renderer>" of the current context.
std::string ContextDescription();
// The API of the current context.
GlApi CurrentApi();
// True when the current context is at least OpenGL 3.3 core or OpenGL ES 3.0: what the renderer needs.
bool CanRender();
// "OpenGL 3.3 core" or "OpenGL ES 3.0", for error messages.
std::string RequiredVersion(GlApi api);

}  // namespace sb::gl
