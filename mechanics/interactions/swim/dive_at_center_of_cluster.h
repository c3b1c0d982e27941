#pragma once

#include <vector>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"

namespace kestrune {

class ClusterMember;

// Beside a ClusterCollection of swimmers: a crowd spread wider than the dive radius pushes its
// inner members under, the nearest to the centre first.
class DiveAtCenterOfCluster : public AutoSystemData<DiveAtCenterOfCluster> {
  KESTRUNE_COMPONENT(DiveAtCenterOfCluster, AutoSystemData<DiveAtCenterOfCluster>)

 public:
  static void DescribeFields(engine::FieldSet<DiveAtCenterOfCluster>&) {}
};

class CenterOfClusterDiveSettings : public AutoSystemData<CenterOfClusterDiveSettings> {
  KESTRUNE_COMPONENT(CenterOfClusterDiveSettings, AutoSystemData<CenterOfClusterDiveSettings>)

 public:
  static void DescribeFields(engine::FieldSet<CenterOfClusterDiveSettings>& f);
  float diveRadius = 10;             // world units around the centre that stay up
  float pressureIncreaseSpeed = 10;  // pressure a second at distance 1 from the centre
};

// UpdateSystems 207, right after the clusters are built. Members within R = (the farthest
// member's distance - diveRadius) of a cluster's centre gain pressure speed / max(r, 1e-5) a
// second, the result clamped to the simulation's bound; at pressure 1 a member prepares to dive
// and leaves for its parent's parent. Every other member's crowd share is taken back out. The
// crowd keeps its share of `pressure` apart, so the down force's share adds to it.
class DiveAtCenterOfClusterSystem_Update : public UpdateSystem {
 public:
  void OnUpdate() override;
  static constexpr float kMinDistance = 1e-5f;

 private:
  struct Ranked {
    float distance;
    ClusterMember* member;
  };
  std::vector<Ranked> ranked_;  // kept for reuse
};

}  // namespace kestrune
