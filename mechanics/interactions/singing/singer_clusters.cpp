#include "mechanics/interactions/singing/singer_clusters.h"

#include <fmt/format.h>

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

bool Reaches(const ClusterMember& m, glm::vec2 p, const Cluster& cluster, float d2) {
  if (!m.doClustering) return false;
  for (const auto& handle : cluster.members) {
    const ClusterMember* other = handle.get();
    if (!other || !other->doClustering) continue;
    const glm::vec2 d = PositionOf(*other) - p;
    if (d.x * d.x + d.y * d.y < d2) return true;
  }
  return false;
}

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
  const float d2 = settings->dist * settings->dist;
  auto& clusters = collection.clusters;
  // Last frame's clusters are emptied and kept for reuse.
  for (auto& cluster : clusters) {
    cluster->members.clear();
    reusable_.push_back(std::move(cluster));
  }
  clusters.clear();
  for (const auto& handle : collection.mainCluster.members) {
    ClusterMember* m = handle.get();
    if (!m) continue;
    const glm::vec2 p = PositionOf(*m);
    attainable_.clear();
    for (std::size_t j = clusters.size(); j-- > 0;)
      if (Reaches(*m, p, *clusters[j], d2)) {
        attainable_.push_back(std::move(clusters[j]));
        clusters.erase(clusters.begin() + static_cast<std::ptrdiff_t>(j));
      }
    std::shared_ptr<Cluster> target;
    if (attainable_.empty()) {
      if (reusable_.empty()) {
        target = std::make_shared<Cluster>();
      } else {
        target = std::move(reusable_.back());
        reusable_.pop_back();
      }
    } else {
      target = attainable_.front();
      for (std::size_t k = 1; k < attainable_.size(); ++k) {
        auto& other = attainable_[k]->members;
        target->members.insert(target->members.end(), other.begin(), other.end());
        other.clear();
        reusable_.push_back(std::move(attainable_[k]));
      }
    }
    target->members.emplace_back(m);
    clusters.push_back(std::move(target));
  }
  attainable_.clear();
  for (const auto& cluster : clusters) {
    glm::vec2 sum(0.0f);
    for (const auto& handle : cluster->members)
      if (ClusterMember* member = handle.get()) {
        member->cluster = cluster;
        sum += PositionOf(*member);
      }
    cluster->center = cluster->members.empty() ? glm::vec2(0.0f) : sum / static_cast<float>(cluster->members.size());
  }
}

template void engine::ComponentRegistry::Register<ClusterCollection>();
template void engine::ComponentRegistry::Register<ClusterSettings>();
template void engine::ComponentRegistry::Register<ChildrenToClusterCollection>();
template void engine::ComponentRegistry::Register<SingToClusterMemberEnabled>();
template void SystemRegistry::Register<ChildrenToClusterCollection::Sys>(std::string_view);
template void SystemRegistry::Register<SingToClusterMemberEnabled::Sys>(std::string_view);
template void SystemRegistry::Register<GenerateClustersSystem>(std::string_view);

}  // namespace kestrune
