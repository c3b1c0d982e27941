#pragma once

#include <memory>
#include <vector>

#include "engine/core/files/field_set.h"
#include "framework/system/all_instances.h"
#include "framework/system/update_system.h"
#include "mechanics/character_parts/cluster_member.h"

namespace kestrune {

// This frame's clusters of nearby singers among the candidates of `mainCluster`.
class ClusterCollection : public AutoSystemData<ClusterCollection> {
  KESTRUNE_COMPONENT(ClusterCollection, AutoSystemData<ClusterCollection>)

 public:
  static void DescribeFields(engine::FieldSet<ClusterCollection>&) {}
  Cluster mainCluster;                             // every candidate member
  std::vector<std::shared_ptr<Cluster>> clusters;  // rebuilt every frame
};

// The linking distance of the collection beside it: members nearer than `dist` share a cluster.
class ClusterSettings : public AutoSystemData<ClusterSettings> {
  KESTRUNE_COMPONENT(ClusterSettings, AutoSystemData<ClusterSettings>)

 public:
  static void DescribeFields(engine::FieldSet<ClusterSettings>& f);
  float dist = 1;  // world units
};

// The collection's candidates are the enabled members on its object and below it.
class ChildrenToClusterCollection : public AutoSystemData<ChildrenToClusterCollection> {
  KESTRUNE_COMPONENT(ChildrenToClusterCollection, AutoSystemData<ChildrenToClusterCollection>)

 public:
  static void DescribeFields(engine::FieldSet<ChildrenToClusterCollection>&) {}
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Only singing candidates link into clusters.
class SingToClusterMemberEnabled : public AutoSystemData<SingToClusterMemberEnabled> {
  KESTRUNE_COMPONENT(SingToClusterMemberEnabled, AutoSystemData<SingToClusterMemberEnabled>)

 public:
  static void DescribeFields(engine::FieldSet<SingToClusterMemberEnabled>&) {}
  struct Sys : UpdateSystem {
    void OnUpdate() override;
  };
};

// Single-link clustering of every collection's candidates by distance; a member that does not
// cluster ends alone. Emptied clusters are kept for reuse, so a running scene allocates none.
class GenerateClustersSystem : public SimpleSystem<ClusterCollection> {
 public:
  void OnUpdateInstance(ClusterCollection& collection) override;

 private:
  std::vector<std::shared_ptr<Cluster>> attainable_;
  std::vector<std::shared_ptr<Cluster>> reusable_;
};

}  // namespace kestrune
