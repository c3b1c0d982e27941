#pragma once

#include <string>
#include <type_traits>

#include "engine/core/objects/component_index.h"
#include "engine/core/objects/handle.h"
#include "engine/core/objects/object.h"
#include "engine/core/objects/type_id.h"
#include "engine/core/objects/type_pool.h"
#include "engine/platform/log.h"

namespace kestrune::engine {

class GameObject;
class Transform;
struct ComponentTypeInfo;
namespace detail {
// The information of each component class by its type id, set each time the table grows.
inline const ComponentTypeInfo* const* typesById = nullptr;
}  // namespace detail
// Every component class declares its authored fields through one (engine/core/files/field_set.h).
template <class T>
class FieldSet;

// Declares a component class to the engine: its base (for lookup under base types) and its
// registry name. Every component class states it once, first thing in its body.
// Components of one class are kept together in its own pool (see TypePool).
#define KESTRUNE_COMPONENT(Type, ...)                                                                        \
 public:                                                                                                     \
  using Super = __VA_ARGS__;                                                                                 \
  using Self = Type;                                                                                         \
  static constexpr const char* kTypeName = #Type;                                                            \
  static void* operator new(std::size_t size) { return ::kestrune::engine::TypePool<Type>::Allocate(size); } \
  static void operator delete(void* memory, std::size_t size) {                                              \
    ::kestrune::engine::TypePool<Type>::Free(memory, size);                                                  \
  }

// A behaviour attached to a scene object. The enable notification (OnEnable) fires exactly when
// "enabled and the object active in the hierarchy" becomes true, and OnDisable when it becomes
// false again, including when the component or its object is destroyed.
class Component : public Object {
 public:
  using Super = void;
  using Self = Component;
  static constexpr const char* kTypeName = "Component";
  // A class that declares no pool of its own still takes its memory where the pools do, so the
  // per-type indexes can name it (see ComponentIndex).
  static void* operator new(std::size_t size) { return TypePool<Component>::Allocate(size); }
  static void operator delete(void* memory, std::size_t size) { TypePool<Component>::Free(memory, size); }

  Component();

  GameObject& gameObject() const { return ObjectIndices::ObjectAt(objectIndex_); }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy: the state the notifications follow.
  bool isActiveAndEnabled() const { return notifiedEnabled_; }

  const ComponentTypeInfo& type() const { return *detail::typesById[exactType_]; }
  // Its object's index(), kept here so a lookup from a component skips the object.
  std::uint32_t objectIndex() const { return objectIndex_; }
  bool IsA(TypeId id) const { return id == exactType_ || IsBaseOrSelf(id); }

  template <class T>
  T* GetComponent() const;

  // Lifecycle hooks. Awake runs once, when the object is first active in the hierarchy; Start
  // runs once, before the first frame phase after the component was first enabled.
  virtual void Awake() {}
  virtual void Start() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 protected:
  // For engine base classes that keep their own lists of enabled components; called before
  // OnEnable and after OnDisable.
  virtual void OnEngineEnabledChanged(bool /*enabled*/) {}

 private:
  friend class GameObject;
  friend void RunPendingStarts();
  friend void DestroyImmediate(Component&);
  void RefreshEnabled();
  void QueueStart();
  void RunAwake();
  bool IsBaseOrSelf(TypeId id) const;

  // The header every walk member reads, kept to 24 bytes with Object's: the small fields fill
  // the room left at the end of Object, so a component's data starts right after. The object and
  // the type's information are found in tables by objectIndex_ and exactType_ (gameObject(),
  // type()), its places in lists in a table by slot (ComponentPlaces), rather than kept here.
  bool enabled_ : 1 = true;
  bool notifiedEnabled_ : 1 = false;
  bool awoken_ : 1 = false;
  bool started_ : 1 = false;
  bool startQueued_ : 1 = false;
  bool destroying_ : 1 = false;
  bool hasStart_ : 1 = true;  // its class's, set when it is added; without, it needs no start
  std::uint16_t exactType_ = 0;  // the class's own id, checked before the bases
  std::uint32_t objectIndex_ = ObjectIndices::kNone;  // also finds the object (gameObject())
};

// What a component keeps for the lists it is in, which only adding and removing read: kept out
// of its header, in a table by the component's slot; a component's entry is reset when it is
// made. A registry removal still queued for a destroyed component whose slot was reused finds
// its member all the same: the registry checks the place it reads (UpdatableCollection::placeOf).
struct ComponentPlaces {
  std::uint32_t inObject = 0;  // place among its object's components
  int inRegistry = -1;         // place in its data registry's list while a member
};
namespace detail {
// The table's storage, set by the table each time it grows.
inline ComponentPlaces* componentPlaces = nullptr;
}  // namespace detail
inline ComponentPlaces& PlacesOf(const Component& c) { return detail::componentPlaces[c.slot()]; }
inline std::uint32_t& ListPosition(Component& c) { return PlacesOf(c).inObject; }

void DestroyImmediate(Component& component);

// "Type (object) Hook": how the log names a failing notification.
std::string HookContext(const Component& c, const char* hook);
// Calls one notification of c; what it throws is logged and swallowed, as a player does.
template <class F>
void Notify(Component& c, const char* hook, F&& f) {
  LogOnThrow([&] { return HookContext(c, hook); }, f);
}

// Runs Start on components enabled since the last call; the player loop calls it before each
// frame phase.
void RunPendingStarts();

}  // namespace kestrune::engine
