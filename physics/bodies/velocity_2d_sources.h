#pragma once

#include <glm/vec2.hpp>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "geometry/components/motion/velocity_2d.h"

namespace kestrune {

// Last system of the physics tick: the Velocity2D of an object with a rigid body takes the
// body's velocity of the step just simulated.
struct Velocity2DFromPhysicsSystem : SimpleSystem<Velocity2D> {
  void OnUpdateInstance(Velocity2D& velocity) override;
};

// Fills the object's Velocity2D from how far its Position2D (else its world x, y) moved since
// the last frame, times multiplier. lastFramePos is taken on enable, so the first frame measures
// no jump from the origin; a frame of zero or negative length keeps the old velocity.
class Velocity2DFromMovementSinceLastFrame : public AutoSystemData<Velocity2DFromMovementSinceLastFrame> {
  KESTRUNE_COMPONENT(Velocity2DFromMovementSinceLastFrame, AutoSystemData<Velocity2DFromMovementSinceLastFrame>)

 public:
  static void DescribeFields(engine::FieldSet<Velocity2DFromMovementSinceLastFrame>& f);
  glm::vec2 lastFramePos{0.0f};
  float multiplier = 1;

  void OnEnable() override;
  // The Position2D's position when the object has one, else its world x, y.
  glm::vec2 CurrentPosition() const;

  struct Sys : SimpleSystem<Velocity2DFromMovementSinceLastFrame> {
    void OnUpdateInstance(Velocity2DFromMovementSinceLastFrame& c) override;
  };
};

}  // namespace kestrune
