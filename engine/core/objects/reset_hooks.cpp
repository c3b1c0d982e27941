/*
 * Keeps one process-wide list of named reset functions and runs them from a sorted copy, so
 * sorting leaves the stored order alone. Adding a known name overwrites its entry in place, which
 * keeps that hook's turn among hooks of the same level.
 */
#include "engine/core/objects/reset_hooks.h"

#include <algorithm>
#include <exception>

#include "engine/platform/log.h"

namespace kestrune::engine {

namespace {
std::vector<ResetHooks::Hook>& Added() {
  static auto& hooks = *new std::vector<ResetHooks::Hook>;  // in the order added
  return hooks;
}
}  // namespace

void ResetHooks::Add(std::string name, ResetLevel level, ResetFn reset) {
  auto& hooks = Added();
  auto it = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.name == name; });
  if (it != hooks.end()) {
    it->level = level;
    it->reset = reset;
    return;
  }
  hooks.push_back({std::move(name), level, reset});
}

std::vector<ResetHooks::Hook> ResetHooks::hooks() {
  std::vector<Hook> ordered = Added();
  // Has to be stable: equal levels compare as neither before the other, and only a stable sort
  // then keeps the order added.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Hook& a, const Hook& b) { return a.level > b.level; });
  return ordered;
}

void ResetHooks::RunAll() {
  // A copy: a hook may register another (a registration function called from a reset).
  for (const Hook& hook : hooks()) {
    // A hook may be registered with a null function; it stays listed but is passed over here.
    if (!hook.reset) continue;
    try {
      hook.reset();
    } catch (const std::exception& e) {
      Log::Caught("Reset " + hook.name, e.what());
    } catch (...) {
      Log::Caught("Reset " + hook.name, "unknown error");
    }
  }
}

}  // namespace kestrune::engine
