#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/core/objects/component_index.h"
#include "engine/platform/jobs.h"
#include "framework/system/all_instances.h"
#include "framework/system/system_base.h"

namespace kestrune {

namespace UpdateSystemJobs {
// Waits for every handle, dropping what the jobs threw (used while another error leaves).
void CompleteQuietly(std::vector<engine::JobHandle>& handles);
}  // namespace UpdateSystemJobs

// A system run by a group once per group run.
class UpdateSystem : public SystemBase, public IUpdatableSystem {
 public:
  // Calls action(t1, t2, ..., tn) for every enabled T1, in registry order, whose object also
  // has a T2..Tn (enabled or not). Only T1's registry defers changes during the walk.
  template <class T1, class... Ts, class F>
  static void ForEach(F&& action) {
    static_assert(sizeof...(Ts) <= 6);
    static_assert(!(std::is_same_v<Ts, engine::Component> || ...), "fetch concrete component types");
    auto& registry = AllInstances<T1>::list();
    WalkScope<T1*> walk(registry);
    auto& objects = registry.objects;
    const std::tuple<std::conditional_t<true, engine::ComponentIndex*, Ts>...> indexes{
        &engine::ComponentIndexOf<Ts>()...};
    // The count and the storage are read anew at each step: a nested walk can end the deferral.
    if constexpr (sizeof...(Ts) > 0) {
      if (objects.Count() >= kLargeWalk) return WalkAhead<Ts...>(objects, indexes, action);
    }
    for (int i = 0; i < objects.Count(); ++i) Visit<Ts...>(objects, i, indexes, action);
  }

  // Schedules one job per enabled T1 whose object has T2..Tn (func returns its handle) and
  // completes them all before returning. The registries of T1..Tn all defer changes meanwhile.
  // When func throws, the jobs already scheduled are completed before the exception leaves.
  template <class T1, class... Ts, class F>
  static void JobForEach(F&& func) {
    static_assert(sizeof...(Ts) <= 3);
    WalkScopes<T1, Ts...> walk;
    auto& objects = AllInstances<T1>::list().objects;
    std::vector<engine::JobHandle> handles(static_cast<std::size_t>(objects.Count()));
    try {
      for (int i = 0; i < objects.Count() && i < static_cast<int>(handles.size()); ++i) {
        T1* t1 = objects[i];
        std::tuple<Ts*...> rest;
        if (!FetchRest(*t1, rest, std::index_sequence_for<Ts...>{})) continue;
        handles[i] = std::apply([&](Ts*... ts) { return func(*t1, *ts...); }, rest);
      }
    } catch (...) {
      UpdateSystemJobs::CompleteQuietly(handles);
      throw;
    }
    engine::JobHandle::CompleteAll(handles);
  }

 private:
  // Finds T2..Tn on an object through their lookup indexes, in order, stopping at the first
  // that is missing.
  template <class Indexes, class Tuple, std::size_t... I>
  static bool Lookup([[maybe_unused]] std::uint32_t object, [[maybe_unused]] const Indexes& indexes,
                     Tuple& rest, std::index_sequence<I...>) {
    return ((std::get<I>(rest) =
                 static_cast<std::tuple_element_t<I, Tuple>>(std::get<I>(indexes)->Get(object))) &&
            ...);
  }

  // The step of a walk at member i.
  template <class... Ts, class T1, class Indexes, class F>
  [[gnu::always_inline]] static void Visit(FastList<T1*>& objects, int i, const Indexes& indexes, F& action) {
    T1* t1 = objects.begin()[i];
    std::tuple<Ts*...> rest;
    if (!Lookup(t1->objectIndex(), indexes, rest, std::index_sequence_for<Ts...>{})) return;
    std::apply([&](Ts*... ts) { action(*t1, *ts...); }, rest);
  }

  // The same steps as the plain loop, in runs of kScatterRun, each run asking ahead or not.
  template <class... Ts, class T1, class Indexes, class F>
  static void WalkAhead(FastList<T1*>& objects, const Indexes& indexes, F& action) {
    std::uint32_t runStart = 0;  // the object index of the last run's first member
    for (int run = 0; run < objects.Count(); run += kScatterRun) {
      if (Scattered(objects, run, runStart)) {
        for (int i = run; i < run + kScatterRun && i < objects.Count(); ++i) {
          Prefetch<Ts...>(objects, i, indexes);
          Visit<Ts...>(objects, i, indexes, action);
        }
      } else {
        for (int i = run; i < run + kScatterRun && i < objects.Count(); ++i)
          Visit<Ts...>(objects, i, indexes, action);
      }
    }
  }

  // Asking ahead pays only where the walk's loads land at random in more memory than the
  // caches hold; elsewhere its instructions double the cost of a walk. It is decided for each
  // run of kScatterRun members of a large registry: asked ahead when the members themselves lie
  // far apart (places reused after earlier objects went) or when the run's first member's
  // object index lies far from the last run's (the fetched entries and components are then not
  // next to each other). Members in creation order and small walks take plain steps. Only
  // the members' pointers and a header the lookup reads anyway are read for it.
  static constexpr int kScatterRun = 32;
  static constexpr int kLargeWalk = 16384;
  template <class T1>
  [[gnu::always_inline]] static bool Scattered(const FastList<T1*>& objects, int i, std::uint32_t& runStart) {
    const int count = objects.Count();
    if (count < kLargeWalk || i + kScatterRun >= count) return false;
    const T1* const* members = objects.begin();
    // Addresses compared as numbers: the members are separate objects.
    const std::int64_t placesApart = static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(members[i + kScatterRun]) -
                                                               reinterpret_cast<std::uintptr_t>(members[i]));
    const std::uint32_t first = members[i]->objectIndex();
    const std::int64_t indexesApart = std::int64_t{first} - std::int64_t{runStart};
    runStart = first;
    constexpr std::int64_t kNear = 4 * kScatterRun;
    return placesApart < -kNear * 64 || placesApart > kNear * 64 ||
           (i > 0 && (indexesApart < 0 || indexesApart > kNear));
  }

  // Members far enough ahead that their loads arrive in time when they land at random in
  // memory: the header of the member kHeaderAhead places on, the index entries of the one
  // kEntryAhead places on (its header asked for earlier), the components of the one
  // kComponentAhead places on (its entries asked for earlier). Only hints: nothing is changed.
  // Every step is inlined always: the compiler takes a function that does nothing but
  // prefetch for one without effects and drops the calls to it, hints and all.
  static constexpr int kHeaderAhead = 64;
  static constexpr int kEntryAhead = 40;
  static constexpr int kComponentAhead = 20;
  template <class... Ts, class T1, class Indexes>
  [[gnu::always_inline]] static void Prefetch(const FastList<T1*>& objects, int i, const Indexes& indexes) {
    const int count = objects.Count();
    const T1* const* members = objects.begin();
    if (i + kHeaderAhead < count)  // the header's last bytes hold the object index
      __builtin_prefetch(
          reinterpret_cast<const char*>(static_cast<const engine::Component*>(members[i + kHeaderAhead])) +
          sizeof(engine::Component) - 1);
    if (i + kEntryAhead < count)
      PrefetchEntries(indexes, members[i + kEntryAhead]->objectIndex(), std::index_sequence_for<Ts...>{});
    if (i + kComponentAhead < count)
      PrefetchComponents<Ts...>(indexes, members[i + kComponentAhead]->objectIndex(),
                                std::index_sequence_for<Ts...>{});
  }
  template <class Indexes, std::size_t... I>
  [[gnu::always_inline]] static void PrefetchEntries(const Indexes& indexes, std::uint32_t object,
                                                     std::index_sequence<I...>) {
    (std::get<I>(indexes)->PrefetchEntry(object), ...);
  }
  template <class... Ts, class Indexes, std::size_t... I>
  [[gnu::always_inline]] static void PrefetchComponents(const Indexes& indexes, std::uint32_t object,
                                                        std::index_sequence<I...>) {
    (std::get<I>(indexes)->PrefetchComponent(object, sizeof(Ts) - 1), ...);
  }

  // Fetches T2..Tn in order and stops at the first that is missing.
  template <class T1, class Tuple, std::size_t... I>
  static bool FetchRest(const T1& t1, Tuple& rest, std::index_sequence<I...>) {
    return ((std::get<I>(rest) =
                 t1.template GetComponent<std::remove_pointer_t<std::tuple_element_t<I, Tuple>>>()) &&
            ...);
  }

  // Defers the registries of all given types and ends the deferral in the same order.
  template <class... Us>
  struct WalkScopes {
    WalkScopes() { (AllInstances<Us>::list().PrepareDo(), ...); }
    ~WalkScopes() { (AllInstances<Us>::list().FinishDo(), ...); }
  };
};

// One per-instance operation over every enabled T.
template <class T>
class SimpleSystem : public UpdateSystem {
 public:
  void OnUpdate() override {
    auto& registry = AllInstances<T>::list();
    WalkScope<T*> walk(registry);
    for (int i = 0; i < registry.objects.Count(); ++i) OnUpdateInstance(*registry.objects[i]);
  }
  virtual void OnUpdateInstance(T& instance) = 0;
};

// Schedules one job per enabled T and completes them before returning. The registry is not
// deferred: OnUpdateInstance only schedules and must not enable or disable a T.
template <class T>
class JobUpdateSystemBase : public UpdateSystem {
 public:
  void OnUpdate() override {
    auto& objects = AllInstances<T>::list().objects;
    std::vector<engine::JobHandle> handles(static_cast<std::size_t>(objects.Count()));
    try {
      for (std::size_t i = 0; i < handles.size(); ++i)
        handles[i] = OnUpdateInstance(*objects[static_cast<int>(i)]);
    } catch (...) {
      UpdateSystemJobs::CompleteQuietly(handles);
      throw;
    }
    engine::JobHandle::CompleteAll(handles);
  }
  virtual engine::JobHandle OnUpdateInstance(T& instance) = 0;
};

}  // namespace kestrune
