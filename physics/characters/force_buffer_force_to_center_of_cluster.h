#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

struct ToCenterOfClusterSettings {
  float forcePerDistance = 10;  // pull toward the centre per unit of distance
  float maxForce = 100;
  float torquePerDistance = 1;  // counter-clockwise swirl about the centre per unit of distance
  float maxTorque = 100;
  static void DescribeFields(engine::FieldSet<ToCenterOfClusterSettings>& f);
};

// Pulls every element toward the centre of its own singers' cluster and swirls it about it.
// Element i belongs to member i of the target's CharacterGroup when it has one (the buffer is
// read per member, bodiless ones included), else to body i of its Rigidbody2DGroup.
class ForceBufferForce_ToCenterOfCluster : public AutoSystemData<ForceBufferForce_ToCenterOfCluster> {
  KESTRUNE_COMPONENT(ForceBufferForce_ToCenterOfCluster, AutoSystemData<ForceBufferForce_ToCenterOfCluster>)

 public:
  static void DescribeFields(engine::FieldSet<ForceBufferForce_ToCenterOfCluster>& f);
  ToCenterOfClusterSettings settings;
};

// Throws, naming the buffer and the element, when an element has no member, the member no
// ClusterMember or the ClusterMember no cluster.
struct ForceBufferForce_ToCenterOfClusterSystem : UpdateSystem {
  void OnUpdate() override;
  std::vector<glm::vec2> centers;  // scratch: each element's cluster centre
};

}  // namespace kestrune
