#include "platform/ui/Input.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasTree.h"
#include "platform/ui/PointerArea.h"

namespace sb {

namespace {

template <class T, class Fn>
void ForEach(GameObject& o, Fn&& fn) {
  // Collected first: a handler may add or remove components on the object. On the stack for the
  // few an object has: presses are routed in steady frames, which allocate nothing.
  constexpr std::size_t kKept = 8;
  std::array<Ref<T>, kKept> found;
  std::vector<Ref<T>> more;
  std::size_t count = 0;
  for (const auto& c : o.components()) {
    auto* t = dynamic_cast<T*>(c.get());
    if (!t || !t->enabled()) continue;
    if (count < kKept)
      found[count++] = Ref<T>(t);
    else
      more.push_back(Ref<T>(t));
  }
  for (std::size_t i = 0; i < count; ++i)
    if (T* p = found[i].get()) fn(*p);
  for (const Ref<T>& t : more)
    if (T* p = t.get()) fn(*p);
}

bool AnyInteractableButton(GameObject& o) {
  bool any = false;
  ForEach<Button>(o, [&](Button& b) { any |= b.interactable; });
  return any;
}

}  // namespace

Input& Input::Of(World& world) {
  if (auto* input = world.Get<Input>()) return *input;
  return world.Provide(std::make_unique<Input>());
}

void Input::PushPointer(PointerPhase phase, int pointer, Vec2 pixel) {
  Event e;
  e.phase = phase, e.pointer = pointer, e.pixel = pixel;
  Push(std::move(e));
}

void Input::PushPointer(PointerPhase phase, int pointer, std::string objectPath) {
  Event e;
  e.phase = phase, e.pointer = pointer, e.path = std::move(objectPath);
  Push(std::move(e));
}

void Input::PushKey(InputKey key, bool down) {
  Event e;
  e.kind = Event::Kind::Key, e.key = key, e.phase = down ? PointerPhase::Down : PointerPhase::Up;
  Push(std::move(e));
}

void Input::PushFocus(bool focused) {
  Event e;
  e.kind = Event::Kind::Focus, e.focused = focused;
  Push(std::move(e));
}

void Input::Push(InputEvent e) {
  // A full-screen panel covers the play area: its keys press nothing (releases still pass).
  bool playAreaKey = e.kind == Event::Kind::Key && e.key != InputKey::Back;
  if (playAreaKey && e.phase == PointerPhase::Down && keysBlocked_) return;
  queue_.push_back(std::move(e));
}

void Input::DeliverEvents(World& world) {
  // Handlers that push during routing grow queue_, not the vector being looped over. routing_ was
  // cleared after the last delivery, so the swap also empties the queue.
  routing_.swap(queue_);
  for (const Event& e : routing_) Route(world, e);
  routing_.clear();
}

bool Input::IsHeld(int pointer) const {
  return std::any_of(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointer == pointer; });
}

void Input::Route(World& world, const Event& e) {
  if (observer_) observer_(e);
  if (e.kind == Event::Kind::Focus) return SetFocus(e.focused);
  if (e.kind == Event::Kind::Key && e.key == InputKey::Back) {
    if (e.phase == PointerPhase::Down) onBack.Invoke();
    return;
  }
  if (e.kind == Event::Kind::Key) return RoutePress(world, AsPointer(e));
  RoutePress(world, e);
}

void Input::RoutePress(World& world, const Event& e) {
  // Looked up for releases too, because Up compares it with the handler of the down to decide on a
  // click.
  GameObject* handler = HandlerOf(world, e);
  e.phase == PointerPhase::Down ? Down(e.pointer, handler) : Up(e.pointer, handler);
}

Input::Event Input::AsPointer(const Event& key) const {
  Event e;
  e.phase = key.phase;
  e.pointer = key.key == InputKey::Space ? kSpacePointer : kGamepadPointer;
  // A path makes HandlerOf find the object by name and skip the raycast.
  e.path = def_.playAreaPath;
  return e;
}

GameObject* Input::HandlerOf(World& world, const Event& e) const {
  if (e.path.empty()) return FindPointerHandler(RaycastCanvases(world, def_.screenSize, e.pixel));
  GameObject* target = world.Find(e.path);
  if (!target) log::Warn("input: nothing at \"{}\" to press", e.path);
  return target && target->activeInHierarchy() ? FindPointerHandler(target) : nullptr;
}

void Input::Down(int pointer, GameObject* handler) {
  // The null handler means the replaced press ends without a click.
  if (IsHeld(pointer)) Up(pointer, nullptr);  // a lost release: let the old press go first
  // Recorded even with no handler, so the pointer counts as held, and before the areas run, so
  // they already see it held. A button that becomes interactable during the press does not click.
  presses_.push_back({pointer, Ref<GameObject>(handler), handler && AnyInteractableButton(*handler)});
  if (handler) ForEach<PointerArea>(*handler, [](PointerArea& a) { a.Down(); });
}

void Input::Up(int pointer, GameObject* handlerUnder) {
  auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointer == pointer; });
  if (it == presses_.end()) return;
  // Copied because erasing invalidates the iterator; the press is gone before any handler runs.
  Press press = *it;
  presses_.erase(it);
  GameObject* handler = press.handler.get();
  // The object may have been destroyed while the pointer was held.
  if (!handler || handler->destroyed()) return;
  ForEach<PointerArea>(*handler, [](PointerArea& a) { a.Up(); });
  // Sliding off and releasing over another handler gives no click; coming back before the release
  // does.
  if (press.clickArmed && handler == handlerUnder) ForEach<Button>(*handler, [](Button& b) { b.Click(); });
}

void Input::SetFocus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  if (focused) return onFocusGained.Invoke();
  while (!presses_.empty()) Up(presses_.front().pointer, nullptr);
  // No press is left here: every Up removes one, and its null handler prevents clicks.
  onFocusLost.Invoke();
}

}  // namespace sb
