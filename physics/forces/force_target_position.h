#pragma once

#include <glm/vec2.hpp>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"

namespace kestrune {

// Names the object whose position the target sources on this object pull toward or swirl around.
class ForceBufferForce_ToTarget_PositionSource : public AutoSystemData<ForceBufferForce_ToTarget_PositionSource> {
  KESTRUNE_COMPONENT(ForceBufferForce_ToTarget_PositionSource, AutoSystemData<ForceBufferForce_ToTarget_PositionSource>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferForce_ToTarget_PositionSource>& f);
  engine::Handle<engine::GameObject> sourceObject;
};

struct ForceBufferForce_ToTarget_PositionSourceUtils {
  // The position source's object (else the source's own object), through object references:
  // the centre of its WorldRectangle, else its Position2D, else x and y of its world position;
  // (0, 0) when there is none. Main thread only.
  static glm::vec2 GetTargetPosition(engine::GameObject& sourceObject);
};

}  // namespace kestrune
