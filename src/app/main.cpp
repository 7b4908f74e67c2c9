#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  sb::ParseResult parsed = sb::ParseOptions(argc, argv);
  if (parsed.exitCode >= 0) return parsed.exitCode;
  sb::App app(parsed.options);
  return app.Run();
}
