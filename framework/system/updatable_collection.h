#pragma once

#include <exception>
#include <vector>

#include "engine/platform/log.h"
#include "framework/collections/fast_list.h"

namespace kestrune {

namespace UpdatableCollectionTypes {
enum class Mode { Add = 0, Remove = 1 };
}

// A list whose additions and removals are queued while it is being walked and applied, in
// order, when the walk ends. The deferral is a single switch, not a depth count: an inner walk
// over the same list ends the deferral for the rest of the outer walk too.
template <class T>
class UpdatableCollection {
 public:
  using Mode = UpdatableCollectionTypes::Mode;
  struct ChangeData {
    Mode mode;
    T obj;
  };

  void Add(const T& obj) {
    if (isSendingEvent)
      changeQueue.push_back({Mode::Add, obj});
    else
      AddNow(obj);
  }

  void Remove(const T& obj) {
    if (isSendingEvent)
      changeQueue.push_back({Mode::Remove, obj});
    else
      RemoveNow(obj);
  }

  // Add and Remove for a list whose members keep their place (placeOf), reaching the place
  // through place(member), which the caller's compiler sees, instead of through placeOf.
  template <class PlaceOf>
  void AddPlaced(const T& obj, PlaceOf&& place) {
    if (isSendingEvent) return changeQueue.push_back({Mode::Add, obj});
    place(obj) = objects.Count();
    objects.Add(obj);
  }
  template <class PlaceOf>
  void RemovePlaced(const T& obj, PlaceOf&& place) {
    if (isSendingEvent) return changeQueue.push_back({Mode::Remove, obj});
    int& at = place(obj);
    const int count = objects.Count();
    if (at < 0 || at >= count || !(objects.begin()[at] == obj)) return RemoveNow(obj);  // searches
    objects.RemoveAt(at);  // the last member fills the gap
    if (at < count - 1) place(objects.begin()[at]) = at;
    at = -1;
  }

  void PrepareDo() { isSendingEvent = true; }

  // Ends the deferral and applies the queue. A queued removal that fails is logged and the rest
  // of the queue is still applied, so one bad entry can't hold back the others.
  void FinishDo() noexcept {
    isSendingEvent = false;
    for (std::size_t i = 0; i < changeQueue.size(); ++i) {
      const ChangeData& change = changeQueue[i];
      if (change.mode == Mode::Add) {
        AddNow(change.obj);
        continue;
      }
      try {
        RemoveNow(change.obj);
      } catch (const std::exception& e) {
        engine::Log::Error(e.what());
      }
    }
    changeQueue.clear();
  }

  std::vector<ChangeData> changeQueue;  // first in, first out; keeps its storage between walks
  FastList<T> objects{256};
  bool isSendingEvent = false;

  // When set, each member keeps its place in objects there, so a removal needs no search (the
  // component registries). A place that doesn't hold the member falls back to the search.
  int* (*placeOf)(const T&) = nullptr;

 private:
  void AddNow(const T& obj) {
    if (placeOf) *placeOf(obj) = objects.Count();
    objects.Add(obj);
  }

  void RemoveNow(const T& obj) {
    if (!placeOf) return objects.Remove(obj);
    int& place = *placeOf(obj);
    if (place < 0 || place >= objects.Count() || !(objects[place] == obj)) {
      objects.Remove(obj);  // throws when it is not a member
      Renumber();           // the list was changed behind the registry's back
      place = -1;
      return;
    }
    objects.RemoveAt(place);  // the last member fills the gap
    if (place < objects.Count()) *placeOf(objects[place]) = place;
    place = -1;
  }

  void Renumber() {
    for (int i = 0; i < objects.Count(); ++i) *placeOf(objects[i]) = i;
  }
};

// Closes a walk over a collection in every case, also when the walk throws.
template <class T>
class WalkScope {
 public:
  explicit WalkScope(UpdatableCollection<T>& list) : list_(list) { list_.PrepareDo(); }
  ~WalkScope() { list_.FinishDo(); }
  WalkScope(const WalkScope&) = delete;
  WalkScope& operator=(const WalkScope&) = delete;

 private:
  UpdatableCollection<T>& list_;
};

}  // namespace kestrune
