/*
 * Puts characters into the jump state of their animation state machine when their body touches a
 * hole or lies inside a run trigger. Both paths resolve a physics collider back to its character
 * and end in RequestFall, which ignores characters that are already falling. The remaining systems
 * set who may fall, and feed IntValue counters from a hole's lists of started and finished falls.
 * Those lists are shared state: whatever counts them has to run before HoleSystem_LateUpdateReset
 * empties them.
 */
#include "mechanics/interactions/holes/hole.h"

#include <fmt/format.h>

#include <array>
#include <glm/geometric.hpp>
#include <stdexcept>

#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "characters/entity/character.h"
#include "characters/entity/character_physics_object.h"
#include "characters/groups/character_group.h"
#include "characters/movement/character_movement_settings.h"
#include "characters/movement/character_movement_settings_manager.h"
#include "characters/movement/step_sequence_collection.h"
#include "characters/states/character_state_manager.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/platform/layer_manager.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "mechanics/interactions/holes/character_state_jump_into_hole.h"
#include "scenes/values/int_value.h"

namespace kestrune {

namespace {
// Scratch memory for the physics queries, reused so that no step allocates. Only the first n
// entries of the latest query are meaningful, the pointers are not owned, and nothing guards
// against two updates using a buffer at once. The array size also caps how many colliders one
// query can report.
std::array<engine::Collider2D*, Hole::kMaxContacts> contactBuffer{};
std::array<engine::Collider2D*, HoleRunTrigger::kMaxColliders> triggerBuffer{};

// The character whose borrowed body the collider is part of, or null.
Character* CharacterOf(const engine::Collider2D& collider) {
  // Each link of the chain collider, body, CharacterPhysicsObject, owner, Character may be absent,
  // so a collider without a body simply gives null and the callers skip it.
  const engine::Rigidbody2D* body = collider.attachedRigidbody();
  const auto* physics = body ? body->GetComponent<CharacterPhysicsObject>() : nullptr;
  const engine::GameObject* owner = physics ? physics->owner.get() : nullptr;
  return owner ? owner->GetComponent<Character>() : nullptr;
}

CharacterStateJumpIntoHole* JumpState(Character& c) {
  ComponentFSM* fsm = c.animationFsm.get();
  return fsm ? fsm->GetState<CharacterStateJumpIntoHole>() : nullptr;
}

bool IsFalling(const Character& c) {
  const ComponentFSM* fsm = c.animationFsm.get();
  // Without a state machine or a current state the answer is false; RequestFall then still stops
  // at its own null check if there is no jump state to enter.
  return fsm && fsm->currentStateComponent() && fsm->currentStateComponent()->IsA(engine::typeIdOf<CharacterStateJumpIntoHole>());
}

// Starts the fall unless the character is already falling. The state is entered at once, in
// the physics step: a request left for the state machine's frame pass could be overwritten by
// the frame systems that run before it (a walk's next step).
void RequestFall(Character& c, engine::GameObject& hole, JumpMode mode) {
  // A character usually stays in contact for several steps, and one with several colliders can
  // appear twice in one query. Without this test each hit would enter the state again and restart
  // the fall.
  if (IsFalling(c)) return;
  CharacterStateJumpIntoHole* state = JumpState(c);
  if (!state) return;
  // Mode and target are written before the change below, because the state is entered during that
  // call and would otherwise start with the values of an earlier fall.
  state->jumpMode = mode;
  state->targetHoleObject = &hole;
  c.animationFsm->SetNextState(state);
  ComponentFSM::ChangeStateNow(c.animationFsm.ref());
}

// The name passed in goes into the error text, so the exception tells which system needed the
// LayerManager.
const LayerManager& Layers(const char* who) {
  const LayerManager* layers = FirstInstance<LayerManager>::Object();
  if (!layers) throw std::runtime_error(fmt::format("{}: the scene has no LayerManager", who));
  return *layers;
}
}  // namespace

void Hole::DescribeFields(engine::FieldSet<Hole>& f) {
  // animationPlayer and the two fall lists are left out because they are runtime state: OnEnable
  // finds the player, and the lists last one frame.
  f.Add("physicsCollider", &Hole::physicsCollider)
      .Add("idleAnimation", &Hole::idleAnimation)
      .Add("distanceMultiplier", &Hole::distanceMultiplier, {0, 1e3})
      .Add("fallHoleSound", &Hole::fallHoleSound);
}

void Hole::OnEnable() {
  AutoSystemData::OnEnable();
  // A player that is already set is kept; the search among the children runs only while the handle
  // is empty.
  if (!animationPlayer) animationPlayer = gameObject().GetComponentInChildren<SpriteAnimationPlayer>(true);
  if (SpriteAnimationPlayer* player = animationPlayer.get())
    if (idleAnimation) SpriteAnimationPlayerUtils::ClearAndPlay(*player, idleAnimation);
}

void HoleSystem_PhysicsUpdate::OnUpdate() {
  // Leaving before Layers() is called means that a scene without holes needs no LayerManager.
  if (AllInstances<Hole>::list().objects.Count() == 0) return;
  engine::ContactFilter2D filter;
  filter.layerMask = static_cast<std::uint32_t>(LayerManagerUtils::GetAllCharacterLayersMask(Layers("HoleSystem_PhysicsUpdate")));
  filter.useTriggers = false;
  ForEach<Hole>([&](Hole& hole) {
    const engine::Collider2D* collider = hole.physicsCollider.get();
    if (!collider) return;
    const int n = engine::Physics2D::GetContacts(*collider, contactBuffer, filter);
    for (int i = 0; i < n; ++i) {
      Character* c = CharacterOf(*contactBuffer[static_cast<std::size_t>(i)]);
      const CharacterStateManager* manager = c ? c->stateManager.get() : nullptr;
      // Permission is read afresh on each step, so a character standing on the hole starts to fall
      // on the first step after fallInHoleEnabled becomes true. One without a state manager never
      // falls this way.
      if (!manager || !manager->fallInHoleEnabled) continue;
      // A walker falls in only once its picture has caught up with its body.
      const float step = StepSequenceCollectionUtils::GetMinMoveDist(*c->settingsManager().settings().steps);
      // The limit is strict. With a smallest step of 0.4 and a multiplier of 1, a gap of 0.3
      // passes, while 0.4 waits for a later step. A multiplier of 0 blocks every passive fall, as
      // no distance is below 0. The negated form also rejects a NaN distance.
      if (!(glm::distance(c->visiblePosition(), c->physicsPosition()) < step * hole.distanceMultiplier)) continue;
      // RequestFall tests this too, but the test is needed before the move below, which would
      // otherwise pull a falling character back to its body on every step.
      if (IsFalling(*c)) continue;
      // The fall starts from the body's position. The z is carried over from the transform because
      // the physics position has only x and y.
      c->transform().SetPosition(glm::vec3(c->physicsPosition(), c->transform().position().z));
      RequestFall(*c, hole.gameObject(), JumpMode::FallPassive);
    }
  });
}

void HoleSystem_LateUpdateReset::OnUpdateInstance(Hole& hole) {
  hole.startFallCharacters.clear();
  hole.endFallCharacters.clear();
}

void HoleRunTrigger::DescribeFields(engine::FieldSet<HoleRunTrigger>& f) {
  f.Add("hole", &HoleRunTrigger::hole)
      .Add("groupFilter", &HoleRunTrigger::groupFilter)
      .Add("layer", &HoleRunTrigger::layer, {0, 2})
      .Add("useGroupFilter", &HoleRunTrigger::useGroupFilter);
}

void HoleRunTrigger_System::OnUpdateInstance(HoleRunTrigger& trigger) {
  const engine::Collider2D* own = trigger.GetComponent<engine::Collider2D>();
  Hole* hole = trigger.hole.get();
  if (!own || !hole) return;
  // The stored number is a CharacterPhysicsLayer, which the LayerManager translates into an engine
  // layer index. A negative index ends the update, since it could not be used as a shift count
  // below.
  const int layer = LayerManagerUtils::GetLayerIndex(Layers("HoleRunTrigger_System"),
                                                     static_cast<CharacterPhysicsLayer>(trigger.layer));
  if (layer < 0) return;
  engine::ContactFilter2D filter;
  // The mask has a single bit: layer index 5 gives 32, so only colliders on that layer are
  // reported.
  filter.layerMask = 1u << layer;
  filter.useTriggers = false;
  const int n = engine::Physics2D::OverlapCollider(*own, triggerBuffer, filter);
  for (int i = 0; i < n; ++i) {
    Character* c = CharacterOf(*triggerBuffer[static_cast<std::size_t>(i)]);
    // The filter compares group pointers. With useGroupFilter set and groupFilter empty, only
    // characters that belong to no group get through.
    if (!c || (trigger.useGroupFilter && c->group() != trigger.groupFilter.get())) continue;
    // This path looks neither at fallInHoleEnabled nor at the gap between picture and body; those
    // conditions belong to the passive fall alone.
    RequestFall(*c, hole->gameObject(), JumpMode::Run);
  }
}

void FallInHoleEnabled::DescribeFields(engine::FieldSet<FallInHoleEnabled>& f) {
  f.Add("targetGroupObject", &FallInHoleEnabled::targetGroupObject).Add("fallEnabled", &FallInHoleEnabled::fallEnabled);
}

void FallInHoleEnabled::Sys::OnUpdateInstance(FallInHoleEnabled& flag) {
  const auto& group = RequireComponent<CharacterGroup>(RequireObject(flag.targetGroupObject, flag.gameObject(), "targetGroupObject"),
                                                       "FallInHoleEnabled");
  // The flag is written on every run, true as well as false, so a value set elsewhere lasts only
  // until the next run. If two of these components name the same group, the one updated last wins.
  for (const auto& member : group.groupObjects)
    if (Character* c = member.get())
      if (CharacterStateManager* manager = c->stateManager.get()) manager->fallInHoleEnabled = flag.fallEnabled;
}

void HoleFallCountToIntValue::DescribeFields(engine::FieldSet<HoleFallCountToIntValue>& f) {
  f.Add("holeObject", &HoleFallCountToIntValue::holeObject).Add("mode", &HoleFallCountToIntValue::mode);
}

void HoleFallCountToIntValue::Sys::OnUpdateInstance(HoleFallCountToIntValue& counter) {
  const Hole* hole = counter.holeObject ? counter.holeObject->GetComponent<Hole>() : nullptr;
  if (!hole) return;
  const auto& list = counter.mode == Mode::StartFall ? hole->startFallCharacters : hole->endFallCharacters;
  // The list size is added to the value, not assigned: a value of 5 with three starts in the list
  // becomes 8. The system must therefore run once per filling of the lists, or the same falls are
  // counted again.
  RequireComponent<IntValue>(counter.gameObject(), "HoleFallCountToIntValue").value += static_cast<int>(list.size());
}

void ResetCountIfFallingInHole::DescribeFields(engine::FieldSet<ResetCountIfFallingInHole>& f) {
  f.Add("holeObject", &ResetCountIfFallingInHole::holeObject);
}

void ResetCountIfFallingInHole::Sys::OnUpdateInstance(ResetCountIfFallingInHole& reset) {
  const Hole* hole = reset.holeObject ? reset.holeObject->GetComponent<Hole>() : nullptr;
  // If a HoleFallCountToIntValue feeds the same IntValue, the order of the two systems matters:
  // resetting last leaves 0, resetting first leaves this frame's starts. The IntValue is looked up
  // only when a fall has started.
  if (hole && !hole->startFallCharacters.empty())
    RequireComponent<IntValue>(reset.gameObject(), "ResetCountIfFallingInHole").value = 0;
}

// These explicit instantiations make the compiler emit the registration code for the listed
// components and systems in this translation unit.
template void engine::ComponentRegistry::Register<Hole>();
template void engine::ComponentRegistry::Register<HoleRunTrigger>();
template void engine::ComponentRegistry::Register<FallInHoleEnabled>();
template void engine::ComponentRegistry::Register<HoleFallCountToIntValue>();
template void engine::ComponentRegistry::Register<ResetCountIfFallingInHole>();
template void SystemRegistry::Register<HoleSystem_PhysicsUpdate>(std::string_view);
template void SystemRegistry::Register<HoleSystem_LateUpdateReset>(std::string_view);
template void SystemRegistry::Register<HoleRunTrigger_System>(std::string_view);
template void SystemRegistry::Register<FallInHoleEnabled::Sys>(std::string_view);
template void SystemRegistry::Register<HoleFallCountToIntValue::Sys>(std::string_view);
template void SystemRegistry::Register<ResetCountIfFallingInHole::Sys>(std::string_view);

}  // namespace kestrune
