#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// ANDs the BoolValues of its sources into the BoolValue of its own object. A source that is a
// group itself is computed first, whatever the registry order.
class GameplayConditionGroup : public AutoSystemData<GameplayConditionGroup> {
  KESTRUNE_COMPONENT(GameplayConditionGroup, AutoSystemData<GameplayConditionGroup>)

 public:
  static void DescribeFields(engine::FieldSet<GameplayConditionGroup>& f);
  std::vector<engine::Handle<engine::GameObject>> sources;
  bool wasRefreshed = false;  // runtime: computed in this frame's pass
  // Runtime. A group reached again while its own sources are computed (a cycle) is read with
  // lastResult, its result of the last frame, and reported once.
  bool inProgress = false;
  bool lastResult = false;
  bool cycleReported = false;
};

// Clears the BoolValue of every group object, so the first latch pass does not record the true
// that the reset left there.
class GameplayConditionGroupPreLatchSystem : public UpdateSystem {
 public:
  void OnUpdate() override;
};

// Computes every group, sources first.
class GameplayConditionGroupSystem : public UpdateSystem {
 public:
  void OnUpdate() override;

  // One group whose sources are being read: the next source and the AND so far.
  struct Frame {
    GameplayConditionGroup* group;
    std::size_t next;
    bool result;
  };

 private:
  std::vector<Frame> stack_;  // scratch of Refresh, reused from frame to frame
};

}  // namespace kestrune
