#pragma once
// What the three ad formats share: an ad unit, a load and its answer, and the handlers the game
// sets. The game owns its ads (a std::unique_ptr from AdsSdk); dropping one drops the events still
// on their way to it. Every call, and every handler, runs on the main thread.
#include <functional>
#include <string>
#include <utility>

#include "platform/sdk/AdEvent.h"
#include "platform/sdk/AdRequest.h"
#include "platform/sdk/AdTypes.h"

namespace sb {

class AdsSdk;

class Ad {
 public:
  virtual ~Ad();
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;

  AdId id() const { return id_; }
  AdFormat format() const { return format_; }
  const std::string& unitId() const { return unitId_; }

  // Asks the network for an ad. The answer reaches onLoaded or onFailedToLoad in a later frame.
  // A load while one is under way is ignored.
  void Load(const AdRequest& request);
  bool IsLoaded() const { return loaded_; }

  std::function<void()> onLoaded;
  std::function<void(const AdError&)> onFailedToLoad;
  std::function<void()> onOpening;
  std::function<void()> onClosed;

  // The SDK hands over one event, on the main thread.
  virtual void Deliver(const AdEvent& event);
  // The ad no longer belongs to a live SDK (it was destroyed, or the SDK shut down): later calls
  // do nothing and no event reaches it.
  void Detach();

 protected:
  Ad(AdsSdk& sdk, AdFormat format, std::string unitId);
  AdsSdk* sdk() const { return sdk_; }
  // Calls a handler through a copy: the handler may drop this very ad, and itself with it.
  template <class Signature, class... A>
  static void Fire(const std::function<Signature>& handler, A&&... args) {
    if (!handler) return;
    auto keep = handler;
    keep(std::forward<A>(args)...);
  }
  // A shown full-screen ad has used up its fill.
  void MarkShown() { loaded_ = false; }

 private:
  AdsSdk* sdk_;
  AdId id_ = 0;
  AdFormat format_;
  std::string unitId_;
  bool loaded_ = false;
  bool loading_ = false;
};

}  // namespace sb
