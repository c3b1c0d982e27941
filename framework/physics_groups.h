#pragma once

#include "framework/system_group.h"

namespace kestrune {

// The three groups that run the physics step. Each opens only in its physics mode; the gates
// stay shut until the physics mode exists, so no physics step runs yet.
class FixedUpdateSystems : public UpdateSystemGroup {
 public:
  using UpdateSystemGroup::UpdateSystemGroup;
  void OnUpdate() override {}
};

class LateFixedUpdateSystems : public UpdateSystemGroup {
 public:
  using UpdateSystemGroup::UpdateSystemGroup;
  void OnUpdate() override {}
};

class FrameTickPhysicsSystems : public UpdateSystemGroup {
 public:
  using UpdateSystemGroup::UpdateSystemGroup;
  void OnUpdate() override {}
};

}  // namespace kestrune
