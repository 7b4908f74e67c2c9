#include "app/App.h"
#include "app/Options.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // One heap for every thread. glibc gives each thread that allocates (the GL driver's rasteriser
  // threads, the glyph packers) a heap of its own, and what is freed there stays with the process:
  // about 10 MB of a run's peak. Set before any thread starts.
  mallopt(M_ARENA_MAX, 1);
#endif
  sb::ParseResult parsed = sb::ParseOptions(argc, argv);
  if (parsed.exitCode >= 0) return parsed.exitCode;
#ifdef __EMSCRIPTEN__
  // The browser keeps calling the app's frames after main has returned: it must outlive main.
  static sb::App app(parsed.options);
#else
  sb::App app(parsed.options);
#endif
  return app.Run();
}
