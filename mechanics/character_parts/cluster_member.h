#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/all_instances.h"

namespace kestrune {

class ClusterMember;

// Singers near one another this frame. The cluster builder owns and reuses clusters; members
// share them, so a member's cluster stays valid until the member takes another one.
struct Cluster {
  std::vector<engine::Handle<ClusterMember>> members;
  glm::vec2 center{0, 0};  // mean of the members' world positions (x, y)
};

// A character's place in this frame's cluster of nearby singers; its position is its object's
// world position in 2D.
class ClusterMember : public AutoSystemData<ClusterMember> {
  KESTRUNE_COMPONENT(ClusterMember, AutoSystemData<ClusterMember>)

 public:
  static void DescribeFields(engine::FieldSet<ClusterMember>& f);
  std::shared_ptr<Cluster> cluster;  // none until the first clustering
  bool doClustering = true;
};

}  // namespace kestrune
