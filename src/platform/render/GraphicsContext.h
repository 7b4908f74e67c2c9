#pragma once
// An OpenGL context the renderer draws with: an offscreen one (EglContext) or a window's
// (SdlWindow), either OpenGL 3.3 core or OpenGL ES 3.0. Only backend sources see the library behind it.
#include <optional>
#include <string>
#include <string_view>

namespace sb {

// Which OpenGL a context speaks: desktop 3.3 core, or ES 3.0 as phones have it.
enum class GlApi { Core, Es };

// "core" or "es", as the command line spells them.
std::string_view GlApiName(GlApi api);
std::optional<GlApi> ParseGlApi(std::string_view name);

class GraphicsContext {
 public:
  virtual ~GraphicsContext() = default;
  // Makes this context current on the calling thread; false (and a log line) when it cannot.
  virtual bool MakeCurrent() = 0;
  // "OpenGL <version> / <renderer>", for the log and bug reports.
  virtual std::string description() const = 0;
};

}  // namespace sb
