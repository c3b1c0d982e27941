#pragma once

#include <tuple>
#include <vector>

#include "engine/core/component_index.h"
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
    for (int i = 0; i < objects.Count(); ++i) {
      if constexpr (sizeof...(Ts) > 0) Prefetch<Ts...>(objects, i, indexes);
      T1* t1 = objects.begin()[i];
      std::tuple<Ts*...> rest;
      if (!Lookup(t1->objectIndex(), indexes, rest, std::index_sequence_for<Ts...>{})) continue;
      std::apply([&](Ts*... ts) { action(*t1, *ts...); }, rest);
    }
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

  // Members far enough ahead that their fetches arrive in time when they land at random in
  // memory: the index entries of the member kEntryAhead places on, the components of the one
  // kComponentAhead places on (its entries asked for earlier). Only hints: nothing is changed.
  static constexpr int kEntryAhead = 16;
  static constexpr int kComponentAhead = 8;
  template <class... Ts, class T1, class Indexes>
  [[gnu::always_inline]] static void Prefetch(const FastList<T1*>& objects, int i, const Indexes& indexes) {
    const int count = objects.Count();
    if (i + kEntryAhead < count) {
      const std::uint32_t ahead = objects.begin()[i + kEntryAhead]->objectIndex();
      std::apply([&](const auto*... index) { (index->PrefetchEntry(ahead), ...); }, indexes);
    }
    if (i + kComponentAhead < count) {
      const std::uint32_t ahead = objects.begin()[i + kComponentAhead]->objectIndex();
      [&]<std::size_t... I>(std::index_sequence<I...>) {
        (std::get<I>(indexes)->PrefetchComponent(ahead, sizeof(Ts) - 1), ...);
      }(std::index_sequence_for<Ts...>{});
    }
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
