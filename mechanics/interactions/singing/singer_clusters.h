#pragma once

#include <cstdint>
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
// cluster ends alone. Members are taken in order: each joins (and merges) the clusters it
// reaches, the last of them in list order taking the others, and that cluster moves to the end
// of the list. The reach is looked up in a grid of cells as wide as the linking distance, so a
// crowd costs about its size, not its square (the cells' ranges in the sorted list are found
// through a hash table). Clusters and scratch are kept for reuse, so a running scene allocates
// none.
class GenerateClustersSystem : public SimpleSystem<ClusterCollection> {
 public:
  void OnUpdateInstance(ClusterCollection& collection) override;

 private:
  struct Cell {
    std::int64_t key;  // row, then column: the three cells of a row are neighbours in the order
    int member;
    bool operator<(const Cell& o) const { return key != o.key ? key < o.key : member < o.member; }
  };
  struct CellRange {
    std::int64_t key = 0;
    int begin = -1;  // the key's first entry in cells_; -1: an empty entry
  };
  void IndexCells();
  const CellRange* FindCell(std::int64_t key) const;
  static std::size_t Hash(std::int64_t key);

  std::vector<CellRange> table_;  // open addressing over the cells' keys
  std::size_t mask_ = 0;
  std::vector<glm::vec2> positions_;
  std::vector<ClusterMember*> members_;
  std::vector<int> clusterOf_;             // by member: its cluster's slot in pool_
  std::vector<std::uint64_t> stamp_;       // by slot: the cluster's place in the list (larger: later)
  std::vector<Cell> cells_;                // the clustering members, sorted
  std::vector<int> attainable_;            // slots
  std::vector<std::vector<int>> slotMembers_;  // by slot: its members' indices, to relabel on a merge
  std::vector<int> bySlotStamp_;               // by stamp: the slot that holds it last, else -1
  int usedSlots_ = 0;                          // slots the last call filled
  std::vector<std::shared_ptr<Cluster>> pool_;
};

}  // namespace kestrune
