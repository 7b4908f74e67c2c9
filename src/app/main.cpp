#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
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
