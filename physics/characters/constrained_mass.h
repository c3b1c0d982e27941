#pragma once

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/reactive_system.h"
#include "framework/system/update_system.h"

namespace kestrune {

class Character;
class CircleComponent;
class WorldRectangle;

// Pushes the members of targetGroupObject's CharacterGroup back into the shape named by the
// ShapeObjectReference on this object (its WorldRectangle or CircleComponent) by a force in
// proportion to how far they are outside (a soft constraint). Members without collision are
// left alone.
class ConstrainedMassPhysics : public AutoSystemData<ConstrainedMassPhysics> {
  KESTRUNE_COMPONENT(ConstrainedMassPhysics, AutoSystemData<ConstrainedMassPhysics>)

 public:
  static void DescribeFields(engine::FieldSet<ConstrainedMassPhysics>& f);
  engine::Handle<engine::GameObject> targetGroupObject;
  float forceMultiplier = 1000;  // acceleration per world unit outside
};

// Shows the members of targetGroupObject's group only while they are inside the shape named by
// the ShapeObjectReference on this object: all of them on enable, then each frame those that
// the CharacterGroupWrap on this object wrapped; on disable every member is shown again.
class ConstrainedMassVisibility : public AutoSystemData<ConstrainedMassVisibility> {
  KESTRUNE_COMPONENT(ConstrainedMassVisibility, AutoSystemData<ConstrainedMassVisibility>)

 public:
  static void DescribeFields(engine::FieldSet<ConstrainedMassVisibility>& f);
  engine::Handle<engine::GameObject> targetGroupObject;
};

struct ConstrainedMassShapeCircleUtils {
  // Shown when strictly inside the circle.
  static void UpdateVisibility(const CircleComponent& circle, Character& character);
};
struct ConstrainedMassShapeRectUtils {
  // Shown when inside the rectangle (minimum inclusive, maximum exclusive).
  static void UpdateVisibility(const WorldRectangle& rectangle, Character& character);
};

struct ConstrainedMassShapeRectPhysicsSystem : SimpleSystem<ConstrainedMassPhysics> {
  void OnUpdateInstance(ConstrainedMassPhysics& c) override;
};
struct ConstrainedMassShapeCirclePhysicsSystem : SimpleSystem<ConstrainedMassPhysics> {
  void OnUpdateInstance(ConstrainedMassPhysics& c) override;
};

struct ConstrainedMassShapeRectVisibilityUpdateSystem : SimpleSystem<ConstrainedMassVisibility> {
  void OnUpdateInstance(ConstrainedMassVisibility& c) override;
};
struct ConstrainedMassShapeCircleVisibilityUpdateSystem : SimpleSystem<ConstrainedMassVisibility> {
  void OnUpdateInstance(ConstrainedMassVisibility& c) override;
};
struct ConstrainedMassShapeRectVisibilityReactiveSystem : ReactiveEnableSystem<ConstrainedMassVisibility> {
  void OnEnable(ConstrainedMassVisibility& c) override;
};
struct ConstrainedMassShapeCircleVisibilityReactiveSystem : ReactiveEnableSystem<ConstrainedMassVisibility> {
  void OnEnable(ConstrainedMassVisibility& c) override;
};
struct ConstrainedMassVisibilityReactiveSystem : ReactiveDisableSystem<ConstrainedMassVisibility> {
  void OnDisable(ConstrainedMassVisibility& c) override;
};

}  // namespace kestrune
