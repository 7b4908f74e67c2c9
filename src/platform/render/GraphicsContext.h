#pragma once
// An OpenGL 3.3 core context the renderer draws with: an offscreen one (EglContext) or a window's
// (SdlWindow). Only backend sources see the library behind it.
#include <string>

namespace sb {

class GraphicsContext {
 public:
  virtual ~GraphicsContext() = default;
  // Makes this context current on the calling thread; false (and a log line) when it cannot.
  virtual bool MakeCurrent() = 0;
  // "OpenGL <version> / <renderer>", for the log and bug reports.
  virtual std::string description() const = 0;
};

}  // namespace sb
