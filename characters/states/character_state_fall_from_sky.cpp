/*
 * Shows a character's arrival from the sky through a separate falling sub-object while the
 * character's own animation is cleared. Entering the state creates the sub-object and picks the
 * fall variant nearest to the look angle; UpdateHandOver then waits for it to finish, copies the
 * variant's angle back and moves on to Lie. When something needed for the fall is missing,
 * LieDownInstead logs the reason and requests Lie. The handle to the sub-object is the shared
 * state: whoever destroys the sub-object also clears the handle.
 */
#include "characters/states/character_state_fall_from_sky.h"

#include <cmath>
#include <fmt/format.h>

#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "animation_sound/animation/sprite_animation_rendering.h"
#include "characters/entity/character.h"
#include "characters/entity/character_manager.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/falling/falling_animations.h"
#include "characters/falling/falling_character.h"
#include "characters/states/character_state_lie.h"
#include "characters/states/character_state_resources.h"
#include "characters/states/character_state_utils.h"
#include "engine/core/objects/component_registration.h"
#include "engine/platform/log.h"
#include "framework/instantiation/instantiator_utils.h"

namespace kestrune {

void CharacterStateFallFromSky::Awake() { Owner(); }

Character& CharacterStateFallFromSky::Owner() {
  if (!character) character = &CharacterStateResources::RequireCharacter(gameObject(), kTypeName);
  return character.ref();
}

void CharacterStateFallFromSky::OnEnterState() {
  Character& c = Owner();
  CharacterStateUtils::ResetForStateChange(c);
  CharacterPhysicsRigidbodyStateUtils::SetIsStateKinematic(c.bodyState(), true);
  CharacterStateUtils::MovePhysicsObjectToAnimObject(c);
  SpriteAnimationPlayerUtils::Clear(c.animationPlayer.ref());
  CharacterManager* manager = FirstInstance<CharacterManager>::Object();
  InstantiatorComponent* instantiator = manager ? manager->fallingInstantiator.get() : nullptr;
  if (!instantiator) return LieDownInstead("the scene has no CharacterManager with a fallingInstantiator");
  const glm::vec2 p = c.visiblePosition();
  engine::GameObject& sub = InstantiatorUtils::Create(*instantiator, &gameObject(), {p.x, p.y, 0.0f});
  // Stored before the component check below, so that LieDownInstead can find and destroy a
  // sub-object that turns out to be unusable.
  fallingCharacterObj = &sub;
  auto* falling = sub.GetComponent<FallingCharacter>();
  const auto* animations = sub.GetComponent<FallingAnimations>();
  if (!falling || !animations) return LieDownInstead("its falling sub-object has no FallingCharacter or FallingAnimations");
  const float look = c.animationPlayerDirectionComponent.ref().lookDirectionAngle;
  // The variant is chosen once, on entry; UpdateHandOver later reads the same id to turn the
  // character to the angle that was shown.
  falling->animationId = CharacterStateFallFromSkyUtils::FindClosestAngleId(animations->angles, look);
  if (const char* list = animations->FirstUnusableList(falling->animationId))
    LieDownInstead(fmt::format("variant {} of FallingAnimations.{} is missing", falling->animationId, list));
}

void CharacterStateFallFromSky::LieDownInstead(const std::string& why) {
  engine::Log::Error(fmt::format("{} can't fall from the sky: {}; it lies down instead", gameObject().name(), why));
  // The sub-object may not exist yet, as when the scene has no instantiator; then there is just
  // the request for Lie to make.
  if (engine::GameObject* sub = fallingCharacterObj.get()) InstantiatorUtils::Destroy(*sub);
  fallingCharacterObj = nullptr;
  if (ComponentFSM* fsm = Owner().animationFsm.get()) CharacterStateUtils::RequestState<CharacterStateLie>(*fsm);
}

void CharacterStateFallFromSky::OnExitState() {
  // Covers leaving the state in mid-fall. After a normal hand-over the handle is already empty and
  // nothing is destroyed twice.
  if (engine::GameObject* sub = fallingCharacterObj.get()) InstantiatorUtils::Destroy(*sub);
  fallingCharacterObj = nullptr;
}

int CharacterStateFallFromSkyUtils::FindClosestAngleId(const std::vector<float>& angles, float angle) {
  int best = -1;
  float bestDifference = 0;
  for (std::size_t i = 0; i < angles.size(); ++i) {
    // The shortest difference, in -180..180.
    const float difference = std::abs(std::remainder(angles[i] - angle, 360.0f));
    // The strict comparison keeps the first of equal angles. With angles 0, 90, 180, 270 and a
    // look angle of 350 the differences are 10, 100, 170 and 80, so index 0 wins although 270 is
    // the nearer plain number.
    if (best < 0 || difference < bestDifference) {
      best = static_cast<int>(i);
      bestDifference = difference;
    }
  }
  return best;
}

void CharacterStateFallFromSkyUtils::UpdateHandOver(Character& c, CharacterStateFallFromSky& state) {
  engine::GameObject* sub = state.fallingCharacterObj.get();
  const auto* falling = sub ? sub->GetComponent<FallingCharacter>() : nullptr;
  // Waits just while a falling component exists and is unfinished. Without one the code runs on,
  // so a character whose sub-object is gone still reaches Lie.
  if (falling && falling->currentState != FallingCharacter::State::Finished) return;
  if (SpriteAnimationRendering* rendering = c.animationPlayerRendering.get()) rendering->preferMirrored = false;
  const auto* animations = sub ? sub->GetComponent<FallingAnimations>() : nullptr;
  // The angle has to be read before the sub-object is destroyed below; IsUsable guards the index
  // into angles.
  if (animations && falling && animations->IsUsable(falling->animationId))
    c.animationPlayerDirectionComponent.ref().lookDirectionAngle = animations->angles[falling->animationId];
  if (sub) InstantiatorUtils::Destroy(*sub);
  state.fallingCharacterObj = nullptr;
  ComponentFSM& fsm = c.animationFsm.ref();
  CharacterStateUtils::RequestState<CharacterStateLie>(fsm);
  // Carries out the request in this same call. The character's own animation was cleared on entry,
  // and it is Lie that queues the next one.
  ComponentFSM::ChangeStateNow(fsm);
}

template void engine::ComponentRegistry::Register<CharacterStateFallFromSky>();

}  // namespace kestrune
