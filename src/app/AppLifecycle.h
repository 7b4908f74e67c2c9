#pragma once
// What the app does when it goes to the background (a phone's home button, a minimised window) and
// when it comes back. In the background the preferences reach the disk at once, since a phone may
// end a backgrounded app without another frame, and every sound stops and new ones stay silent;
// back in the foreground sounds play again. The input hears the same events as focus lost and
// regained (FeedWindowEvent), so game code that reacts to them binds Input::onFocusLost and onFocusGained.
namespace sb {

class World;

class AppLifecycle {
 public:
  explicit AppLifecycle(World& world) : world_(world) {}

  void EnterBackground();
  void EnterForeground();
  bool inBackground() const { return inBackground_; }

 private:
  World& world_;
  bool inBackground_ = false;
};

}  // namespace sb
