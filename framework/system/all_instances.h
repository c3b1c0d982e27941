#pragma once

#include "engine/core/objects/component.h"
#include "engine/core/objects/game_object.h"  // data components reach their object and siblings
#include "framework/system/instance_event.h"
#include "framework/system/updatable_collection.h"

namespace kestrune {

template <class T>
class AutoSystemData;

// The registry of enabled data components of one type T, alive for the whole process. Members
// stand in the order they were added; a removal moves the last member into the gap.
template <class T>
class AllInstances {
 public:
  static UpdatableCollection<T*>& list() { return Get().list; }
  static InstanceEvent<T*>& OnEnable() { return Get().onEnable; }
  static InstanceEvent<T*>& OnDisable() { return Get().onDisable; }

  // The list change comes first (possibly queued), then the event, never deferred.
  static void Add(T* instance) {
    auto& r = Get();
    if constexpr (kKeepsPlace)
      r.list.AddPlaced(instance, PlaceOf);
    else
      r.list.Add(instance);
    if (!r.onEnable.empty()) r.onEnable.Raise(instance);
  }
  static void Remove(T* instance) {
    auto& r = Get();
    if constexpr (kKeepsPlace)
      r.list.RemovePlaced(instance, PlaceOf);
    else
      r.list.Remove(instance);
    if (!r.onDisable.empty()) r.onDisable.Raise(instance);
  }

 private:
  struct Registry {
    UpdatableCollection<T*> list;
    InstanceEvent<T*> onEnable;
    InstanceEvent<T*> onDisable;
  };
  // Data components keep their place in the list (engine::PlacesOf(component).inRegistry).
  static constexpr bool kKeepsPlace = std::is_base_of_v<AutoSystemData<T>, T>;
  static int& PlaceOf(T* const& member) {
    return engine::PlacesOf(*static_cast<AutoSystemData<T>*>(member)).inRegistry;
  }
  static Registry& Get() {
    static auto& registry = *[] {
      auto* made = new Registry;  // lives until the process ends
      if constexpr (kKeepsPlace) made->list.placeOf = [](T* const& member) { return &PlaceOf(member); };
      return made;
    }();
    return registry;
  }
};

// Base of data components: while enabled, a component is a member of AllInstances<T>. A class
// derived from a data component registers under its base's T. Subclasses that override
// OnEnable or OnDisable call these so the component stays registered. Its place in the list is
// kept in engine::PlacesOf(component).inRegistry.
template <class T>
class AutoSystemData : public engine::Component {
  KESTRUNE_COMPONENT(AutoSystemData, engine::Component)

 public:
  void OnEnable() override { AllInstances<T>::Add(static_cast<T*>(this)); }
  void OnDisable() override { AllInstances<T>::Remove(static_cast<T*>(this)); }

 protected:
  AutoSystemData() = default;
};

// The member at position 0 of AllInstances<T>, or null when no T is enabled. It reads the list
// itself, so a member whose removal is still queued is still returned.
template <class T>
struct FirstInstance {
  static T* Object() {
    auto& objects = AllInstances<T>::list().objects;
    return objects.Count() > 0 ? objects[0] : nullptr;
  }
};

struct DataUtils {
  // The live list of enabled T (no copy): read Count() and items by index.
  template <class T>
  static FastList<T*>& GetAllActiveObjectsOfType() {
    return AllInstances<T>::list().objects;
  }
};

}  // namespace kestrune
