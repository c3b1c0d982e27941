#include "mechanics/interactions/singing/singer_clusters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "mechanics/interactions/singing/singer.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

// A collection over a row of members with singers below it.
class SingerClustersTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject& root = Make("Choir");
    collection = &root.AddComponent<ClusterCollection>();
    root.AddComponent<ClusterSettings>().dist = 1;
    root.AddComponent<ChildrenToClusterCollection>();
    root.AddComponent<SingToClusterMemberEnabled>();
  }
  Singer& Member(float x, bool sings) {
    engine::GameObject& kid = engine::GameObject::Create("Kid" + std::to_string(members.size()), collection->gameObject());
    kid.transform().SetPosition({x, 0, 0});
    members.push_back(&kid.AddComponent<ClusterMember>());
    Singer& singer = kid.AddComponent<Singer>();
    singer.isSinging = sings;
    return singer;
  }
  void Rebuild() {
    children.OnUpdate();
    sing.OnUpdate();
    generate.OnUpdate();
  }
  // The clusters as member indices, e.g. "012" or "0|1|2".
  std::string Shape() const {
    std::string out;
    for (const auto& cluster : collection->clusters) {
      if (!out.empty()) out += '|';
      for (const auto& m : cluster->members)
        for (std::size_t i = 0; i < members.size(); ++i)
          if (members[i] == m.get()) out += std::to_string(i);
    }
    return out;
  }

  ClusterCollection* collection = nullptr;
  std::vector<ClusterMember*> members;
  ChildrenToClusterCollection::Sys children;
  SingToClusterMemberEnabled::Sys sing;
  GenerateClustersSystem generate;
};

// Single link: a chain of singers 0.9 apart is one cluster; a silent link splits it, and a
// member that stops singing is alone from the next rebuild on.
TEST_F(SingerClustersTest, SingersCloserThanTheDistanceLinkIntoOneCluster) {
  Member(0, true);
  Singer& middle = Member(0.9f, true);
  Member(1.8f, true);
  Member(5, true);
  Rebuild();
  EXPECT_EQ(Shape(), "012|3");
  EXPECT_EQ(members[0]->cluster, members[2]->cluster);
  EXPECT_FLOAT_EQ(members[0]->cluster->center.x, 0.9f);
  middle.isSinging = false;
  Rebuild();
  EXPECT_EQ(Shape(), "0|1|2|3");
  EXPECT_NE(members[0]->cluster, members[2]->cluster);
  // A later member that reaches two clusters merges them (the last reached takes the rest), and
  // a cluster that grows moves to the end of the list.
  Member(0.9f, true);
  Rebuild();
  EXPECT_EQ(Shape(), "1|3|204");
  EXPECT_EQ(members[0]->cluster, members[2]->cluster);
}

TEST_F(SingerClustersTest, RebuildingReusesItsClusters) {
  for (int i = 0; i < 6; ++i) Member(2.0f * static_cast<float>(i), i % 2 == 0);
  Rebuild();
  std::vector<const Cluster*> first;
  for (const auto& c : collection->clusters) first.push_back(c.get());
  Rebuild();
  ASSERT_EQ(collection->clusters.size(), first.size());
  for (const auto& c : collection->clusters)
    EXPECT_NE(std::find(first.begin(), first.end(), c.get()), first.end());
}

// The clustering by its rules, member after member over a plain list of clusters: the clusters
// m reaches are taken from the list's end to its start, the first taken gets the others' members
// and m, and goes to the end of the list. As indices, in the Shape() spelling.
std::string ReferenceShape(const std::vector<glm::vec2>& at, const std::vector<bool>& sings, float dist) {
  std::vector<std::vector<int>> list;
  for (int m = 0; m < static_cast<int>(at.size()); ++m) {
    std::vector<std::vector<int>> reached;
    for (int c = static_cast<int>(list.size()) - 1; c >= 0; --c) {
      bool reaches = false;
      for (int o : list[static_cast<std::size_t>(c)]) {
        const glm::vec2 d = at[static_cast<std::size_t>(o)] - at[static_cast<std::size_t>(m)];
        reaches = reaches || (sings[static_cast<std::size_t>(m)] && sings[static_cast<std::size_t>(o)] &&
                              d.x * d.x + d.y * d.y < dist * dist);
      }
      if (!reaches) continue;
      reached.push_back(list[static_cast<std::size_t>(c)]);
      list.erase(list.begin() + c);
    }
    std::vector<int> into = reached.empty() ? std::vector<int>{} : reached.front();
    for (std::size_t i = 1; i < reached.size(); ++i) into.insert(into.end(), reached[i].begin(), reached[i].end());
    into.push_back(m);
    list.push_back(into);
  }
  std::string out;
  for (const auto& cluster : list) {
    if (!out.empty()) out += '|';
    for (int i : cluster) out += std::to_string(i) + ",";
  }
  return out;
}

// A scattered crowd, some singing, moved and re-sung between rebuilds: the clusters, their
// order, their centres and every member's cluster are those of the rules.
TEST_F(SingerClustersTest, AScatteredCrowdClustersByTheRules) {
  collection->GetComponent<ClusterSettings>()->dist = 1.3f;
  std::minstd_rand random(20261220);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto next = [&] { return unit(random); };
  for (int i = 0; i < 60; ++i) Member(0, true);
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    std::vector<glm::vec2> at;
    std::vector<bool> sings;
    for (ClusterMember* m : members) {
      at.emplace_back(8 * next() - 4, 6 * next() - 3);
      sings.push_back(next() < 0.7f);
      m->transform().SetPosition({at.back().x, at.back().y, 0});
      m->GetComponent<Singer>()->isSinging = sings.back();
    }
    Rebuild();
    std::string shape;
    for (const auto& cluster : collection->clusters) {
      if (!shape.empty()) shape += '|';
      glm::vec2 sum(0.0f);
      for (const auto& handle : cluster->members) {
        const auto index = static_cast<std::size_t>(std::find(members.begin(), members.end(), handle.get()) - members.begin());
        shape += std::to_string(index) + ",";
        sum += at[index];
        EXPECT_EQ(handle->cluster, cluster) << "member " << index;
      }
      EXPECT_NEAR(cluster->center.x, sum.x / static_cast<float>(cluster->members.size()), 1e-5f);
      EXPECT_NEAR(cluster->center.y, sum.y / static_cast<float>(cluster->members.size()), 1e-5f);
    }
    EXPECT_EQ(shape, ReferenceShape(at, sings, 1.3f));
  }
}

}  // namespace
}  // namespace kestrune
