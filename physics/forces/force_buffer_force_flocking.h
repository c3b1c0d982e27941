#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "physics/forces/flock_neighbours.h"

namespace kestrune {

// Makes a buffer's elements flock: steer toward the neighbours' mean heading (alignment) and
// mean position (cohesion), and away from the ones too close (separation). The neighbours are
// gathered once per tick (physics/forces/flock_neighbours.h): every pair over packed arrays, or
// about n times the neighbours within reach where the radii are small against the flock.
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

// Gathers every element's neighbour sums in one pass over the pairs, then adds each element's
// weighted alignment, cohesion and separation to its force.
struct ForceBufferForce_FlockingSystem : UpdateSystem {
  void OnUpdate() override;
  // Scratch kept between ticks, so a running flock allocates nothing.
  FlockNeighbours neighbours;
  std::vector<FlockSums> sums;
};

}  // namespace kestrune
