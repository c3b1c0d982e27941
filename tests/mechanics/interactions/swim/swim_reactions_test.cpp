#include "mechanics/interactions/swim/swim_reactions.h"

#include <gtest/gtest.h>

#include <vector>

#include "characters/entity/character_representation.h"
#include "characters/spawning/spawn_components.h"
#include "engine/platform/log.h"
#include "framework/instantiation/instantiator_component.h"
#include "framework/instantiation/instantiator_utils.h"
#include "mechanics/character_parts/cluster_member.h"
#include "mechanics/interactions/singing/singer.h"
#include "mechanics/interactions/singing/singer_clusters.h"
#include "mechanics/interactions/swim/dive_at_center_of_cluster.h"
#include "mechanics/interactions/swim/swim_character.h"
#include "mechanics/interactions/swim/water_surface_splash.h"
#include "tests/characters/character_fixture.h"

namespace kestrune {
namespace {

using State = SwimCharacterState::State;

// Swimmers from a pool of the swimmer template, spawned by a DelayedSwimSpawner that lets them
// fall in.
class SwimSpawning : public testing::CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    engine::GameObject& pool = Make("SwimmerPool");
    swimmers = &pool.AddComponent<InstantiatorComponent>();
    swimmers->template_.asset = engine::Resources::Load<engine::Template>("templates/swimmer.json");
    pool.AddComponent<PoolInstantiatorComponent>();
    manager->swimmingInstantiator = swimmers;
    pond = &Make("Pond");
    spawner = &Make("FallIn");
    spawner->transform().SetPosition({1, 2, 0});
    spawner->AddComponent<SpawnInstantiatorReference>().instantiatorObject = &pool;
    spawner->AddComponent<SpawnGroupTarget>().targetGroupObject = pond;
    spawner->AddComponent<CharacterRepresentationTypeComponent>().type = CharacterRepresentationType::Swim;
    spawner->AddComponent<SwimCharacterSpawnSettings_State>().state = State::Falling;
    count = &spawner->AddComponent<SpawnCount>();
    delayed = &spawner->AddComponent<DelayedSwimSpawner>();
    RunFrames(1);
  }
  InstantiatorComponent* swimmers = nullptr;
  engine::GameObject* pond = nullptr;
  engine::GameObject* spawner = nullptr;
  SpawnCount* count = nullptr;
  DelayedSwimSpawner* delayed = nullptr;
};

// Without a delay the whole count comes once and is spent (it used to come again every frame);
// with one, a swimmer comes every delay while the count stays.
TEST_F(SwimSpawning, WithoutADelayTheCountComesOnce) {
  count->count = 3;
  RunFrames(5);
  EXPECT_EQ(pond->childCount(), 3);
  EXPECT_EQ(count->count, 0);
  delayed->delayBetweenSpawns = 0.5f;
  count->count = 1;
  RunFrames(60);  // a second
  EXPECT_EQ(pond->childCount(), 5);
  EXPECT_EQ(count->count, 1);
}

// Three swimmers of the template fall into a crowd in a row: the crowd pushes the middle one
// under and it leaves the crowd for the lake; an outer one set singing sends sound waves over
// the water once it swims.
TEST_F(SwimSpawning, ACrowdPushesItsMiddleSwimmerUnderAndASwimmingSingerSendsSoundWaves) {
  engine::GameObject& lake = Make("Lake");
  pond->SetParent(&lake);
  pond->AddComponent<ClusterCollection>();
  pond->AddComponent<ClusterSettings>().dist = 2;
  pond->AddComponent<ChildrenToClusterCollection>();
  pond->AddComponent<DiveAtCenterOfCluster>();
  pond->AddComponent<CenterOfClusterDiveSettings>().diveRadius = 0.5f;
  std::vector<engine::GameObject*> kids;  // in the order they fell in
  for (float x : {-1.0f, 0.0f, 1.0f}) {
    spawner->transform().SetPosition({x, 0, 0});
    count->count = 1;
    RunFrames(1);
    ASSERT_GT(pond->childCount(), 0);
    kids.push_back(&pond->GetChild(pond->childCount() - 1));
  }
  for (engine::GameObject* kid : kids) ASSERT_NE(kid->GetComponent<ClusterMember>(), nullptr) << "the template's swimmer";
  auto* singer = kids[0]->GetComponent<Singer>();
  ASSERT_NE(singer, nullptr);
  singer->isSinging = true;
  RunFrames(300);
  EXPECT_EQ(kids[1]->transform().parent(), &lake.transform()) << "the middle one left the crowd";
  EXPECT_EQ(kids[0]->transform().parent(), &pond->transform());
  EXPECT_EQ(kids[2]->transform().parent(), &pond->transform());
  EXPECT_EQ(kids[0]->GetComponent<SwimCharacterState>()->currentState, State::Swimming);
  EXPECT_EQ(kids[2]->GetComponent<SwimCharacterState>()->currentState, State::Swimming);
  EXPECT_GT(kids[0]->GetComponent<SwimSplashFromSing>()->lastSplashTime, 0.0f) << "no sound wave from the singer";
  EXPECT_EQ(kids[2]->GetComponent<SwimSplashFromSing>()->lastSplashTime, 0.0f);
}

// A swimmer given back to its pool and made again starts over: no state, falling in from 30.
TEST_F(SwimSpawning, AReusedSwimmerFallsInAfresh) {
  count->count = 1;
  RunFrames(260);  // fallen in and swimming
  ASSERT_EQ(pond->childCount(), 1);
  engine::GameObject& first = **pond->children().begin();
  auto* state = first.GetComponent<SwimCharacterState>();
  auto* physics = first.GetComponent<SwimCharacterPhysics>();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->currentState, State::Swimming);
  physics->pressure = 3;
  InstantiatorUtils::Destroy(first);
  RunFrames(1);
  count->count = 1;
  RunFrames(1);
  ASSERT_EQ(pond->childCount(), 1);
  engine::GameObject& again = **pond->children().begin();
  EXPECT_EQ(&again, &first) << "taken from the pool";
  EXPECT_EQ(state->currentState, State::Falling);
  EXPECT_GT(physics->bodyState.position, 25.0f);
  EXPECT_EQ(physics->pressure, 0.0f);
}

}  // namespace
}  // namespace kestrune
