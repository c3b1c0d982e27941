/*
 * Checks how singing spreads inside clusters by filling a ClusterCollection by hand, running the
 * script once and reading each Singer's tone and singing flag.
 */
#include "scenes/scripts/sing_cluster_spread_script.h"

#include <gtest/gtest.h>

#include "mechanics/interactions/singing/singer.h"
#include "mechanics/interactions/singing/singer_clusters.h"
#include "tests/support/engine_fixture.h"

namespace kestrune {
namespace {

using SingClusterSpreadTest = testing::EngineFixture;

// In a cluster the first singer in list order sets the tone of every silent member; a cluster
// without a singer is left alone.
TEST_F(SingClusterSpreadTest, TheFirstSingerOfAClusterSetsTheToneOfTheOthers) {
  engine::GameObject& choir = Make("Choir");
  auto& collection = choir.AddComponent<ClusterCollection>();
  auto& script = Make("Script").AddComponent<UpdatableSceneScript_SingClusterSpread>();
  script.targetObject = &choir;
  // Each kid needs both a Singer, which holds the tone, and a ClusterMember, which is what a
  // cluster lists.
  auto singer = [&](TonePitch pitch, bool sings) -> Singer& {
    engine::GameObject& kid = engine::GameObject::Create("Kid", choir);
    Singer& s = kid.AddComponent<Singer>();
    s.tonePitch = pitch;
    s.isSinging = sings;
    kid.AddComponent<ClusterMember>();
    return s;
  };
  Singer& silent = singer(TonePitch::A1, false);
  Singer& lead = singer(TonePitch::E2, true);
  Singer& second = singer(TonePitch::G2, true);
  Singer& alone = singer(TonePitch::B1, false);
  auto huddle = std::make_shared<Cluster>(), quiet = std::make_shared<Cluster>();
  // The silent kid is listed before the lead, so the script has to look past it to find the first
  // one singing.
  for (Singer* s : {&silent, &lead, &second}) huddle->members.emplace_back(s->GetComponent<ClusterMember>());
  quiet->members.emplace_back(alone.GetComponent<ClusterMember>());
  collection.clusters = {huddle, quiet};
  script.OnUpdate();
  EXPECT_TRUE(silent.isSinging);
  EXPECT_EQ(silent.tonePitch, TonePitch::E2);
  // The second singer was already singing, so it keeps G2 and does not take over the lead's E2.
  EXPECT_EQ(second.tonePitch, TonePitch::G2);
  EXPECT_FALSE(alone.isSinging);
  // A target without a ClusterCollection is an error, not an empty choir.
  script.targetObject = &Make("Empty");
  EXPECT_THROW(script.OnUpdate(), std::runtime_error);
}

}  // namespace
}  // namespace kestrune
