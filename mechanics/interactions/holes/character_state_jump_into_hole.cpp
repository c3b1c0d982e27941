/*
 * Plays a character's fall into a hole and then removes the character. On entry the state takes
 * the body out of physics, chooses a fall animation and look direction by jumpMode, queues the
 * animation and enters the character in the hole's list of started falls. The animation's callback
 * leads to OnFinishAnim, which adds it to the list of ended falls and marks the object for
 * destruction. targetHoleObject and jumpMode must be set before the state is entered.
 */
#include "mechanics/interactions/holes/character_state_jump_into_hole.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "animation_sound/animation/animation_math_util.h"
#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_movement.h"
#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "animation_sound/sound/sound_instance_utils.h"
#include "characters/entity/character.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/entity/character_resources.h"
#include "characters/groups/character_group.h"
#include "characters/input/character_input_object_state.h"
#include "characters/states/character_state_resources.h"
#include "characters/states/character_state_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "framework/instantiation/destroy_state.h"
#include "geometry/components/require.h"
#include "geometry/components/shapes/radius.h"
#include "geometry/math/vector_math.h"

namespace kestrune {

namespace {
using Player = SpriteAnimationPlayerUtils;

// For entry, where a fall without a hole cannot go on: an empty target and a target without a Hole
// component end in the same error. OnFinishAnim does its own lookup because there a vanished hole
// is acceptable.
Hole& HoleOf(const engine::Handle<engine::GameObject>& target, const engine::GameObject& who) {
  Hole* hole = target ? target->GetComponent<Hole>() : nullptr;
  if (!hole)
    throw std::runtime_error(
        fmt::format("CharacterStateJumpIntoHole on '{}': targetHoleObject carries no Hole", who.name()));
  return *hole;
}
}  // namespace

void CharacterStateJumpIntoHole::Awake() { Owner(); }

Character& CharacterStateJumpIntoHole::Owner() {
  // Each handle is looked up only while it is empty. Every entry point goes through here first, so
  // fsm is also filled before OnEnterState uses it.
  if (!character) character = &CharacterStateResources::RequireCharacter(gameObject(), kTypeName);
  if (!fsm) fsm = &RequireComponent<ComponentFSM>(gameObject(), kTypeName);
  return character.ref();
}

void CharacterStateJumpIntoHole::ResetForPooling() {
  // Drops the old hole so that a reused object cannot fall into it. The character and fsm handles
  // stay.
  targetHoleObject = nullptr;
  jumpMode = JumpMode::FallPassive;
}

float CharacterStateJumpIntoHole::RunLookAngle(float angleToHole, float currentLook, float r, float d) {
  if (!(d > 0)) return currentLook;  // on the hole's centre: no direction to aim
  // m is the widest angle off the centre line that still counts as aiming into the hole, in
  // degrees. The absolute value keeps the clamp's bounds in order when r is below kRunAim.
  const float m = std::fabs(std::atan((r - kRunAim) / d) * 57.29578f);
  // With r = 5 and d = 2, m is atan(1) = 45 degrees. For a hole at 90, a look of 100 is 10 off and
  // stays, while a look of 150 is 60 off and becomes 135. The sum is not wrapped to one turn.
  return angleToHole + std::clamp(mathutils::DeltaAngle(angleToHole, currentLook), -m, m);
}

void CharacterStateJumpIntoHole::OnEnterState() {
  Character& c = Owner();
  CharacterStateUtils::ResetForStateChange(c);
  CharacterPhysicsRigidbodyStateUtils::SetIsStateKinematic(c.bodyState(), true);
  // With no previous state the character only becomes kinematic: no hole is required, no animation
  // is queued and no fall is recorded.
  if (!fsm->previousState()) return;
  CharacterPhysicsRigidbodyStateUtils::SetIsPhysicsColliderEnabled(c.bodyState(), false);
  if (CharacterInputObjectState* input = c.inputObjectState.get()) input->inputColliderEnabled = false;
  if (SpriteAnimationMovement* movement = c.animationPlayerMovement.get())
    movement->movementMode = SpriteAnimationMovementMode::MoveByOffsetsWithFreeRotation;

  Hole& hole = HoleOf(targetHoleObject, gameObject());
  const glm::vec2 holeAt(targetHoleObject->transform().position());
  const glm::vec2 at = c.visiblePosition();
  const float angle = AnimationMathUtil::GetLookDirAngle(at, holeAt);
  const CharacterResources& res = CharacterStateResources::Get();
  SpriteAnimationPlayer& player = c.animationPlayer.ref();
  SpriteAnimationDirection& direction = c.animationPlayerDirectionComponent.ref();
  const SpriteAnimationRef* anim = nullptr;
  switch (jumpMode) {
    case JumpMode::JumpActive: anim = &CharacterStateResources::Random(res.fallingJumpActiveAnims); break;
    case JumpMode::GetPushed:
      anim = &CharacterStateResources::Random(res.fallingPushedAnims);  // none for an empty list
      // A pushed character gets the first entry whenever the list has one; the result of Random
      // stands only for an empty list.
      if (!res.fallingPushedAnims.empty()) anim = &res.fallingPushedAnims.front();
      break;
    case JumpMode::FallPassive: anim = &CharacterStateResources::Random(res.fallingFallPassiveAnims); break;
    case JumpMode::Run: {
      // The running animation decides which fall fits, so it has to be read while the player still
      // shows it.
      if (!player.currentAnim)
        throw std::runtime_error(fmt::format("CharacterStateJumpIntoHole on '{}': a runner shows no animation",
                                             gameObject().name()));
      const std::string& base = player.currentAnim->baseName();
      // The step the current transition ends on selects the list: one ending on the left step
      // continues with the left-step falls, and the reverse. Any other animation falls back to the
      // active jump.
      const auto& list = base == "runrightstep-to-runleftstep"   ? res.fallingFromRunLeftstepAnims
                         : base == "runleftstep-to-runrightstep" ? res.fallingFromRunRightstepAnims
                                                                 : res.fallingJumpActiveAnims;
      anim = &CharacterStateResources::Random(list);
      const Radius* radius = targetHoleObject->GetComponent<Radius>();
      if (!radius)
        throw std::runtime_error(fmt::format("CharacterStateJumpIntoHole on '{}': the hole '{}' has no Radius",
                                             gameObject().name(), targetHoleObject->name()));
      direction.lookDirectionAngle =
          RunLookAngle(angle, direction.lookDirectionAngle, radius->value, glm::distance(at, holeAt));
      break;
    }
  }
  // A runner keeps what its player already holds and the limited turn computed above. The other
  // modes drop the queue and face the hole's centre at once.
  if (jumpMode != JumpMode::Run) {
    Player::Clear(player);
    direction.lookDirectionAngle = angle;
  }
  // The callback holds a handle, not a bare this, because the component may be gone by the time
  // the animation ends; then it does nothing.
  const engine::Handle<CharacterStateJumpIntoHole> self(this);
  Player::AddToQueue(player, *anim, 0, [self] {
    if (CharacterStateJumpIntoHole* state = self.get()) state->OnFinishAnim();
  });
  // Recorded last, after the checks that can throw, so a failed entry leaves no started fall
  // without an animation to end it.
  hole.startFallCharacters.emplace_back(&c);
}

void CharacterStateJumpIntoHole::OnFinishAnim() {
  Character& c = Owner();
  // The hole may have disappeared during the animation. Its list and sound are then skipped, but
  // the character still leaves its group and is destroyed.
  if (Hole* hole = targetHoleObject ? targetHoleObject->GetComponent<Hole>() : nullptr) {
    hole->endFallCharacters.emplace_back(&c);
    if (hole->fallHoleSound)
      SoundInstanceUtils::Play(hole->fallHoleSound.shared(), &targetHoleObject.ref(),
                               glm::vec3(c.visiblePosition(), 0), 1, 1);
  }
  if (CharacterGroup* group = c.group()) CharacterGroupUtils::Remove(*group, c);
  DestroyStateUtils::MarkForDestroy(gameObject());
}

template void engine::ComponentRegistry::Register<CharacterStateJumpIntoHole>();

}  // namespace kestrune
