#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/math/float_range.h"

namespace kestrune {

// A straight current through the scene for the character group of its force buffer: each
// element is driven along the object's Direction2D toward the group's running speed, pulled back
// toward the axis (the line through the object's position along that direction) once it drifts
// too far sideways, and jittered sideways by smooth noise. Side distances are in units of the
// direction's length; right is the side of (direction.y, -direction.x).
class ForceBufferForce_Stream : public AutoSystemData<ForceBufferForce_Stream> {
  KESTRUNE_COMPONENT(ForceBufferForce_Stream, AutoSystemData<ForceBufferForce_Stream>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferForce_Stream>& f);
  FloatRange normalForceRange{3, 1.5};   // side distances: full pull from min, none within max
  FloatRange streamForceRange{10, 3};    // side distances: no drive at min, full drive at max
  bool forceFromRight = true;            // off: that side is driven at full strength, never pulled
  bool forceFromLeft = true;
  bool reportedFault = false;            // runtime: a bad direction has been logged

  // PhysicsSystems 51: adds one force per element, in a parallel job finished before it returns.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
    std::vector<float> randomValues;  // scratch: each group character's random value
  };
};

// What the force of one element depends on, copied from the stream for the job.
struct StreamForceInput {
  FloatRange normalForceRange;
  FloatRange streamForceRange;
  bool forceFromRight = true;
  bool forceFromLeft = true;
  glm::vec2 direction{1, 0};  // s
  glm::vec2 origin{0, 0};     // o, a point on the axis
  float targetSpeed = 0;      // v*, the speed it drives toward
};

struct StreamForceUtils {
  static StreamForceInput InputOf(const ForceBufferForce_Stream& stream, glm::vec2 direction, glm::vec2 origin,
                                  float targetSpeed);
  // The force on an element at position x with velocity v and random value r.
  static glm::vec2 Force(const StreamForceInput& in, glm::vec2 x, glm::vec2 v, float r);
};

// Couples two streams that run side by side: each physics tick the drive of both fades to
// nothing at the midline between them (streamForceRange.min := half their distance).
class SetStreamForceFadeDistFromGroupDistance : public AutoSystemData<SetStreamForceFadeDistFromGroupDistance> {
  KESTRUNE_COMPONENT(SetStreamForceFadeDistFromGroupDistance, AutoSystemData<SetStreamForceFadeDistFromGroupDistance>)

 public:
  static void DescribeFields(engine::FieldSet<SetStreamForceFadeDistFromGroupDistance>& f);
  engine::Handle<engine::GameObject> group1ForceObject;  // carry ForceBufferForce_Stream
  engine::Handle<engine::GameObject> group2ForceObject;

  // PhysicsSystems 27.
  struct Sys : SimpleSystem<SetStreamForceFadeDistFromGroupDistance> {
    void OnUpdateInstance(SetStreamForceFadeDistFromGroupDistance& coupling) override;
  };
};

}  // namespace kestrune
