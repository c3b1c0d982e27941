#pragma once

#include <glm/vec2.hpp>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Per-frame acceleration of an object moved without a rigid body; the late integrator clears
// it after each use, so pushers add to it every frame.
class Acceleration2D : public AutoSystemData<Acceleration2D> {
  KESTRUNE_COMPONENT(Acceleration2D, AutoSystemData<Acceleration2D>)

 public:
  static void DescribeFields(engine::FieldSet<Acceleration2D>& f);
  glm::vec2 acceleration{0.0f};
};

class Damping : public AutoSystemData<Damping> {
  KESTRUNE_COMPONENT(Damping, AutoSystemData<Damping>)

 public:
  static void DescribeFields(engine::FieldSet<Damping>& f);
  float damping = 1;  // exponential decay rate of Velocity2D, per second
};

// Marker: the object is integrated once per frame by IntergrateInLateUpdate::Sys from its
// Velocity2D and Acceleration2D, then damped by its Damping.
class IntergrateInLateUpdate : public AutoSystemData<IntergrateInLateUpdate> {
  KESTRUNE_COMPONENT(IntergrateInLateUpdate, AutoSystemData<IntergrateInLateUpdate>)

 public:
  // Every object takes its step before any is damped, so damping acts on this frame's velocity.
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
