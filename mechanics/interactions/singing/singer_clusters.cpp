#include "mechanics/interactions/singing/singer_clusters.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "framework/system/system_registration.h"
#include "mechanics/interactions/singing/singer.h"

namespace kestrune {

namespace {

glm::vec2 PositionOf(const ClusterMember& member) {
  const glm::vec3& p = member.transform().position();
  return {p.x, p.y};
}

// Pre-order: the object's members, then each child's subtree in order.
void CollectMembers(const engine::GameObject& object, std::vector<engine::Handle<ClusterMember>>& out) {
  if (!object.activeInHierarchy()) return;
  if (auto* member = object.GetComponent<ClusterMember>(); member && member->isActiveAndEnabled())
    out.emplace_back(member);
  for (const engine::GameObject* child : object.children()) CollectMembers(*child, out);
}

// Cell coordinates kept well inside an int, so far-off (or non-finite) positions share edge cells
// instead of overflowing.
std::int64_t CellOf(float v, float size) {
  const float c = std::floor(v / size);
  return static_cast<std::int64_t>(std::isfinite(c) ? std::clamp(c, -1e9f, 1e9f) : 1e9f);
}

std::int64_t Key(std::int64_t row, std::int64_t column) { return row * 4'000'000'001LL + column; }

}  // namespace

void ClusterSettings::DescribeFields(engine::FieldSet<ClusterSettings>& f) {
  f.Add("dist", &ClusterSettings::dist, {0, 1e4});
}

void ChildrenToClusterCollection::Sys::OnUpdate() {
  ForEach<ChildrenToClusterCollection, ClusterCollection>([](ChildrenToClusterCollection&, ClusterCollection& c) {
    c.mainCluster.members.clear();
    CollectMembers(c.gameObject(), c.mainCluster.members);
  });
}

void SingToClusterMemberEnabled::Sys::OnUpdate() {
  ForEach<SingToClusterMemberEnabled, ClusterCollection>([](SingToClusterMemberEnabled&, ClusterCollection& c) {
    for (const auto& handle : c.mainCluster.members)
      if (ClusterMember* member = handle.get()) {
        const Singer* singer = member->GetComponent<Singer>();
        member->doClustering = singer && singer->isSinging;
      }
  });
}

void GenerateClustersSystem::OnUpdateInstance(ClusterCollection& collection) {
  const auto* settings = collection.GetComponent<ClusterSettings>();
  if (!settings)
    throw std::runtime_error(fmt::format("ClusterCollection on '{}' has no ClusterSettings beside it", collection.name()));
  const float dist = settings->dist;
  const float d2 = dist * dist;
  // The live members with their positions; the clustering ones also into the sorted cells.
  members_.clear();
  positions_.clear();
  cells_.clear();
  for (const auto& handle : collection.mainCluster.members)
    if (ClusterMember* m = handle.get()) {
      const int k = static_cast<int>(members_.size());
      members_.push_back(m);
      positions_.push_back(PositionOf(*m));
      if (m->doClustering && dist > 0)
        cells_.push_back({Key(CellOf(positions_[k].y, dist), CellOf(positions_[k].x, dist)), k});
    }
  std::sort(cells_.begin(), cells_.end());
  IndexCells();
  const int n = static_cast<int>(members_.size());
  clusterOf_.assign(static_cast<std::size_t>(n), -1);
  while (pool_.size() < static_cast<std::size_t>(n)) pool_.push_back(std::make_shared<Cluster>());
  if (slotMembers_.size() < static_cast<std::size_t>(n)) slotMembers_.resize(static_cast<std::size_t>(n));
  stamp_.assign(static_cast<std::size_t>(n), 0);
  // Only the slots the last call filled hold members (merged-away ones were emptied then).
  for (int s = 0; s < usedSlots_; ++s) {
    pool_[static_cast<std::size_t>(s)]->members.clear();
    slotMembers_[static_cast<std::size_t>(s)].clear();
  }
  int nextSlot = 0;
  std::uint64_t nextStamp = 1;  // 0: the slot holds no cluster
  for (int k = 0; k < n; ++k) {
    ClusterMember* m = members_[static_cast<std::size_t>(k)];
    const glm::vec2 p = positions_[static_cast<std::size_t>(k)];
    // The clusters of the clustering members taken before m within the distance.
    attainable_.clear();
    if (m->doClustering && dist > 0) {
      const std::int64_t row = CellOf(p.y, dist), column = CellOf(p.x, dist);
      for (std::int64_t r = row - 1; r <= row + 1; ++r) {
        // The row's three cells follow one another in the sorted list: found from the first
        // that holds anyone, then read on to the last.
        const CellRange* range = nullptr;
        for (std::int64_t c = column - 1; c <= column + 1 && !range; ++c) range = FindCell(Key(r, c));
        if (!range) continue;
        const std::int64_t last = Key(r, column + 1);
        for (auto i = static_cast<std::size_t>(range->begin); i < cells_.size() && cells_[i].key <= last; ++i) {
          const int other = cells_[i].member;
          if (other >= k) continue;  // not taken yet
          const glm::vec2 d = positions_[static_cast<std::size_t>(other)] - p;
          if (!(d.x * d.x + d.y * d.y < d2)) continue;
          const int slot = clusterOf_[static_cast<std::size_t>(other)];
          if (std::find(attainable_.begin(), attainable_.end(), slot) == attainable_.end()) attainable_.push_back(slot);
        }
      }
    }
    int target;
    if (attainable_.empty()) {
      target = nextSlot++;
    } else {
      // Scanned from the list's last cluster to its first: the latest placed comes first.
      std::sort(attainable_.begin(), attainable_.end(),
                [&](int a, int b) { return stamp_[static_cast<std::size_t>(a)] > stamp_[static_cast<std::size_t>(b)]; });
      target = attainable_.front();
      auto& into = pool_[static_cast<std::size_t>(target)]->members;
      auto& intoIndices = slotMembers_[static_cast<std::size_t>(target)];
      for (std::size_t i = 1; i < attainable_.size(); ++i) {
        const auto slot = static_cast<std::size_t>(attainable_[i]);
        auto& from = pool_[slot]->members;
        into.insert(into.end(), from.begin(), from.end());
        for (const int index : slotMembers_[slot]) {
          clusterOf_[static_cast<std::size_t>(index)] = target;
          intoIndices.push_back(index);
        }
        from.clear();
        slotMembers_[slot].clear();
        stamp_[slot] = 0;
      }
    }
    pool_[static_cast<std::size_t>(target)]->members.emplace_back(m);
    slotMembers_[static_cast<std::size_t>(target)].push_back(k);
    clusterOf_[static_cast<std::size_t>(k)] = target;
    stamp_[static_cast<std::size_t>(target)] = nextStamp++;  // the cluster moves to the list's end
  }
  usedSlots_ = nextSlot;
  // The list in place order: stamps are unique and below nextStamp, so the live clusters come
  // out of a table by stamp in order (a slot's earlier stamps no longer match it).
  bySlotStamp_.assign(static_cast<std::size_t>(nextStamp), -1);
  for (int s = 0; s < nextSlot; ++s)
    if (const std::uint64_t t = stamp_[static_cast<std::size_t>(s)]; t != 0) bySlotStamp_[t] = s;
  // Each member learns its cluster, each cluster its centre: the mean of the positions gathered
  // above, summed in the members' order. The list and the members keep the shared pointers they
  // already hold, so a steady crowd touches no reference counts.
  auto& clusters = collection.clusters;
  std::size_t listed = 0;
  for (const int s : bySlotStamp_) {
    if (s < 0) continue;
    const std::shared_ptr<Cluster>& cluster = pool_[static_cast<std::size_t>(s)];
    glm::vec2 sum(0.0f);
    for (const int index : slotMembers_[static_cast<std::size_t>(s)]) {
      ClusterMember* member = members_[static_cast<std::size_t>(index)];
      if (member->cluster != cluster) member->cluster = cluster;
      sum += positions_[static_cast<std::size_t>(index)];
    }
    // Never empty: every listed cluster holds the member that made or last joined it.
    cluster->center = sum / static_cast<float>(cluster->members.size());
    if (listed < clusters.size()) {
      if (clusters[listed] != cluster) clusters[listed] = cluster;
    } else {
      clusters.push_back(cluster);
    }
    ++listed;
  }
  clusters.resize(listed);
}

// An open-addressed table of where each key starts in the sorted cells, at least twice as large
// as there are cells.
void GenerateClustersSystem::IndexCells() {
  std::size_t size = 2;
  while (size < 2 * cells_.size()) size *= 2;
  table_.assign(size, CellRange{});
  mask_ = size - 1;
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    const std::int64_t key = cells_[i].key;
    if (i > 0 && cells_[i - 1].key == key) continue;
    std::size_t at = Hash(key) & mask_;
    while (table_[at].begin >= 0) at = (at + 1) & mask_;
    table_[at] = {key, static_cast<int>(i)};
  }
}

const GenerateClustersSystem::CellRange* GenerateClustersSystem::FindCell(std::int64_t key) const {
  for (std::size_t at = Hash(key) & mask_;; at = (at + 1) & mask_) {
    const CellRange& entry = table_[at];
    if (entry.begin < 0) return nullptr;
    if (entry.key == key) return &entry;
  }
}

std::size_t GenerateClustersSystem::Hash(std::int64_t key) {
  std::uint64_t h = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ULL;
  return static_cast<std::size_t>(h ^ (h >> 31));
}

template void engine::ComponentRegistry::Register<ClusterCollection>();
template void engine::ComponentRegistry::Register<ClusterSettings>();
template void engine::ComponentRegistry::Register<ChildrenToClusterCollection>();
template void engine::ComponentRegistry::Register<SingToClusterMemberEnabled>();
template void SystemRegistry::Register<ChildrenToClusterCollection::Sys>(std::string_view);
template void SystemRegistry::Register<SingToClusterMemberEnabled::Sys>(std::string_view);
template void SystemRegistry::Register<GenerateClustersSystem>(std::string_view);

}  // namespace kestrune
