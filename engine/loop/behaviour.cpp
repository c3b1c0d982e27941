#include "engine/loop/behaviour.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/platform/log.h"

namespace kestrune::engine {

namespace {
struct Active {
  std::vector<Behaviour*> list;  // null where one left during a pass
  bool holes = false;
};
Active& Behaviours() {
  static auto& active = *new Active;
  return active;
}

template <class F>
void RunAll(F&& call, const char* hook) {
  auto& active = Behaviours();
  const std::size_t count = active.list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = active.list[i];
    if (!b) continue;
    LogOnThrow([&] { return HookContext(*b, hook); }, [&] { call(*b); });
  }
  if (active.holes) {
    std::erase(active.list, nullptr);
    active.holes = false;
  }
}
}  // namespace

void Behaviour::OnEngineEnabledChanged(bool enabled) {
  auto& active = Behaviours();
  if (enabled) {
    active.list.push_back(this);
    return;
  }
  auto it = std::find(active.list.begin(), active.list.end(), this);
  if (it != active.list.end()) {
    *it = nullptr;
    active.holes = true;
  }
}

void Behaviour::RunUpdates() {
  RunAll([](Behaviour& b) { b.Update(); }, "Update");
}

void Behaviour::RunFixedUpdates() {
  RunAll([](Behaviour& b) { b.FixedUpdate(); }, "FixedUpdate");
}

}  // namespace kestrune::engine
