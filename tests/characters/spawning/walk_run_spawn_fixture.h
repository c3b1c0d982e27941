/*
 * Gives the spawn settings tests a shared stage: kids placed at known points, an object to hold
 * settings, and short helpers to apply the settings and read a kid's state, look angle and intent.
 * A test adds settings first and then calls Init, which passes the kids in the order of the list.
 * The settings stay on the object, so a second Init applies them again together with newly added
 * ones.
 */
#pragma once

#include <memory>
#include <vector>

#include "animation_sound/animation/sprite_animation_direction.h"
#include "characters/movement/character_movement_settings_manager.h"
#include "characters/spawning/character_walk_run_spawn_utils.h"
#include "characters/spawning/walk_run_spawn_settings.h"
#include "engine/core/scenes/scene.h"
#include "framework/system/component_fsm.h"
#include "input/intents/intent_receiver.h"
#include "scenes/values/game_scene_reference.h"
#include "scenes/values/scene_state_angle.h"
#include "tests/characters/character_fixture.h"

namespace kestrune {

// Three fresh pooled kids and a settings object; Init runs directly, as a spawn calls it.
class WalkRunSpawnSettings : public testing::CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    UseKidAnimations();
    // Appends to the list, so a test that calls SetUp again has to clear kids first.
    for (glm::vec2 p : {glm::vec2(1, 2), glm::vec2(-3, 0.5f), glm::vec2(4, -1)}) kids.push_back(&Spawn(p));
    settingsObj = &Make("SpawnSettings");
  }

  void Init() {
    FastList<engine::GameObject*> objects(1);
    for (Character* kid : kids) objects.Add(&kid->gameObject());
    CharacterWalkRunSpawnUtils::Init(objects, *settingsObj);
  }
  template <class T>
  T& Add() {
    return settingsObj->AddComponent<T>();
  }
  void GiveSceneAngle(float angle) {
    engine::GameObject& scene = Make("Scene");
    scene.AddComponent<SceneState_Angle>().angle = angle;
    Add<GameSceneReference>().sceneObject = &scene;
  }

  // The null check keeps a machine that has no current state from matching a missing state of type
  // T.
  template <class T>
  static bool InState(const Character& kid) {
    const ComponentFSM& fsm = kid.animationFsm.ref();
    return fsm.currentState() != nullptr && fsm.currentState() == fsm.GetState<T>();
  }
  static float LookAngle(const Character& kid) { return kid.animationPlayerDirectionComponent.ref().lookDirectionAngle; }
  // Gives null when there is no current intent or its action has another type. The pointer leads
  // into the intent and lasts only as long as that.
  template <class A>
  static const A* CurrentAction(const Character& kid) {
    const auto* intent = dynamic_cast<const CharacterIntent<A>*>(kid.intents().currentIntent().get());
    return intent ? &intent->action : nullptr;
  }
  // The walk-only settings, slower than the fixture's walk and run.
  CharacterMovementSettings& WalkOnlySettings() {
    auto& walkOnly = Make("WalkOnly").AddComponent<CharacterMovementSettings>();
    walkOnly.steps = std::make_shared<StepSequenceCollection>();
    walkOnly.steps->stepSequences.push_back(engine::Resources::Load<StepSequence>("gaits/kid_walk.json").shared());
    return walkOnly;
  }

  std::vector<Character*> kids;
  engine::GameObject* settingsObj = nullptr;
};

}  // namespace kestrune
