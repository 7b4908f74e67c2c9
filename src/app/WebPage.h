#pragma once
// The page around the browser build. The game tells it which screen is up (the page holds the
// phone's screen awake during a run, and lets the phone's Back leave the page from the menu); the
// page passes on what only it sees: the phone's Back, the WebGL context lost and given back, and
// the safe area (env(safe-area-inset-*) over the canvas).
// Natively there is no page: nothing is told and no signal comes.
#include <string>

#include "platform/ui/RectTransform.h"

namespace sb {

class WebPage {
 public:
  enum class Signal { None, Back, GraphicsLost, GraphicsRestored };

  WebPage();
  ~WebPage();
  WebPage(const WebPage&) = delete;
  WebPage& operator=(const WebPage&) = delete;

  // The screen's name ("menu", "run", "paused", ...), passed on when it changes.
  void ShowScreen(const char* name);
  // The next signal from the page, oldest first; None when there is none.
  Signal Take();
  // The latest safe area the page measured (none until it has).
  static SafeArea safeArea();
  // After a restored context: the browser forgot the WebGL extensions it had turned on.
  static void ReenableGlExtensions();

 private:
  std::string screen_;
};

}  // namespace sb
