#pragma once

#include <string>

#include "engine/loop/player_loop.h"
#include "framework/system/system_base.h"

namespace kestrune {

struct PlayerLoopUtils {
  enum class InsertMode { Beginning = 0, End = 1 };

  // In a copy of a player loop, finds the first sub-entry tagged `phase` and inserts an entry
  // for the system at its beginning or end. Without such a phase the loop comes back unchanged.
  static engine::PlayerLoopSystem InsertInGroup(engine::PlayerLoopSystem group, const std::string& phase,
                                                const SystemBase& system, IUpdatableSystem& updatable,
                                                InsertMode mode);
};

}  // namespace kestrune
