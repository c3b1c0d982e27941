/*
 * Runs a component's hooks in their order: Awake once, OnEnable and OnDisable as its effective
 * state changes, Start once. RefreshEnabled compares the wanted state with the last one notified
 * and puts a component that has not started into a shared queue. RunPendingStarts empties that
 * queue later, skipping components that have gone or been disabled while waiting.
 */
#include "engine/core/component.h"

#include <fmt/format.h>
#include <exception>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/main_thread.h"
#include "engine/platform/log.h"

namespace kestrune::engine {

namespace {
std::vector<Handle<Component>>& PendingStarts() {
  static auto& pending = *new std::vector<Handle<Component>>;
  return pending;
}

}  // namespace

std::string HookContext(const Component& c, const char* hook) {
  return fmt::format("{} ({}) {}", c.type().name, c.name(), hook);
}

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const {
  static const std::string unattached;
  return gameObject_ ? gameObject_->name() : unattached;
}

bool Component::IsBaseOrSelf(TypeId id) const {
  for (TypeId t : type_->chain)
    if (t == id) return true;
  return false;
}

void Component::SetEnabled(bool enabled) {
  AssertMainThread("Component::SetEnabled");
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshEnabled();
}

void Component::RunAwake() {
  if (awoken_ || destroying_) return;
  awoken_ = true;
  Notify(*this, "Awake", [&] { Awake(); });
}

void Component::RefreshEnabled() {
  const bool want = enabled_ && !destroying_ && gameObject_->activeInHierarchy();
  // Disabling a component whose object is already inactive changes nothing here, so no hook runs.
  if (want == notifiedEnabled_) return;
  // Stored before the hooks, so a hook that calls SetEnabled is compared with the new state.
  notifiedEnabled_ = want;
  if (want) {
    if (!started_ && !startQueued_) {
      startQueued_ = true;
      PendingStarts().push_back(this);
    }
    OnEngineEnabledChanged(true);
    Notify(*this, "OnEnable", [&] { OnEnable(); });
  } else {
    // Mirrors the enable order: OnDisable still runs with the engine side switched on.
    Notify(*this, "OnDisable", [&] { OnDisable(); });
    OnEngineEnabledChanged(false);
  }
}

void RunPendingStarts() {
  auto& pending = PendingStarts();
  // Start may enable more components; those join the end and run in this pass.
  for (std::size_t i = 0; i < pending.size(); ++i) {
    // An index and a copied pointer stay good when Start makes the queue grow; an iterator would
    // not.
    Component* c = pending[i].get();
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || !c->notifiedEnabled_) continue;  // queued again on its next enable
    c->started_ = true;
    Notify(*c, "Start", [&] { c->Start(); });
  }
  pending.clear();
}

}  // namespace kestrune::engine
