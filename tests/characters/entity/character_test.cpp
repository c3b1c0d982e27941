/*
 * Checks what a character gains and loses as it passes through its pool, and how materials,
 * representations and groups treat it. Spawning through the fixture sets defaults, lends a body
 * and joins the parent's group, and destroying undoes this and leaves the object readable in the
 * pool. Two tests place the template directly with the engine instead, which skips that setup and
 * shows what enabling alone does. Group tests check both sides of each link, because a group lists
 * its members and a member knows its group.
 */
#include <gtest/gtest.h>

#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_player.h"
#include "animation_sound/animation/sprite_animation_rendering.h"
#include "characters/entity/character_material.h"
#include "characters/entity/character_representation.h"
#include "characters/groups/group_item.h"
#include "characters/movement/character_movement_settings_manager.h"
#include "characters/movement/move_actions.h"
#include "engine/platform/log.h"
#include "framework/instantiation/destroy_state.h"
#include "engine/render/sprite_renderer.h"
#include "framework/instantiation/destroy_state.h"
#include "geometry/components/shapes/radius.h"
#include "input/intents/intent_receiver.h"
#include "mechanics/character_parts/talking_object.h"
#include "tests/characters/character_fixture.h"
#include "tests/support/refusals.h"

namespace kestrune {
namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class CharacterEntity : public testing::CharacterFixture {};

TEST_F(CharacterEntity, PoolInitialisationSetsDefaultsAndJoinsTheParentsGroup) {
  engine::GameObject& groupObject = Make("Group");
  auto& group = groupObject.AddComponent<CharacterGroup>();
  Character& member = Spawn({1, 1}, &groupObject);
  EXPECT_EQ(member.radiusComponent->value, 0.8f);
  EXPECT_EQ(member.settingsManager().currentMovementSettings.get(), settings);
  EXPECT_EQ(member.group(), &group);
  ASSERT_EQ(group.groupObjects.size(), 1u);
  EXPECT_EQ(group.groupObjects[0].get(), &member);

  // A parent without a group component is allowed: the character hangs below it but belongs to no
  // group, and its group item holds no object.
  engine::GameObject& plain = Make("Plain");
  Character& loner = Spawn({0, 0}, &plain);
  EXPECT_EQ(loner.group(), nullptr);
  EXPECT_EQ(loner.groupItem->groupObject.get(), nullptr);
}

// Fields are first set to values other than their defaults, so each check after the return proves
// a real reset. Anything left over would show up in the next character taken from the pool.
TEST_F(CharacterEntity, PoolReturnLeavesTheGroupAndClearsWhatMustNotSurvive) {
  engine::GameObject& groupObject = Make("Group");
  auto& group = groupObject.AddComponent<CharacterGroup>();
  Character& c = Spawn({0, 0}, &groupObject);
  c.animationPlayerDirection()->lookDirectionAngle = 135;
  c.animationPlayerRendering->preferMirrored = true;
  c.animationPlayerRendering->isRenderingEnabled = false;
  c.talkingObject->SetEnabled(true);
  c.intents().Do(std::make_shared<CharacterIntent<MoveTargetAction>>());
  c.destroyState->willBeDestroyed = true;

  // Destroy hands the character back to its pool instead of deleting it, which is why c can still
  // be read below.
  InstantiatorUtils::Destroy(c.gameObject());
  EXPECT_TRUE(group.groupObjects.empty());
  EXPECT_EQ(c.groupItem->groupObject.get(), nullptr);
  EXPECT_EQ(c.intents().currentIntent(), nullptr);
  EXPECT_EQ(c.animationPlayerDirection()->lookDirectionAngle, 0);
  EXPECT_FALSE(c.animationPlayerRendering->preferMirrored);
  EXPECT_TRUE(c.animationPlayerRendering->isRenderingEnabled);
  EXPECT_FALSE(c.talkingObject->enabled());
  EXPECT_FALSE(c.animationPlayer->currentAnim);
  EXPECT_EQ(c.settingsManager().currentMovementSettings.get(), nullptr);
  EXPECT_FALSE(c.destroyState->willBeDestroyed);
}

TEST_F(CharacterEntity, ACharacterPlacedWithoutAnInstantiatorKeepsItsStoredBody) {
  auto character = engine::Resources::Load<engine::Template>("templates/character.json");
  // The engine call bypasses the game's instantiator, so no pool setup runs and no body is lent.
  engine::GameObject& placed = engine::Instantiate(*character);
  Character& c = *placed.GetComponent<Character>();
  c.bodyState().currentPosition = {4, 4};
  c.bodyState().currentVelocity = {1, 0};
  // Toggling the object runs its disable and enable steps. Neither may borrow a body or overwrite
  // the stored position and velocity, and the pool must stay empty with no children.
  placed.SetActive(false);
  placed.SetActive(true);
  EXPECT_FALSE(c.HasBody());
  EXPECT_EQ(bodyPool->Count(), 0);
  EXPECT_EQ(bodyPool->gameObject().childCount(), 0);
  EXPECT_EQ(c.physicsPosition(), glm::vec2(4, 4));
  EXPECT_EQ(c.physicsVelocity(), glm::vec2(1, 0));
  placed.transform().SetPosition({1, 2, 3});
  // Writing back the same 2D position still changes the transform: the depth of 3 becomes 0.
  c.SetVisiblePosition(c.visiblePosition());
  EXPECT_EQ(placed.transform().position(), glm::vec3(1, 2, 0));
}

// Only the first renderer's order depends on the mode: -1 when masked and 1 when normal. The
// second takes on the same material but keeps its own order, which the marker value 7 makes
// visible.
TEST_F(CharacterEntity, BelowHoleMaterialPutsTheFirstRendererBelowOrAbove) {
  Character& c = Spawn({0, 0});
  auto& material = c.material.ref();
  auto& rendering = c.animationPlayerRendering.ref();
  engine::SpriteRenderer& first = rendering.renderers[0].ref();
  engine::SpriteRenderer& second = rendering.renderers[1].ref();
  second.sortingOrder = 7;
  CharacterMaterialUtils::SetBelowHoleMaterial(material, rendering, CharacterHoleLayerMode::Masked);
  EXPECT_EQ(first.sortingOrder, -1);
  EXPECT_EQ(second.material, first.material);
  EXPECT_EQ(second.sortingOrder, 7);
  CharacterMaterialUtils::SetBelowHoleMaterial(material, rendering, CharacterHoleLayerMode::Normal);
  EXPECT_EQ(first.sortingOrder, 1);
  // With one renderer removed, even normal mode throws out_of_range, so the list cannot be
  // shortened without adapting this call.
  rendering.renderers.pop_back();
  EXPECT_THROW(CharacterMaterialUtils::SetBelowHoleMaterial(material, rendering, CharacterHoleLayerMode::Normal),
               std::out_of_range);
}

TEST_F(CharacterEntity, InstantiatorsByRepresentationAndTheErrorForOthers) {
  EXPECT_EQ(&CharacterManagerUtils::GetInstantiator(*manager, CharacterRepresentationType::WalkRun),
            &instantiator->gameObject());
  // Each row gives a refused value, the parameter name and the value's text expected in the error.
  // The 42 matches no named type, so the message has to show the bare number.
  const testing::Refusal<CharacterRepresentationType> others[] = {
      {CharacterRepresentationType::None, "'type'", "None"},
      {static_cast<CharacterRepresentationType>(42), "'type'", "42"},
  };
  testing::ExpectRefusals<std::out_of_range>(
      others, [&](CharacterRepresentationType type) { CharacterManagerUtils::GetInstantiator(*manager, type); });
}

// A manager whose resources lack the animations the states play says so once, naming the lists.
TEST_F(CharacterEntity, EmptyResourcesAreOneWarningNamingTheLists) {
  engine::LogCapture log;
  engine::GameObject& other = Make("Empty");
  other.AddComponent<CharacterManager>();
  RunFrames(1);
  ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CharacterManager on 'Empty': resources without standAnims, "));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "fallingFallPassiveAnims"));
  // Switching the manager off and on again must not repeat the warning, so the count over the
  // whole capture stays at one.
  other.SetActive(false);
  RunFrames(1);
  other.SetActive(true);
  RunFrames(1);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(CharacterEntity, SetRepresentationReplacesEvenTheSameTypeAtTheOldPose) {
  CharacterWrapper& wrapper = CharacterWrapperUtils::CreateWrapper(CharacterRepresentationType::WalkRun, nullptr, {1, 1, 0});
  EXPECT_EQ(wrapper.gameObject().name(), "character wrapper");
  CharacterRepresentation* first = wrapper.representation.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->type, CharacterRepresentationType::WalkRun);
  EXPECT_EQ(first->wrapper.get(), &wrapper);
  EXPECT_EQ(first->gameObject().parent(), &wrapper.gameObject());
  // Moves the representation away from the wrapper's starting point (1, 1), so the check below can
  // tell the old representation's pose from the wrapper's.
  first->transform().SetPosition({3, 2, 0});

  // The old one goes back to its pool first, so the pool hands the same object out again.
  CharacterRepresentationUtils::SetRepresentation(wrapper, CharacterRepresentationType::WalkRun);
  CharacterRepresentation* second = wrapper.representation.get();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->transform().position(), glm::vec3(3, 2, 0));

  // Destroying the wrapper also retires its representation, which stays readable but inactive.
  CharacterWrapperUtils::DestroyWrapper(wrapper);
  EXPECT_FALSE(second->gameObject().activeSelf());
  EXPECT_THROW(CharacterRepresentationUtils::SetRepresentation(wrapper, CharacterRepresentationType::Dive),
               std::exception);
}

TEST_F(CharacterEntity, GroupMembershipKeepsOrderAndRefusesDoubleMembership) {
  engine::GameObject& outer = Make("Outer");
  engine::GameObject& aObject = engine::GameObject::Create("A", outer);
  engine::GameObject& bObject = Make("B");
  auto& a = aObject.AddComponent<CharacterGroup>();
  auto& b = bObject.AddComponent<CharacterGroup>();
  Character& x = Spawn({0, 0}, &aObject);
  Character& y = Spawn({0, 0}, &aObject);
  Character& z = Spawn({0, 0}, &aObject);
  // An empty group has no member to take a radius from and answers 1.0, while a group with members
  // answers their 0.8.
  EXPECT_EQ(CharacterGroupUtils::GetCharacterRadius(b), 1.0f);
  EXPECT_EQ(CharacterGroupUtils::GetCharacterRadius(a), 0.8f);

  // Adding a character that already belongs to another group throws before either side changes.
  // Moving between groups goes through ChangeGroup or ChangeGroupObject.
  EXPECT_THROW(CharacterGroupUtils::Add(b, x), std::runtime_error);
  EXPECT_TRUE(b.groupObjects.empty());
  EXPECT_EQ(x.group(), &a);

  CharacterGroupUtils::ChangeGroup(y, &a);  // its own group: keeps its place
  EXPECT_EQ(a.groupObjects[1].get(), &y);
  // The result tells whether the character was a member, so the second call returns false without
  // an error. The remaining members close up in order, leaving y and then z.
  EXPECT_TRUE(CharacterGroupUtils::Remove(a, x));
  EXPECT_FALSE(CharacterGroupUtils::Remove(a, x));
  EXPECT_EQ(x.gameObject().parent(), &outer);  // the group's parent, not the root
  ASSERT_EQ(a.groupObjects.size(), 2u);
  EXPECT_EQ(a.groupObjects[0].get(), &y);
  EXPECT_EQ(a.groupObjects[1].get(), &z);

  // Takes the group's object rather than the group component. Coming back counts as a new
  // membership, so the order turns from y, z into z, y.
  CharacterGroupUtils::ChangeGroupObject(y, &bObject);
  CharacterGroupUtils::ChangeGroupObject(y, &aObject);
  EXPECT_EQ(a.groupObjects.back().get(), &y);  // away and back: last
  // A null group means leaving without joining another; the character moves up to the old group's
  // parent, just as with Remove.
  CharacterGroupUtils::ChangeGroup(z, nullptr);
  EXPECT_EQ(z.gameObject().parent(), &outer);
  EXPECT_EQ(z.group(), nullptr);
}

// The group is inactive while the character is placed below it, so membership can only come from
// the moment the group is enabled.
TEST_F(CharacterEntity, EnablingAGroupAdoptsTheCharactersBelowIt) {
  engine::GameObject& groupObject = Make("Group");
  groupObject.SetActive(false);
  auto& group = groupObject.AddComponent<CharacterGroup>();
  auto character = engine::Resources::Load<engine::Template>("templates/character.json");
  engine::GameObject& placed = engine::Instantiate(*character, &groupObject);
  // The character itself is inactive too, so the search made on enabling has to include inactive
  // children.
  placed.SetActive(false);
  RunFrames(1);
  groupObject.SetActive(true);
  ASSERT_EQ(group.groupObjects.size(), 1u);
  EXPECT_EQ(group.groupObjects[0].get(), placed.GetComponent<Character>());
  // Enabling a second time finds the same character again and must not list it twice.
  groupObject.SetActive(false);
  groupObject.SetActive(true);
  EXPECT_EQ(group.groupObjects.size(), 1u);
}

}  // namespace
}  // namespace kestrune
