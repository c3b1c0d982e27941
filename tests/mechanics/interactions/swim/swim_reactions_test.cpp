#include "mechanics/interactions/swim/swim_reactions.h"

#include <gtest/gtest.h>

#include "characters/entity/character_representation.h"
#include "characters/spawning/spawn_components.h"
#include "engine/platform/log.h"
#include "framework/instantiation/instantiator_component.h"
#include "framework/instantiation/instantiator_utils.h"
#include "mechanics/interactions/swim/swim_character.h"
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
