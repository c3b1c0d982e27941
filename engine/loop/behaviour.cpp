#include "engine/loop/behaviour.h"

#include <fmt/format.h>
#include <exception>
#include <vector>

#include "engine/core/objects/component_type.h"
#include "engine/platform/log.h"

namespace kestrune::engine {

// The enabled behaviours in the order they were enabled. Each one keeps its index, so joining
// and leaving are O(1): a leaver leaves a hole, and the holes are closed, keeping the order,
// after a pass or once they are half the list.
struct ActiveBehaviours {
  std::vector<Behaviour*> list;
  std::size_t holes = 0;
  int passes = 0;  // passes running; the list keeps its positions meanwhile

  static ActiveBehaviours& Get() {
    static auto& active = *new ActiveBehaviours;
    return active;
  }

  void Join(Behaviour& b) {
    if (b.activeIndex_ >= 0) return;
    b.activeIndex_ = static_cast<int>(list.size());
    list.push_back(&b);
  }

  void Leave(Behaviour& b) {
    if (b.activeIndex_ < 0) return;
    list[static_cast<std::size_t>(b.activeIndex_)] = nullptr;
    b.activeIndex_ = -1;
    ++holes;
    if (passes == 0 && 2 * holes > list.size()) Compact();
  }

  void Compact() {
    std::size_t kept = 0;
    for (Behaviour* b : list) {
      if (!b) continue;
      b->activeIndex_ = static_cast<int>(kept);
      list[kept++] = b;
    }
    list.resize(kept);
    holes = 0;
  }

  template <class F>
  void Run(F&& call, const char* hook) {
    ++passes;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
      Behaviour* b = list[i];
      if (!b) continue;
      LogOnThrow([&] { return HookContext(*b, hook); }, [&] { call(*b); });
    }
    --passes;
    if (passes == 0 && holes > 0) Compact();
  }
};

void Behaviour::OnEngineEnabledChanged(bool enabled) {
  if (enabled)
    ActiveBehaviours::Get().Join(*this);
  else
    ActiveBehaviours::Get().Leave(*this);
}

void Behaviour::RunUpdates() {
  ActiveBehaviours::Get().Run([](Behaviour& b) { b.Update(); }, "Update");
}

void Behaviour::RunLateUpdates() {
  ActiveBehaviours::Get().Run([](Behaviour& b) { b.LateUpdate(); }, "LateUpdate");
}

void Behaviour::RunFixedUpdates() {
  ActiveBehaviours::Get().Run([](Behaviour& b) { b.FixedUpdate(); }, "FixedUpdate");
}

}  // namespace kestrune::engine
