#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// A force source of the ForceBuffer on its object: bodies whose angle about `center` lies within
// maxAngle of an input angle are pulled toward the centre; forceWeights keeps each body's weight
// (the sum over the input angles, 1 inside maxAngle x (1 - normalizedFadeDist), fading to 0 at
// maxAngle). Angles are degrees.
class ForceBufferForce_ToHole : public AutoSystemData<ForceBufferForce_ToHole> {
  KESTRUNE_COMPONENT(ForceBufferForce_ToHole, AutoSystemData<ForceBufferForce_ToHole>)

 public:
  static constexpr int kMaxInputAngles = 64;
  static constexpr float kMinDistance = 1e-5f;  // a body nearer the centre than this gets no pull
  static void DescribeFields(engine::FieldSet<ForceBufferForce_ToHole>& f);
  std::vector<float> inputAngles;
  float maxAngle = 45;  // half width of each sector, 0 < maxAngle <= 180
  float pushForceMultiplier = 2000;
  glm::vec2 center{0.0f};
  std::vector<float> forceWeights;  // one per body of the buffer, in its order
  float normalizedFadeDist = 0;

  // The weight of a body at angle a (degrees) for the given input angles.
  static float Weight(float a, const float* angles, int count, float maxAngle, float fullForceAngleMultiplier);

  struct Sys : UpdateSystem {
    void OnUpdate() override;

   private:
    std::vector<float> angles_;  // the job's copy of the input angles, reused
  };
};

// The input angles follow the pressed pointers: each one's world position seen from the world
// origin (the hole scenes put their hole there).
class ForceBufferForce_ToHoleInputAnglesFromMouse : public AutoSystemData<ForceBufferForce_ToHoleInputAnglesFromMouse> {
  KESTRUNE_COMPONENT(ForceBufferForce_ToHoleInputAnglesFromMouse, AutoSystemData<ForceBufferForce_ToHoleInputAnglesFromMouse>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferForce_ToHoleInputAnglesFromMouse>&) {}
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Turns input angle i by angleVelocities[i] degrees per second each physics step (not wrapped).
class ForceBufferForce_ToHoleInputVelocities : public AutoSystemData<ForceBufferForce_ToHoleInputVelocities> {
  KESTRUNE_COMPONENT(ForceBufferForce_ToHoleInputVelocities, AutoSystemData<ForceBufferForce_ToHoleInputVelocities>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferForce_ToHoleInputVelocities>& f);
  std::vector<float> angleVelocities;

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Member i of the force target's CharacterGroup may fall into a hole while weight i is above
// the threshold.
class FallInHoleEnabledFromForce : public AutoSystemData<FallInHoleEnabledFromForce> {
  KESTRUNE_COMPONENT(FallInHoleEnabledFromForce, AutoSystemData<FallInHoleEnabledFromForce>)

 public:
  static void DescribeFields(engine::FieldSet<FallInHoleEnabledFromForce>& f);
  float fallInHoleEnabledThreshold = 0.001f;

  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

}  // namespace kestrune
