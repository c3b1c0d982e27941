/*
 * Ties a character's state manager to the intent receiver and animation player on the same object.
 * Awake finds the character and subscribes, after which intent changes and animation event ids are
 * passed to the two member handlers until OnDestroy removes both subscriptions. The static
 * functions supply the global ids of the named animation events.
 */
#include "characters/character_state_manager.h"

#include "animation_sound/animation_event_manager.h"
#include "animation_sound/sprite_animation_player.h"
#include "characters/character.h"
#include "engine/core/fields.h"

namespace kestrune {

void CharacterStateManager::DescribeFields(engine::FieldSet<CharacterStateManager>& f) {
  f.Add("fallInHoleEnabled", &CharacterStateManager::fallInHoleEnabled);
}

// The name is looked up on the first call and the id kept in a function static, so later calls
// cost no lookup. The other event functions below work the same way.
int CharacterStateManager::runStepEvent() {
  static const int id = AnimationEventManager::NameToGlobalEventId("runstep");
  return id;
}
int CharacterStateManager::walkStepEvent() {
  static const int id = AnimationEventManager::NameToGlobalEventId("walkstep");
  return id;
}
int CharacterStateManager::smallStepEvent() {
  static const int id = AnimationEventManager::NameToGlobalEventId("smallstep");
  return id;
}
int CharacterStateManager::impactEventId() {
  static const int id = AnimationEventManager::NameToGlobalEventId("impact");
  return id;
}
int CharacterStateManager::layerChangeEventId() {
  static const int id = AnimationEventManager::NameToGlobalEventId("layerChange");
  return id;
}

void CharacterStateManager::Awake() {
  character = gameObject().GetComponent<Character>();
  Subscribe();
}

void CharacterStateManager::Subscribe() {
  // The stored handler doubles as the mark of being subscribed, so a second call does not register
  // twice.
  if (intentHandler_) return;
  intentHandler_ = MakeIntentHandler([this](const IntentPtr& intent) { Character_OnCurrentIntentChanged_Handler(intent); });
  if (auto* receiver = gameObject().GetComponent<IntentReceiver>()) receiver->AddOnCurrentIntentChanged(intentHandler_);
  if (auto* player = gameObject().GetComponent<SpriteAnimationPlayer>())
    eventSubscription_ = player->OnAnimationEvent.Add([this](int id) { AnimationController_OnAnimationEvent_Handler(id); });
}

// Both callbacks capture this, so they have to be removed before the component goes away. Either
// source may be absent.
void CharacterStateManager::OnDestroy() {
  if (auto* receiver = gameObject().GetComponent<IntentReceiver>(); receiver && intentHandler_)
    receiver->RemoveOnCurrentIntentChanged(intentHandler_);
  // A negative id means that no subscription was made.
  if (auto* player = gameObject().GetComponent<SpriteAnimationPlayer>(); player && eventSubscription_ >= 0)
    player->OnAnimationEvent.Remove(eventSubscription_);
  intentHandler_.reset();
  eventSubscription_ = -1;
}

// Clears what an earlier use of the pooled object left behind; the subscriptions are not touched.
void CharacterStateManager::InitFromPoolBeforeEnable() {
  fallInHoleEnabled = false;
  isIdle = false;
  idleTime = 0;
}

void CharacterStateManager::Character_OnCurrentIntentChanged_Handler(const IntentPtr&) {}
void CharacterStateManager::AnimationController_OnAnimationEvent_Handler(int) {}
void CharacterSystem_State_FrameTick::OnUpdate() {}
void CharacterSystem_FinishAnimations_FrameTick::OnUpdateInstance(CharacterStateManager&) {}
void CharacterSystem_UpdateState::OnUpdateInstance(CharacterStateManager&) {}

}  // namespace kestrune
