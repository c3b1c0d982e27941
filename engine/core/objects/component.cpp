#include "engine/core/objects/component.h"

#include <fmt/format.h>
#include <exception>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/core/objects/component_type.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/objects/kept.h"
#include "engine/core/objects/main_thread.h"
#include "engine/platform/log.h"

namespace kestrune::engine {

namespace {
constinit Kept<std::vector<Handle<Component>>> g_pendingStarts;
std::vector<Handle<Component>>& PendingStarts() { return g_pendingStarts.value; }

// The information of each component class by its type id; entries live for the whole run.
std::vector<const ComponentTypeInfo*>& TypesById() {
  static auto& types = *new std::vector<const ComponentTypeInfo*>;
  return types;
}

}  // namespace

static_assert(sizeof(Component) <= 24, "every walk member reads this header: keep it small");

namespace {
constinit Kept<std::vector<ComponentPlaces>> g_places;  // outlives every component
std::vector<ComponentPlaces>& Places() { return g_places.value; }
}  // namespace

namespace {
// Kept out of the constructor, whose usual path (a slot the table has) then needs no room for it.
[[gnu::noinline]] void GrowPlaces(std::uint32_t slot) {
  auto& places = Places();
  places.resize(slot + 1);
  detail::componentPlaces = places.data();  // the storage may have moved
}
}  // namespace

Component::Component() {
  if (slot() >= Places().size()) GrowPlaces(slot());
  detail::componentPlaces[slot()] = {};
}

void detail::RecordComponentType(const ComponentTypeInfo& type) {
  // A component keeps its exact type id in 16 bits.
  if (type.id > std::numeric_limits<std::uint16_t>::max())
    throw std::length_error(fmt::format("Too many types for component class {}", type.name));
  auto& types = TypesById();
  if (type.id >= types.size()) types.resize(type.id + 1, nullptr);
  types[type.id] = &type;
  detail::typesById = types.data();  // the storage may have moved
}

std::string HookContext(const Component& c, const char* hook) {
  return fmt::format("{} ({}) {}", c.type().name, c.name(), hook);
}

Transform& Component::transform() const { return gameObject().transform(); }
const std::string& Component::name() const {
  static const std::string unattached;
  return objectIndex_ != ObjectIndices::kNone ? gameObject().name() : unattached;
}

bool Component::IsBaseOrSelf(TypeId id) const {
  for (TypeId t : type().chain)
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
  const bool want = enabled_ && !destroying_ && gameObject().activeInHierarchy();
  if (want == notifiedEnabled_) return;
  notifiedEnabled_ = want;
  if (want) {
    if (!started_ && !startQueued_) {
      if (hasStart_)
        QueueStart();
      else
        started_ = true;  // Component's Start does nothing: nothing to wait for
    }
    OnEngineEnabledChanged(true);
    Notify(*this, "OnEnable", [&] { OnEnable(); });
  } else {
    Notify(*this, "OnDisable", [&] { OnDisable(); });
    OnEngineEnabledChanged(false);
  }
}

// Kept out of RefreshEnabled, whose usual paths then need no room for the list's growth.
[[gnu::noinline]] void Component::QueueStart() {
  startQueued_ = true;
  PendingStarts().push_back(this);
}

void RunPendingStarts() {
  auto& pending = PendingStarts();
  // Start may enable more components; those join the end and run in this pass.
  for (std::size_t i = 0; i < pending.size(); ++i) {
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
