#include "mechanics/interactions/singing/singer_clusters.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kestrune
