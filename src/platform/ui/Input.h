#pragma once
// The input queue of one world. Backends (the window, ScriptedInput) queue pointer, key
// and focus events between frames; in phase 3 of the frame they are routed, in order, through the
// canvases to the bound handlers:
//  - pointer down at a framebuffer pixel (origin bottom left, y up): the topmost object that catches
//    pointers is hit; it or its nearest ancestor with a Button or PointerArea handles the press
//    (PointerArea.onDown at once);
//  - pointer up: the PointerArea that took the down gets onUp; a Button clicks when the same
//    pointer comes up over the same button;
//  - a press may name an object instead of a pixel ("Canvas/PlayingZone"): it presses that object
//    itself, whatever lies over it, if it is active;
//  - Space and a gamepad's A press the play area (playAreaPath) as a held touch does, each as its
//    own virtual pointer;
//  - Back (Escape on a desktop) presses nothing: it calls onBack, even under a full-screen panel;
//  - losing focus (or going to the background) releases every held pointer, then calls onFocusLost.
// An observer (a replay recorder) may watch every event as it is routed, keys as keys.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/PixelSize.h"
#include "platform/ui/BindingList.h"

namespace sb {

enum class InputKey { Space, GamepadA, Back };
enum class PointerPhase { Down, Up };

// One queued event: a pointer's press or release (at a pixel, or of an object), a key (Space,
// gamepad A, Back), or a focus change.
struct InputEvent {
  enum class Kind { Pointer, Key, Focus };
  Kind kind = Kind::Pointer;
  PointerPhase phase = PointerPhase::Down;  // pointers and keys
  int pointer = 0;
  Vec2 pixel{0.f};
  std::string path;  // non-empty: press this object
  InputKey key = InputKey::Space;
  bool focused = true;
};

struct InputDef {
  std::string playAreaPath = "Canvas/PlayingZone";
  PixelSize screenSize{540, 960};  // the framebuffer the canvases are fitted to
};

class Input final : public WorldSystem {
 public:
  static constexpr int kMousePointer = 0;  // touches are their finger id + 1
  static constexpr int kSpacePointer = -1;
  static constexpr int kGamepadPointer = -2;

  explicit Input(InputDef def = {}) : def_(std::move(def)) {}
  // The world's input, made (and joined to the frame) on first use.
  static Input& Of(World& world);

  // Queueing; what is queued while events are being routed waits for the next frame.
  void PushPointer(PointerPhase phase, int pointer, Vec2 pixel);
  void PushPointer(PointerPhase phase, int pointer, std::string objectPath);
  void PushKey(InputKey key, bool down);
  void PushFocus(bool focused);
  // Any of the above as one event (a replay pushes back what was routed).
  void Push(InputEvent e);
  std::size_t queued() const { return queue_.size(); }

  // The framebuffer size pixels refer to; set it whenever the framebuffer changes size.
  void SetScreenSize(PixelSize size) { def_.screenSize = size; }
  PixelSize screenSize() const { return def_.screenSize; }
  void SetPlayAreaPath(std::string path) { def_.playAreaPath = std::move(path); }
  // While blocked, Space and a gamepad's A no longer press the play area (releases still pass).
  void SetKeysBlocked(bool blocked) { keysBlocked_ = blocked; }
  const std::string& playAreaPath() const { return def_.playAreaPath; }

  // Phase 3: routes every queued event.
  void DeliverEvents(World& world) override;
  // Called with each event as it is routed, before its handlers run; empty: nobody watches.
  using Observer = std::function<void(const InputEvent&)>;
  void SetObserver(Observer observer) { observer_ = std::move(observer); }

  bool IsHeld(int pointer) const;
  bool focused() const { return focused_; }
  // Handlers of focus changes; a component adds itself with onFocusLost.Add(*this, "Method").
  BindingList onFocusLost;
  BindingList onFocusGained;
  BindingList onBack;

 private:
  using Event = InputEvent;
  struct Press {
    int pointer;
    Ref<GameObject> handler;  // null: the press hit nothing that handles it
    bool clickArmed;          // a Button on the handler was interactable at the down
  };

  void Route(World& world, const Event& e);
  void RoutePress(World& world, const Event& e);
  // A key as the press of the play area it stands for.
  Event AsPointer(const Event& key) const;
  GameObject* HandlerOf(World& world, const Event& e) const;
  void Down(int pointer, GameObject* handler);
  void Up(int pointer, GameObject* handlerUnder);
  void SetFocus(bool focused);

  InputDef def_;
  bool keysBlocked_ = false;
  std::vector<Event> queue_;
  std::vector<Event> routing_;
  std::vector<Press> presses_;
  bool focused_ = true;
  Observer observer_;
};

}  // namespace sb
