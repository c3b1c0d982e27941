#pragma once

#include <glm/vec2.hpp>

#include "animation_sound/animation/sprite_animation.h"
#include "characters/entity/character.h"
#include "characters/entity/character_manager.h"
#include "characters/entity/character_physics_object.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/groups/character_group.h"
#include "characters/movement/character_movement_settings.h"
#include "characters/movement/step_sequence.h"
#include "engine/core/scenes/instantiate.h"
#include "engine/core/files/resources.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "framework/frame_tick/physics_manager.h"
#include "framework/instantiation/instantiator_utils.h"
#include "framework/platform/layer_manager.h"
#include "tests/characters/characters_test_types.h"

namespace kestrune::testing {

// A running game with what characters need: frame ticks, fixed-step physics, the layer table,
// a CharacterManager whose body pool and walk/run pool use the character templates, and
// default movement settings with the kid's walk and run.
class CharacterFixture : public GameFixture {
 protected:
  CharacterFixture() : GameFixture(CharactersTestTypes()) {}
  void SetUp() override {
    GameFixture::SetUp();
    StartGame();
    engine::GameObject& managers = Make("Managers");
    managers.AddComponent<FrameTickManager>().fps = 24;
    managers.AddComponent<PhysicsManager>().physicsUpdateUpdateFrequency = PhysicsUpdateFrequency::FixedUpdate;
    managers.AddComponent<LayerManager>();
    engine::GameObject& root = Make("Characters");
    engine::GameObject& bodies = engine::GameObject::Create("Bodies", root);
    bodyPool = &bodies.AddComponent<PhysicsRigidbodyPool>();
    bodyPool->template_.asset = engine::Resources::Load<engine::Template>("templates/character_body.json");
    engine::GameObject& movement = engine::GameObject::Create("Movement", root);
    settings = &movement.AddComponent<CharacterMovementSettings>();
    for (const char* gait : {"gaits/kid_walk.json", "gaits/kid_run.json"})
      settings->steps->stepSequences.push_back(engine::Resources::Load<StepSequence>(gait).shared());
    engine::GameObject& walkRun = engine::GameObject::Create("WalkRun", root);
    walkRun.AddComponent<PoolInstantiatorComponent>();
    instantiator = &walkRun.AddComponent<InstantiatorComponent>();
    instantiator->template_.asset = engine::Resources::Load<engine::Template>("templates/character.json");
    instantiator->objectName = "kid";
    engine::GameObject& inputs = engine::GameObject::Create("Inputs", root);
    inputPool = &inputs.AddComponent<PhysicsRigidbodyPool>();
    inputPool->template_.asset = engine::Resources::Load<engine::Template>("templates/character_input.json");
    manager = &root.AddComponent<CharacterManager>();
    manager->physicsObjectPool = bodyPool;
    manager->inputObjectPool = inputPool;
    // The default input box is read from the input pool's template when the manager is enabled.
    manager->SetEnabled(false);
    manager->SetEnabled(true);
    manager->defaultMovementSettings = settings;
    manager->walkRunInstantiator = instantiator;
    RunFrames(1);  // builds the systems and the instantiator
  }

  // A character from the walk/run pool at p, below parent (a root without one), with a speed
  // limit (nothing else gives one until character states exist).
  Character& Spawn(glm::vec2 p, engine::GameObject* parent = nullptr, float maxSpeed = 3) {
    engine::GameObject& object = InstantiatorUtils::Create(*instantiator, parent, {p.x, p.y, 0.0f});
    Character& character = *object.GetComponent<Character>();
    CharacterPhysicsRigidbodyStateUtils::SetCurrentMaxSpeed(character.bodyState(), maxSpeed);
    return character;
  }

  // The kid's animations in the manager's lists, one variant per kind.
  void UseKidAnimations() {
    CharacterResources& r = manager->resources;
    r.standAnims = {KidAnimation("stand")};
    r.standBoilAnims = {KidAnimation("stand+boil")};
    r.standKnockoverLie = {KidAnimation("knockover")};
    r.standSitdownSitAnims = {KidAnimation("stand_to_sit")};
    r.sitAnims = {KidAnimation("sit")};
    r.sitStandupStandAnims = {KidAnimation("sit_to_stand")};
    r.sitLiedownLieAnims = {KidAnimation("sit_to_lie")};
    r.lieAnims = {KidAnimation("lie")};
    r.lieSitupSitAnims = {KidAnimation("lie_to_sit")};
    r.standToHitAnims = {KidAnimation("stand_to_hit")};
    r.hitToStandAnims = {KidAnimation("hit_to_stand")};
  }
  static SpriteAnimationRef KidAnimation(const std::string& name) {
    return engine::Resources::Load<SpriteAnimation>("animations/kid/" + name + ".json");
  }

  static engine::Rigidbody2D& BodyOf(const Character& character) {
    return *character.bodyState().physicsObject->physicsRigidbody();
  }

  PhysicsRigidbodyPool* bodyPool = nullptr;
  PhysicsRigidbodyPool* inputPool = nullptr;
  CharacterMovementSettings* settings = nullptr;
  InstantiatorComponent* instantiator = nullptr;
  CharacterManager* manager = nullptr;
};

}  // namespace kestrune::testing
