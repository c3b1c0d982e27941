/*
 * Drives a fall from the sky as a state machine that goes from NotInitialized through Falling and
 * Touched to Finished. In each update Step looks at the physics body or the player and proposes
 * nextState, then Enter starts the animations of that state and currentState follows. The variant
 * in animationId must be chosen before the first update, since an unusable one leads straight to
 * Finished. The start values of the body are recorded once and written back when the object is
 * initialised from a pool.
 */
#include "characters/falling/falling_character.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

#include "animation_sound/animation/sprite_animation.h"
#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "characters/falling/falling_animations.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/platform/log.h"
#include "framework/system/system_registration.h"
#include "geometry/components/require.h"
#include "physics/bodies/physics_body_1d.h"

namespace kestrune {

using Player = SpriteAnimationPlayerUtils;
using State = FallingCharacter::State;

void FallingCharacter::DescribeFields(engine::FieldSet<FallingCharacter>& f) {
  f.Add("fallingObject", &FallingCharacter::fallingObject);
}

void FallingBody::DescribeFields(engine::FieldSet<FallingBody>& f) {
  f.Add("position", &FallingBody::position, {-100000, 100000}).Add("velocity", &FallingBody::velocity, {-10000, 10000});
}

void FallingCharacter::Awake() { RecordStart(); }

// Before the first use the body still holds its template's values.
void FallingCharacter::RecordStart() {
  // Only the first successful recording counts, as a later one could save a height from the middle
  // of a fall. While the object or its body is missing the flag stays false, so the next call
  // tries again.
  if (recordedStart_) return;
  if (engine::GameObject* object = fallingObject.get())
    if (const auto* body = object->GetComponent<PhysicsBody1D>()) {
      startPosition = body->position;
      startVelocity = body->velocity;
      recordedStart_ = true;
    }
}

void FallingCharacter::InitFromPoolBeforeEnable() {
  // This must come before the body is written below. If nothing was recorded yet, the zero
  // defaults would overwrite the authored height and velocity.
  RecordStart();
  currentState = nextState = State::NotInitialized;
  // The variant is not kept from the previous use, so a new one has to be set before the next
  // update.
  animationId = -1;
  engine::GameObject* object = fallingObject.get();
  if (!object) return;
  // The touch-down switched this object off and fixed its body, so both are undone here for the
  // next fall.
  object->SetActive(true);
  if (auto* body = object->GetComponent<PhysicsBody1D>()) {
    body->isFixed = false;
    body->position = body->lastPosition = startPosition;
    body->velocity = startVelocity;
    body->acceleration = 0;
    body->lastPositionWasSet = false;
  }
}

PhysicsBody1D& FallingCharacterUtils::Body(const FallingCharacter& falling) {
  const engine::GameObject& object =
      RequireObject(falling.fallingObject, falling.gameObject(), "FallingCharacter.fallingObject");
  return RequireComponent<PhysicsBody1D>(object, "FallingCharacter.fallingObject");
}

void FallCharacterStateSystem_Update::OnUpdateInstance(FallingCharacter& falling) {
  const engine::GameObject& self = falling.gameObject();
  const auto& animations = RequireComponent<FallingAnimations>(self, FallingCharacter::kTypeName);
  auto& own = RequireComponent<SpriteAnimationPlayer>(self, FallingCharacter::kTypeName);
  PhysicsBody1D& body = FallingCharacterUtils::Body(falling);
  // This test also protects the unchecked list indexing in Enter. Finished is exempt, so the error
  // is logged once and not again in each later frame.
  if (falling.currentState != State::Finished && !animations.IsUsable(falling.animationId)) {
    // Nothing to show: the character takes over at once and lies down.
    engine::Log::Error(fmt::format("FallingCharacter {} has no usable variant {} (FallingAnimations.{}): it lands at once",
                                   self.name(), falling.animationId, animations.FirstUnusableList(falling.animationId)));
    falling.currentState = falling.nextState = State::Finished;
    return;
  }
  // At most one transition happens per update. Enter runs before currentState changes, and equal
  // states skip it, so the animations of a state are started once and not restarted each frame.
  Step(falling, animations, own, body);
  if (falling.nextState != falling.currentState) {
    Enter(falling, animations, own);
    falling.currentState = falling.nextState;
  }
}

void FallCharacterStateSystem_Update::Step(FallingCharacter& falling, const FallingAnimations&,
                                           SpriteAnimationPlayer& own, PhysicsBody1D& body) {
  switch (falling.currentState) {
    case State::NotInitialized: falling.nextState = State::Falling; break;
    case State::Falling: {
      const float distance = std::abs(body.position);
      // At position 15 this gives (20 - 15) / 20 = 0.25, and with 9 frames 0.25 * 8 selects frame
      // 2. Above 20 units the clamp holds the first frame, and at the ground the last one is
      // shown.
      const float t = std::clamp((FallingCharacter::kShadowHeight - distance) / FallingCharacter::kShadowHeight, 0.0f, 1.0f);
      const int frames = own.currentAnim ? static_cast<int>(own.currentAnim->frames.size()) : 0;
      if (frames > 0)
        Player::SetFrameIdInternalWithoutAudioAndEvents(own, static_cast<int>(std::nearbyint(t * (frames - 1))));
      engine::GameObject& fallingObject = falling.fallingObject.ref();
      // The falling character is drawn the remaining distance above the landing point.
      fallingObject.transform().SetLocalPosition({0.0f, std::max(body.position, 0.0f), 0.0f});
      // The body is set to exactly 0 and fixed so that it stays on the landing point. Its object
      // is hidden because the landing chain plays on the sub-object's own player, which Enter
      // starts in this same update.
      if (body.position <= FallingCharacter::kTouchDistance) {
        body.position = 0;
        body.isFixed = true;
        fallingObject.SetActive(false);
        falling.nextState = State::Touched;
      }
      break;
    }
    case State::Touched:
      if (Player::IsFinishedOrNotPlaying(own) || !own.isPlaying) {
        Player::Clear(own);
        falling.nextState = State::Finished;
      }
      break;
    case State::Finished: break;
  }
}

void FallCharacterStateSystem_Update::Enter(FallingCharacter& falling, const FallingAnimations& a,
                                            SpriteAnimationPlayer& own) {
  // The lists are indexed without a bounds check here, which relies on the IsUsable test made
  // earlier in the update.
  const auto id = static_cast<std::size_t>(falling.animationId);
  switch (falling.nextState) {
    case State::Falling: {
      auto& key = RequireComponent<SpriteAnimationPlayer>(falling.fallingObject.ref(), "FallingCharacter.fallingObject");
      Player::ClearAndPlay(key, a.fallToDropKey[id]);
      Player::ClearAndPlay(own, a.fallToDropShadow[id]);
      own.isPlaying = false;  // its frames follow the fall distance
      break;
    }
    case State::Touched:
      // Falling left this player paused, and Step takes a stopped player in Touched as the end of
      // the landing, so it has to run again before the next update.
      own.isPlaying = true;
      Player::Clear(own);
      // The queue order is the playing order, with the same variant taken from each list.
      for (const auto* list : {&a.drop, &a.dropToBounce, &a.bounce, &a.bounceToLie}) Player::AddToQueue(own, (*list)[id]);
      break;
    case State::NotInitialized:
    case State::Finished: break;
  }
}

template void engine::ComponentRegistry::Register<FallingCharacter>();
template void engine::ComponentRegistry::Register<FallingBody>();
template void SystemRegistry::Register<FallCharacterStateSystem_Update>(std::string_view);

}  // namespace kestrune
