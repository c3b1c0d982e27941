#pragma once

#include <glm/vec2.hpp>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Keeps the members of the CharacterGroup on this object in a circle around the object, sized
// by the circle-packing table for the member count; the object's Radius holds the size.
// Members beyond the radius are pulled toward the centre, rising to full strength across the
// fade band. With a DebugOutput on the object each pull is drawn as a blue arrow (x 0.1).
class CircleGroupShape : public AutoSystemData<CircleGroupShape> {
  KESTRUNE_COMPONENT(CircleGroupShape, AutoSystemData<CircleGroupShape>)

 public:
  static void DescribeFields(engine::FieldSet<CircleGroupShape>& f);
  float forceFadeDistance = 0.1f;  // world units beyond the radius until full force
  float minRadius = 0;
  float additionalRadius = -0.1f;
  float forceToTargetCenterMultiplier = 800;  // acceleration at full force
  bool warnedZeroMemberRadius = false;  // the packing lookup is skipped for such a group; said once

  void OnEnable() override;
};

// Keeps the members in a square about the object, turned by rotation degrees beyond the object's
// own rotation (scale 1), sized by the square-packing table; an optional free ring in the
// centre takes up member places. The object's Radius becomes half the last square's diagonal.
// With a DebugOutput on the object each push is drawn as a blue arrow (x 0.1).
class RectGroupShape : public AutoSystemData<RectGroupShape> {
  KESTRUNE_COMPONENT(RectGroupShape, AutoSystemData<RectGroupShape>)

 public:
  static void DescribeFields(engine::FieldSet<RectGroupShape>& f);
  float rotation = 0;           // degrees
  glm::vec2 size{1, 1};         // result of the last tick
  float ringCenterRadius = 0;   // world units kept free in the centre
  float forceFadeDistance = 0.1f;
  float minSideLength = 3;
  float additionalRadius = -0.1f;
  float forceToTargetCenterMultiplier = 800;
  bool warnedZeroMemberRadius = false;
};

struct CircleGroupShapeUtils {
  // Radius.value from the member count and the first member's radius; needs the Radius and the
  // CharacterGroup on the shape's object.
  static void UpdateRadius(CircleGroupShape& shape);
};

struct CircleGroupShapeSystem_EarlyPhysicsUpdate : SimpleSystem<CircleGroupShape> {
  void OnUpdateInstance(CircleGroupShape& shape) override;
};
struct CircleGroupShapeSystem_PhysicsUpdate : SimpleSystem<CircleGroupShape> {
  void OnUpdateInstance(CircleGroupShape& shape) override;
};
struct RectGroupShapeSystem_PhysicsUpdate : SimpleSystem<RectGroupShape> {
  void OnUpdateInstance(RectGroupShape& shape) override;
};

}  // namespace kestrune
