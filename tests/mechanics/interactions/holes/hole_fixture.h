#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "characters/groups/character_group.h"
#include "characters/movement/move_actions.h"
#include "characters/spawning/character_walk_run_spawn_utils.h"
#include "characters/spawning/walk_run_spawn_settings.h"
#include "characters/states/character_state_manager.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "geometry/components/shapes/radius.h"
#include "input/intents/intent_receiver.h"
#include "logic/conditions/condition_compare.h"
#include "logic/conditions/conditions_systems.h"
#include "mechanics/interactions/holes/character_state_jump_into_hole.h"
#include "mechanics/interactions/holes/hole.h"
#include "scenes/values/bool_value.h"
#include "scenes/values/int_value.h"
#include "tests/physics/characters/physics_characters_fixture.h"

namespace kestrune::testing {

// The falling holes scene in small: a static trigger circle at the origin carrying the Hole, a
// count of ended falls with the condition that finishes the scene, and a group of kids spawned
// the way the scene's spawner spawns them (into the idle state, whose body is dynamic: Box2D
// makes no contact between a kinematic or static body and the static hole).
class HoleFixture : public PhysicsCharactersFixture {
 protected:
  static constexpr int kGoal = 2;

  void SetUp() override {
    RegisterTypesOnce({&RegisterConditionsSystems, &RegisterConditionsComponents});
    PhysicsCharactersFixture::SetUp();
    UseKidAnimations();
    CharacterResources& r = manager->resources;
    r.fallingFallPassiveAnims = r.fallingJumpActiveAnims = {KidAnimation("fall")};
    r.fallingFromRunLeftstepAnims = {KidAnimation("runleftstep-to-fall")};
    r.fallingFromRunRightstepAnims = {KidAnimation("runrightstep-to-fall")};
    hole = &Make("Hole");
    auto& circle = hole->AddComponent<engine::CircleCollider2D>();
    circle.radius = 0.9f;
    circle.isTrigger = true;
    hole->AddComponent<Radius>().value = 1.1f;
    holeComponent = &hole->AddComponent<Hole>();
    holeComponent->physicsCollider = &circle;
    started = &Counter("Started", HoleFallCountToIntValue::Mode::StartFall);
    ended = &Counter("Ended", HoleFallCountToIntValue::Mode::EndFall);
    engine::GameObject& finish = Make("EnoughFell");
    done = &finish.AddComponent<BoolValue>();
    auto& compare = finish.AddComponent<Condition_CompareIntValue>();
    compare.value1Source = &ended->gameObject();
    compare.value2 = kGoal;
    compare.compareType = Condition_CompareIntValue::CompareType::GreaterOrEqual;
    groupObject = &Make("Kids");
    group = &groupObject->AddComponent<CharacterGroup>();
    spawnSettings = &Make("SpawnSettings");
  }
  IntValue& Counter(const char* name, HoleFallCountToIntValue::Mode mode) {
    engine::GameObject& o = Make(name);
    auto& count = o.AddComponent<HoleFallCountToIntValue>();
    count.holeObject = hole;
    count.mode = mode;
    return o.AddComponent<IntValue>();
  }
  // Kids of the group at the given places, through the walk/run spawn, at most maxSpeed fast.
  std::vector<Character*> Kids(std::initializer_list<glm::vec2> places, bool mayFall, float maxSpeed = 3) {
    auto* fall = spawnSettings->GetComponent<CharacterSpawnSetting_FallInHoleEnabled>();
    (fall ? *fall : spawnSettings->AddComponent<CharacterSpawnSetting_FallInHoleEnabled>()).fallInHoleEnabled = mayFall;
    std::vector<Character*> kids;
    FastList<engine::GameObject*> objects(1);
    for (glm::vec2 p : places) {
      Character& c = Spawn(p, groupObject, maxSpeed);  // joins the group it is spawned under
      kids.push_back(&c);
      objects.Add(&c.gameObject());
    }
    CharacterWalkRunSpawnUtils::Init(objects, *spawnSettings);
    return kids;
  }
  // Sends a kid walking at `speed` units per second toward the hole's centre.
  static void WalkToHole(Character& c, float speed) {
    auto intent = std::make_shared<CharacterIntent<MoveDirectionAction>>();
    intent->action.targetVelocity = glm::normalize(-c.physicsPosition()) * speed;
    c.intents().Do(intent);
  }
  static bool Falling(const Character& c) { return c.animationFsm->IsInState<CharacterStateJumpIntoHole>(); }
  static bool Dynamic(const Character& c) { return BodyOf(c).bodyType == engine::RigidbodyType2D::Dynamic; }

  engine::GameObject* hole = nullptr;
  Hole* holeComponent = nullptr;
  IntValue* started = nullptr;
  IntValue* ended = nullptr;
  BoolValue* done = nullptr;
  engine::GameObject* groupObject = nullptr;
  CharacterGroup* group = nullptr;
  engine::GameObject* spawnSettings = nullptr;
};

}  // namespace kestrune::testing
