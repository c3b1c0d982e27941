/*
 * Splices a system into one phase of a player loop taken by value, so nothing changes until the
 * caller installs the returned copy.
 */
#include "framework/system/player_loop_utils.h"

namespace kestrune {

engine::PlayerLoopSystem PlayerLoopUtils::InsertInGroup(engine::PlayerLoopSystem group,
                                                        const std::string& phase, const SystemBase& system,
                                                        IUpdatableSystem& updatable, InsertMode mode) {
  for (auto& entry : group.subSystemList) {
    if (entry.type != phase) continue;
    // The entry keeps a reference to the system, which must therefore outlive any loop that still
    // runs this entry.
    engine::PlayerLoopSystem inserted{system.name(), [&updatable] { updatable.OnUpdate(); }, {}};
    auto list = entry.subSystemList;
    if (mode == InsertMode::Beginning)
      list.insert(list.begin(), std::move(inserted));
    else if (mode == InsertMode::End)
      list.push_back(std::move(inserted));
    entry.subSystemList = std::move(list);
    return group;
  }
  return group;
}

}  // namespace kestrune
