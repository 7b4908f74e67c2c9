#include "app/WebPage.h"

#include <deque>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace sb {
namespace {

// The browser's callbacks and the page's calls come between frames, on the one thread.
std::deque<WebPage::Signal>& Signals() {
  static std::deque<WebPage::Signal> signals;
  return signals;
}

SafeArea& LatestSafeArea() {
  static SafeArea area;
  return area;
}

#ifdef __EMSCRIPTEN__
EM_BOOL OnContextLost(int, const void*, void*) {
  Signals().push_back(WebPage::Signal::GraphicsLost);
  return EM_TRUE;  // prevents the default, so the browser may give the context back
}

EM_BOOL OnContextRestored(int, const void*, void*) {
  Signals().push_back(WebPage::Signal::GraphicsRestored);
  return EM_TRUE;
}
#endif

}  // namespace

}  // namespace sb

#ifdef __EMSCRIPTEN__
// The page calls this on the phone's Back (the browser's history going back) away from the menu.
extern "C" EMSCRIPTEN_KEEPALIVE void sugarblade_back() { sb::Signals().push_back(sb::WebPage::Signal::Back); }
// And this with the safe area's insets, as fractions of the canvas, whenever they change.
extern "C" EMSCRIPTEN_KEEPALIVE void sugarblade_safe_area(float left, float right, float top, float bottom) {
  sb::LatestSafeArea() = {left, right, top, bottom};
}
#endif

namespace sb {

WebPage::WebPage() {
#ifdef __EMSCRIPTEN__
  emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_TRUE, OnContextLost);
  emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_TRUE, OnContextRestored);
#endif
}

WebPage::~WebPage() {
#ifdef __EMSCRIPTEN__
  emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_TRUE, nullptr);
  emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_TRUE, nullptr);
#endif
  Signals().clear();
}

void WebPage::ShowScreen(const char* name) {
  if (screen_ == name) return;
  screen_ = name;
#ifdef __EMSCRIPTEN__
  // clang-format off
  EM_ASM({ if (Module.onScreen) Module.onScreen(UTF8ToString($0)); }, name);
  // clang-format on
#endif
}

WebPage::Signal WebPage::Take() {
  if (Signals().empty()) return Signal::None;
  Signal s = Signals().front();
  Signals().pop_front();
  return s;
}

SafeArea WebPage::safeArea() { return LatestSafeArea(); }

void WebPage::ReenableGlExtensions() {
#ifdef __EMSCRIPTEN__
  // clang-format off
  EM_ASM({
    if (GL.currentContext) {
      GL.currentContext.initExtensionsDone = false;
      GL.initExtensions(GL.currentContext);
    }
  });
  // clang-format on
#endif
}

}  // namespace sb
