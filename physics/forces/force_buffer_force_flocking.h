#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

// Makes a buffer's elements flock: steer toward the neighbours' mean heading (alignment) and
// mean position (cohesion), and away from the ones too close (separation). n² per tick.
class ForceBufferForce_Flocking : public AutoSystemData<ForceBufferForce_Flocking> {
  KESTRUNE_COMPONENT(ForceBufferForce_Flocking, AutoSystemData<ForceBufferForce_Flocking>)

 public:
  // Neighbour distances in world units; a negative one finds no neighbour.
  struct ForceDistances {
    float cohesionDistance = 10;
    float alignmentDistance = 10;
    float separationDistance = 3;
    static void DescribeFields(engine::FieldSet<ForceDistances>& f);
  };
  struct ForceWeights {
    float alignForceMultiplier = 100;
    float cohesionForceMultiplier = 1;
    float separationForceMultiplier = 1;
    static void DescribeFields(engine::FieldSet<ForceWeights>& f);
  };

  static void DescribeFields(engine::FieldSet<ForceBufferForce_Flocking>& f);
  ForceDistances distances;
  ForceWeights forceWeights;
};

// The three neighbour passes as independent jobs, then one job that adds their weighted sum.
struct ForceBufferForce_FlockingSystem : UpdateSystem {
  void OnUpdate() override;
  // Scratch, one element per buffer element; kept so a running flock allocates nothing.
  std::vector<glm::vec2> alignment, cohesion, separation;
};

}  // namespace kestrune
