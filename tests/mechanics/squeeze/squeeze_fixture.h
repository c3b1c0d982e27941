/*
 * Builds the scene that the squeeze tests share: a wall object holding the hole group, a second
 * object for what leaves the wall, and instantiators that the character manager uses to make kids
 * and ragdolls. A test first lays out holes, then adds a spawner and runs frames so that kids
 * arrive. From a hole it then reaches the kid, and from the kid the physics source whose height
 * drives the squeeze. Moving that source by hand stands in for a finger's pull.
 */
#pragma once

#include <string>
#include <vector>

#include "characters/entity/character_manager.h"
#include "characters/entity/character_representation.h"
#include "characters/slots/slot.h"
#include "characters/spawning/spawn_components.h"
#include "engine/core/files/resources.h"
#include "engine/core/objects/game_object.h"
#include "engine/core/scenes/instantiate.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/instantiation/instantiator_component.h"
#include "input/grabbing/grabbable.h"
#include "logic/conditions/conditions_systems.h"
#include "mechanics/squeeze/squeeze_character.h"
#include "mechanics/squeeze/squeeze_hole.h"
#include "mechanics/squeeze/squeeze_hole_group_spawner.h"
#include "mechanics/squeeze/squeeze_hole_utils.h"
#include "mechanics/squeeze/squeeze_systems.h"
#include "presentation/effects/effects_systems.h"
#include "scenes/values/int_value.h"
#include "tests/characters/character_fixture.h"

namespace kestrune::testing {

// A running game with the characters' manager given the wall's templates (squeeze kids from a
// pool, their ragdolls made afresh) and a wall whose holes are laid out by the test.
class SqueezeFixture : public CharacterFixture {
 protected:
  void SetUp() override {
    RegisterTypesOnce({&RegisterSqueezeSystems, &RegisterSqueezeComponents});
    RegisterTypesOnce({&RegisterConditionsSystems, &RegisterConditionsComponents});
    RegisterTypesOnce({nullptr, &RegisterEffectsComponents});  // the ragdoll's shadow
    CharacterFixture::SetUp();
    manager->squeezeInstantiator = &MakeInstantiator("SqueezeKids", "templates/squeeze_kid.json", true);
    manager->squeezePuppetInstantiator = &MakeInstantiator("SqueezePuppets", "templates/squeeze_puppet.json", false);
    wall = &Make("Wall");
    pulled = &Make("Pulled");
    group = &wall->AddComponent<SqueezeHoleGroup>();
    // The same object is the spawner's target group below, so both sides agree on where kids
    // belong outside the wall.
    group->fallingGroup = pulled;
  }

  InstantiatorComponent& MakeInstantiator(const std::string& name, const std::string& path, bool pooled) {
    engine::GameObject& object = Make(name);
    if (pooled) object.AddComponent<PoolInstantiatorComponent>();
    else object.AddComponent<BasicInstantiatorComponent>();
    auto& made = object.AddComponent<InstantiatorComponent>();
    made.template_.asset = engine::Resources::Load<engine::Template>(path);
    return made;
  }

  // A hole of the wall at (x, y), with its wall body where the kid's joints hang.
  SqueezeHole& Hole(float x, float y, bool open = true) {
    // The name takes the count of holes so far, so the third is "Hole2"; a test that clears the
    // list starts again at "Hole0".
    engine::GameObject& object = engine::GameObject::Create("Hole" + std::to_string(holes.size()), *wall);
    object.transform().SetPosition({x, y, 0});
    auto& hole = object.AddComponent<SqueezeHole>();
    // The list has one entry, so 0 is the only animation id in range; a wobble at id 3 throws.
    hole.wallToFlatAnim = {engine::Resources::Load<SpriteAnimation>("animations/squeeze/hole_wobble.json")};
    object.AddComponent<Slot>().isOpen = open;
    object.AddComponent<SqueezeAnimationId>();
    object.AddComponent<SpriteAnimationPlayer>();
    object.AddComponent<IntValue>();
    engine::GameObject& body = engine::GameObject::Create("WallBody", object);
    body.transform().SetLocalPosition({0, 0.125f, 0});
    body.AddComponent<engine::Rigidbody2D>().bodyType = engine::RigidbodyType2D::Static;
    // The list keeps plain pointers in order of creation, not sibling order, and does not notice
    // when a hole is destroyed.
    holes.push_back(&hole);
    return hole;
  }

  // A count of 0 gives a spawner whose choice of hole can be tested by calling FindHole directly.
  SqueezeHoleGroupSpawner& Spawner(int count) {
    engine::GameObject& object = Make("Spawner");
    object.AddComponent<SpawnCount>().count = count;
    object.AddComponent<SpawnGroupTarget>().targetGroupObject = pulled;
    auto& spawner = object.AddComponent<SqueezeHoleGroupSpawner>();
    spawner.holeGroup = wall;
    return spawner;
  }

  static engine::GameObject* Content(const SqueezeHole& hole) { return SqueezeHoleContent(hole); }
  // Null for an empty hole, so check the result before passing it to the helpers below, which take
  // a reference.
  static SqueezeCharacter* KidIn(const SqueezeHole& hole) {
    engine::GameObject* content = Content(hole);
    return content ? squeeze::SqueezeCharacterOf(*content) : nullptr;
  }
  // Needs a kid whose SqueezeInput already has its source; neither link is checked.
  static engine::GameObject& SourceOf(const SqueezeCharacter& kid) {
    return *kid.GetComponent<SqueezeInput>()->physicsSourceObject.get();
  }
  // Holds the kid's source at a local height: kinematic, so no spring moves it.
  static void HoldAt(const SqueezeCharacter& kid, float localHeight) {
    engine::GameObject& source = SourceOf(kid);
    auto* body = source.GetComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // Clears the speed left from an earlier pull, which a kinematic body would keep moving with. A
    // test that wants a speed sets it after this call.
    body->SetVelocity(glm::vec2(0.0f));
    const glm::vec3 p = kid.transform().position();
    // Turns the local height into a world one, ignoring rotation: a kid at y 2 with scale 0.5 held
    // at -0.9 puts the source at 1.55. The body stays kinematic until the test makes it dynamic
    // again.
    body->SetPosition({p.x, p.y + localHeight * kid.transform().lossyScale().y});
  }

  engine::GameObject* wall = nullptr;
  engine::GameObject* pulled = nullptr;
  SqueezeHoleGroup* group = nullptr;
  std::vector<SqueezeHole*> holes;
};

}  // namespace kestrune::testing
