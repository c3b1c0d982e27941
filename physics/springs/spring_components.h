#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "physics/springs/spring_utils.h"

namespace kestrune {

// A 1D spring stepped every physics tick; other components set springState.targetPos and read
// the state.
class Spring1DComponent : public AutoSystemData<Spring1DComponent> {
  KESTRUNE_COMPONENT(Spring1DComponent, AutoSystemData<Spring1DComponent>)

 public:
  static void DescribeFields(engine::FieldSet<Spring1DComponent>& f);
  SpringSettings springSettings{100, 0.5f};
  SpringState1D springState;

  struct PhysicsSys : SimpleSystem<Spring1DComponent> {
    void OnUpdateInstance(Spring1DComponent& c) override;
  };
};

class SpringSettingsComponent : public AutoSystemData<SpringSettingsComponent> {
  KESTRUNE_COMPONENT(SpringSettingsComponent, AutoSystemData<SpringSettingsComponent>)

 public:
  static void DescribeFields(engine::FieldSet<SpringSettingsComponent>& f);
  SpringSettings springSettings{5, 1};
};

class SpringState2DComponent : public AutoSystemData<SpringState2DComponent> {
  KESTRUNE_COMPONENT(SpringState2DComponent, AutoSystemData<SpringState2DComponent>)

 public:
  static void DescribeFields(engine::FieldSet<SpringState2DComponent>& f);
  SpringState2D springState;
};

// Sets the target of the SpringState2DComponent on the same object to targetObject's world x, y.
class Spring2DTarget : public AutoSystemData<Spring2DTarget> {
  KESTRUNE_COMPONENT(Spring2DTarget, AutoSystemData<Spring2DTarget>)

 public:
  static void DescribeFields(engine::FieldSet<Spring2DTarget>& f);
  engine::Handle<engine::GameObject> targetObject;

  struct Sys : SimpleSystem<Spring2DTarget> {
    void OnUpdateInstance(Spring2DTarget& c) override;
  };
};

// Marker: steps the object's SpringState2DComponent with its SpringSettingsComponent each tick.
class SpringStateSimulate : public AutoSystemData<SpringStateSimulate> {
  KESTRUNE_COMPONENT(SpringStateSimulate, AutoSystemData<SpringStateSimulate>)
};

struct SpringStateSimulate2DSys : SimpleSystem<SpringStateSimulate> {
  void OnUpdateInstance(SpringStateSimulate& c) override;
};

// Marker: each frame the object is placed between the last two states of its
// SpringState2DComponent, by the physics interpolation factor.
class InterpolateSpring2DPos : public AutoSystemData<InterpolateSpring2DPos> {
  KESTRUNE_COMPONENT(InterpolateSpring2DPos, AutoSystemData<InterpolateSpring2DPos>)

 public:
  struct Sys : SimpleSystem<InterpolateSpring2DPos> {
    void OnUpdateInstance(InterpolateSpring2DPos& c) override;
  };
};

// Glides the object toward targetPosition (local to the parent when isLocal, else world) on a
// spring stepped each physics tick; the object's z becomes 0.
class SpringToTargetPosition : public AutoSystemData<SpringToTargetPosition> {
  KESTRUNE_COMPONENT(SpringToTargetPosition, AutoSystemData<SpringToTargetPosition>)

 public:
  static void DescribeFields(engine::FieldSet<SpringToTargetPosition>& f);
  glm::vec2 targetPosition{0.0f};
  bool isLocal = false;
  SpringSettings springSettings{1, 2};
  SpringState2D spring;
};

struct SpringToTargetPositionSystem_LateFrameTick : SimpleSystem<SpringToTargetPosition> {
  void OnUpdateInstance(SpringToTargetPosition& c) override;
};

}  // namespace kestrune
