#pragma once

#include <glm/vec3.hpp>

#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"

namespace kestrune {

// Consumers that hand a float to another subsystem. An undefined value (and, where the value is
// not clamped to a range, an infinite one) is refused with an error naming the node, and the
// target keeps what it had.

// Own Position2D (when present, as x and y) or else the transform position := the point between
// targetPosition1 and targetPosition2 at the FloatValue of floatValueObject, clamped to 0..1.
class FloatValueLerpPosition : public AutoSystemData<FloatValueLerpPosition> {
  KESTRUNE_COMPONENT(FloatValueLerpPosition, AutoSystemData<FloatValueLerpPosition>)

 public:
  static void DescribeFields(engine::FieldSet<FloatValueLerpPosition>& f);
  engine::Handle<engine::GameObject> floatValueObject;
  glm::vec3 targetPosition1{0, 0, 0}, targetPosition2{0, 0, 0};

  struct Sys : SimpleSystem<FloatValueLerpPosition> {
    void OnUpdateInstance(FloatValueLerpPosition& consumer) override;
  };
};

// The FloatValue of floatValueObject becomes the saved angle (degrees) of the game scene named by
// the own GameSceneReference.
class FloatValueToSceneAngle : public AutoSystemData<FloatValueToSceneAngle> {
  KESTRUNE_COMPONENT(FloatValueToSceneAngle, AutoSystemData<FloatValueToSceneAngle>)

 public:
  static void DescribeFields(engine::FieldSet<FloatValueToSceneAngle>& f);
  engine::Handle<engine::GameObject> floatValueObject;

  struct Sys : SimpleSystem<FloatValueToSceneAngle> {
    void OnUpdateInstance(FloatValueToSceneAngle& consumer) override;
  };
};

// Every character of the group gets the own FloatValue as its physics radius.
class FloatValueToGroupCharacterRadius : public AutoSystemData<FloatValueToGroupCharacterRadius> {
  KESTRUNE_COMPONENT(FloatValueToGroupCharacterRadius, AutoSystemData<FloatValueToGroupCharacterRadius>)

 public:
  static void DescribeFields(engine::FieldSet<FloatValueToGroupCharacterRadius>& f);
  engine::Handle<engine::GameObject> groupObject;  // carries a CharacterGroup

  struct Sys : SimpleSystem<FloatValueToGroupCharacterRadius> {
    void OnUpdateInstance(FloatValueToGroupCharacterRadius& consumer) override;
  };
};

// The own TimeCounter's tickInterval := the FloatValue of sourceObject (the counter raises it to
// its minimum at its next update).
class FloatValueToTimeCounterInterval : public AutoSystemData<FloatValueToTimeCounterInterval> {
  KESTRUNE_COMPONENT(FloatValueToTimeCounterInterval, AutoSystemData<FloatValueToTimeCounterInterval>)

 public:
  static void DescribeFields(engine::FieldSet<FloatValueToTimeCounterInterval>& f);
  engine::Handle<engine::GameObject> sourceObject;

  struct Sys : SimpleSystem<FloatValueToTimeCounterInterval> {
    void OnUpdateInstance(FloatValueToTimeCounterInterval& consumer) override;
  };
};

// The sibling CameraZoomSpring's targetZoom := the point of zoomRange at the value of
// floatValueObject (float or int), clamped to 0..1.
class FloatValueToZoom : public AutoSystemData<FloatValueToZoom> {
  KESTRUNE_COMPONENT(FloatValueToZoom, AutoSystemData<FloatValueToZoom>)

 public:
  static void DescribeFields(engine::FieldSet<FloatValueToZoom>& f);
  engine::Handle<engine::GameObject> floatValueObject;
  FloatRange zoomRange{1, 1};

  struct Sys : UpdateSystem {  // paired with CameraZoomSpring
    void OnUpdate() override;
  };
};

}  // namespace kestrune
