/*
 * Carries a component's requests to its owning object and, through it, to the world. owner_ starts
 * out null, so a call that reaches the world needs a component already attached to an object.
 */
#include "platform/core/Component.h"

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace sb {

Transform& Component::transform() const { return owner_->transform(); }

World& Component::world() const { return owner_->world(); }

void Component::SetEnabled(bool enabled) {
  // Returning here means the world is told only of real changes.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  world().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return live_ && !owner_->destroyed(); }

void Component::Invoke(std::string_view method, float seconds) {
  const MethodInfo* m = Class().FindMethod(method);
  SB_ASSERT(m, "Component::Invoke: the class declares no method of that name in its Reflect");
  // An assert handler may return, so each condition is tested again before the method is used.
  if (!m) return;
  SB_ASSERT(!m->takesInt(), "Component::Invoke: the method takes an argument; only a UI binding can call it");
  if (!m->takesInt()) world().Invoke(*this, *m, seconds);
}

TaskHandle Component::StartTask(std::unique_ptr<Task> task) { return world().StartTask(*this, std::move(task)); }

void Component::StopTask(TaskHandle& handle) {
  world().StopTask(handle);
  handle = {};
}

}  // namespace sb
