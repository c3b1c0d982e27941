#pragma once

#include "framework/system/system_group.h"

namespace kestrune {

// The three groups that run the physics step. Each opens only in its physics mode: the fixed
// ones in FixedUpdate mode, the frame-tick one in FrameTick mode on tick frames. Without a
// PhysicsManager none opens and no physics step runs.
class FixedUpdateSystems : public UpdateSystemGroup {
 public:
  using UpdateSystemGroup::UpdateSystemGroup;
  void OnUpdate() override;
};

class LateFixedUpdateSystems : public UpdateSystemGroup {
 public:
  using UpdateSystemGroup::UpdateSystemGroup;
  void OnUpdate() override;
};

class FrameTickPhysicsSystems : public UpdateSystemGroup {
 public:
  using UpdateSystemGroup::UpdateSystemGroup;
  void OnUpdate() override;
};

}  // namespace kestrune
