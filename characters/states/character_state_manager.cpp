/*
 * Decides when a character changes state and reacts to its intents, animation events and finished
 * animations. CharacterStateManager handles the events as they arrive; three systems do the
 * regular work: one on frame ticks for walking and idle characters, one when an animation has
 * finished, and one for falling, lying, pointing and talking. They share the character's state
 * machine, its animation queue and the manager's isIdle flag. Idle is the junction: IdleTick picks
 * the next activity from there, and several states return to it instead of switching directly to
 * one another.
 */
#include "characters/states/character_state_manager.h"

#include "animation_sound/animation/animation_event_manager.h"
#include "animation_sound/animation/sprite_animation_direction.h"
#include "animation_sound/animation/sprite_animation_movement.h"
#include "animation_sound/animation/sprite_animation_player.h"
#include "animation_sound/animation/sprite_animation_player_utils.h"
#include "animation_sound/animation/sprite_animation_rendering.h"
#include "animation_sound/sound/saturated_sound_manager_list.h"
#include "animation_sound/sound/saturated_sound_player.h"
#include "characters/entity/character.h"
#include "characters/entity/character_actions.h"
#include "characters/entity/character_manager.h"
#include "characters/entity/character_material.h"
#include "characters/entity/character_physics_object.h"
#include "characters/entity/character_physics_rigidbody_state.h"
#include "characters/groups/group_item.h"
#include "characters/input/character_input_object_state.h"
#include "characters/movement/character_movement_settings_manager.h"
#include "characters/movement/character_physics_target_state.h"
#include "characters/movement/character_target_settings.h"
#include "characters/movement/character_visual_target_state.h"
#include "characters/movement/move_actions.h"
#include "characters/states/character_state_fall_from_sky.h"
#include "characters/states/character_pointing_state.h"
#include "characters/states/character_state_fall_to_ground.h"
#include "characters/states/character_state_idle.h"
#include "characters/states/character_state_lie.h"
#include "characters/states/character_state_pointing.h"
#include "characters/states/character_state_punching.h"
#include "characters/states/character_state_resources.h"
#include "characters/states/character_state_sitting.h"
#include "characters/states/character_state_talking.h"
#include "characters/states/character_state_utils.h"
#include "characters/states/character_state_walk_run.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/loop/clock.h"
#include "framework/frame_tick/frame_tick_manager.h"
#include "framework/instantiation/destroy_state.h"
#include "framework/instantiation/instantiator.h"
#include "framework/system/component_fsm.h"
#include "framework/system/system_registration.h"
#include "geometry/components/shapes/bounds_state.h"
#include "geometry/components/shapes/radius.h"
#include "input/schemes/input_feedback.h"
#include "input/intents/intent_receiver.h"
#include "mechanics/character_parts/talking_object.h"
#include "scenes/values/random_value.h"

namespace kestrune {

namespace {

// Whether a machine's current state (as its component) is a T, by type id.
template <class T>
bool Is(const engine::Component& state) {
  return state.IsA(engine::typeIdOf<T>());
}

ComponentFSM* MachineOf(const Character& character) { return character.animationFsm.get(); }

// Whether the animation is of the kind of a resources list (every member shares its base name).
bool IsOfKind(const SpriteAnimationRef& animation, const std::vector<SpriteAnimationRef>& list) {
  // The queues draw a random member of a list, so comparing base names recognises the animation
  // whichever member was drawn. A null animation or an empty list matches nothing.
  return animation && !list.empty() &&
         CharacterStateResources::BaseName(list) == CharacterStateResources::BaseName(animation);
}

const CharacterResources* Resources() {
  const CharacterManager* manager = FirstInstance<CharacterManager>::Object();
  // Null without a manager in the scene; the callers then leave the character as it is.
  return manager ? &manager->resources : nullptr;
}

void RefreshTargets(Character& character) {
  // The settings take over the current intent first, so that both target updates below work with
  // the new intent and not the one before it.
  CharacterTargetSettingsUtils::UpdateTargetSettingsFromIntent(character.intents(), character.targetSettings());
  CharacterPhysicsTargetStateUtils::UpdatePhysicsTargetState(character);
  CharacterVisualTargetStateUtils::UpdateVisualTargetState(character);
}

void RequestStep(float volumeMultiplier, engine::GameObject& owner) {
  SaturatedSoundManagerList* list = FirstInstance<SaturatedSoundManagerList>::Object();
  SaturatedSoundPlayer* player = list ? list->stepPlayer.get() : nullptr;
  // The step is added to the player's requests and not played here. Without a sound list or a step
  // player it is dropped.
  if (player) player->requests.push_back({volumeMultiplier, &owner, 0.0f});
}

}  // namespace

void CharacterStateManager::DescribeFields(engine::FieldSet<CharacterStateManager>& f) {
  f.Add("fallInHoleEnabled", &CharacterStateManager::fallInHoleEnabled);
}

int CharacterStateManager::runStepEvent() {
  // The name is looked up on the first call and the id kept for the rest of the run; the other
  // event ids below work the same way.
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
  // The handler doubles as the mark that the subscriptions exist, so a second call adds nothing.
  if (intentHandler_) return;
  // Both callbacks capture this object directly, which is why OnDestroy has to remove them before
  // the object goes.
  intentHandler_ = MakeIntentHandler([this](const IntentPtr& intent) { Character_OnCurrentIntentChanged_Handler(intent); });
  if (auto* receiver = gameObject().GetComponent<IntentReceiver>()) receiver->AddOnCurrentIntentChanged(intentHandler_);
  if (auto* player = gameObject().GetComponent<SpriteAnimationPlayer>())
    eventSubscription_ = player->OnAnimationEvent.Add([this](int id) { AnimationController_OnAnimationEvent_Handler(id); });
}

void CharacterStateManager::OnDestroy() {
  // The receiver and the player are looked up again because either may be absent by now.
  if (auto* receiver = gameObject().GetComponent<IntentReceiver>(); receiver && intentHandler_)
    receiver->RemoveOnCurrentIntentChanged(intentHandler_);
  if (auto* player = gameObject().GetComponent<SpriteAnimationPlayer>(); player && eventSubscription_ >= 0)
    player->OnAnimationEvent.Remove(eventSubscription_);
  // Clearing both marks puts the object back to unsubscribed, so Subscribe could run again. An
  // eventSubscription_ of -1 stands for none.
  intentHandler_.reset();
  eventSubscription_ = -1;
}

void CharacterStateManager::InitFromPoolBeforeEnable() {
  // Resets the values a reused character would carry over from its last life. The subscriptions
  // are not touched and stay in place.
  fallInHoleEnabled = false;
  isIdle = false;
  idleTime = 0;
}

void CharacterStateManager::Character_OnCurrentIntentChanged_Handler(const IntentPtr& intent) {
  Character& c = character.ref();
  // Done before the state is looked at, because the sitting branch below reads the reach states
  // that this refreshes.
  RefreshTargets(c);
  ComponentFSM* fsm = MachineOf(c);
  const engine::Component* state = fsm ? fsm->currentStateComponent() : nullptr;
  if (!state || Is<CharacterStateIdle>(*state) || Is<CharacterStateWalkRun>(*state))
    return;  // those pick the intent up on the next tick
  if (Is<CharacterStateLie>(*state)) {
    // A changed intent is acted on at once here; minLieTime holds back just the regular check in
    // CharacterSystem_UpdateState.
    CharacterStateLieUtils::CheckLieIntent(c);
    return;
  }
  // A sitting character whose intent is taken away stays seated, and states not handled above
  // ignore the change.
  if (!Is<CharacterStateSitting>(*state) || !intent) return;
  IntentReceiver& receiver = c.intents();
  // Neither the visual nor the physics target may still be on the way. A sit intent for a place
  // not yet reached falls through to the standing up below, so that the character can walk there.
  if (dynamic_cast<const CharacterIntent<SitAction>*>(receiver.currentIntent().get()) &&
      c.visualTargetState().positionReachState != TargetReachState::TryingToReach &&
      c.targetState().positionReachState != TargetReachState::TryingToReach) {
    receiver.FinishCurrentIntent();  // it already sits where it was asked to
    return;
  }
  if (dynamic_cast<const CharacterIntent<LieAction>*>(intent.get())) {
    CharacterStateUtils::RequestState<CharacterStateLie>(*fsm);
    return;
  }
  const CharacterResources* resources = Resources();
  if (!resources) return;
  SpriteAnimationPlayer& player = c.animationPlayer.ref();
  CharacterStateSitting* sitting = fsm->GetState<CharacterStateSitting>();
  // Getting up takes two animations, and the state changes when the second one ends. The callback
  // holds a handle, so it does nothing if the sitting state is gone by then.
  SpriteAnimationPlayerUtils::AddToQueue(player, CharacterStateResources::Random(resources->sitStandupStandAnims));
  SpriteAnimationPlayerUtils::AddToQueue(player, CharacterStateResources::Random(resources->standAnims),
                                         [handle = engine::Handle<CharacterStateSitting>(sitting)] {
                                           if (CharacterStateSitting* s = handle.get()) s->OnFinish();
                                         });
}

void CharacterStateManager::AnimationController_OnAnimationEvent_Handler(int id) {
  if (!isActiveAndEnabled()) return;
  // Step sounds come from every state.
  if (id == walkStepEvent()) return RequestStep(0.5f, gameObject());
  if (id == runStepEvent()) return RequestStep(1.0f, gameObject());
  if (id == smallStepEvent()) return RequestStep(0.2f, gameObject());
  Character* c = character.get();
  ComponentFSM* fsm = c ? MachineOf(*c) : nullptr;
  const engine::Component* state = fsm ? fsm->currentStateComponent() : nullptr;
  if (!state || Is<CharacterStateIdle>(*state) || Is<CharacterStateWalkRun>(*state)) return;
  if (Is<CharacterStatePunching>(*state) && id == impactEventId()) {
    // A local copy keeps the action alive while onPunch runs, even if the callback ends the punch
    // or replaces the action.
    const PunchAction action = fsm->GetState<CharacterStatePunching>()->currentAction();
    if (action.onPunch) action.onPunch(*c, action);
  }
}

void CharacterSystem_State_FrameTick::OnUpdate() {
  const FrameTickManager* ticks = FirstInstance<FrameTickManager>::Object();
  // Frames that are not ticks are skipped entirely, so idleTime grows by tick lengths and not by
  // frame lengths.
  if (!ticks || !ticks->isTick) return;
  const float tickDelta = ticks->tickDeltaTime;
  ForEach<CharacterStateManager>([tickDelta](CharacterStateManager& manager) {
    Character& c = manager.character.ref();
    ComponentFSM* fsm = MachineOf(c);
    const engine::Component* state = fsm ? fsm->currentStateComponent() : nullptr;
    CharacterMovementSettings& settings = c.settingsManager().settings();
    if (state && Is<CharacterStateWalkRun>(*state)) {
      // The movement settings can change during a walk, so the movement mode and the friction are
      // derived from them again on each tick.
      CharacterStateWalkRunUtils::UpdateMovementMode(settings, c.animationPlayerMovement.ref());
      CharacterPhysicsRigidbodyStateUtils::SetMaxFrictionForce(c.bodyState(), CharacterStateWalkRunUtils::GetFriction(settings));
    } else if (state && Is<CharacterStateIdle>(*state)) {
      IdleTick(c, *fsm, settings, manager);
    }
    // Runs after IdleTick so that it sees this tick's flag. With ticks of 0.1 s, three idle ticks
    // give 0.3, and the first tick that is not idle sets it back to 0.
    manager.idleTime = manager.isIdle ? manager.idleTime + tickDelta : 0.0f;
  });
}

void CharacterSystem_State_FrameTick::IdleTick(Character& c, ComponentFSM& fsm, const CharacterMovementSettings& settings,
                                               CharacterStateManager& manager) {
  c.animationPlayerMovement->movementMode = settings.followMode == CharacterFollowMode::SyncWithPhysics
                                                 ? SpriteAnimationMovementMode::JumpToTargetOnUpdate
                                                 : SpriteAnimationMovementMode::SlideToTarget;
  manager.isIdle = c.animationPlayer->animQueue.empty();
  // Animations still queued are played out before a new activity is chosen, so an intent waits
  // until the queue is empty.
  if (!manager.isIdle) return;
  IntentReceiver& receiver = c.intents();
  if (receiver.currentIntent()) {
    // The physics target is brought up to date before its reach state decides whether a move is
    // done.
    CharacterPhysicsTargetStateUtils::UpdatePhysicsTargetState(c);
    const IIntent* intent = receiver.currentIntent().get();
    if (const auto* move = dynamic_cast<const CharacterIntent<MoveTargetAction>*>(intent)) {
      // A move ends when both the physics and the visual target are reached. With keepFollowing
      // the intent stays, so the character sets off again when its target moves away.
      if (!move->action.keepFollowing && c.targetState().positionReachState == TargetReachState::Reached &&
          c.visualTargetState().positionReachState == TargetReachState::Reached)
        receiver.FinishCurrentIntent();
    } else if (dynamic_cast<const CharacterIntent<IdleAction>*>(intent)) {
      // Standing idle already fulfils this intent, so it ends on the first tick that sees it.
      receiver.FinishCurrentIntent();
    }
  }
  CharacterVisualTargetStateUtils::UpdateVisualTargetState(c);
  // Read again because finishing an intent above may have removed or replaced it, and the earlier
  // pointer would then be stale.
  const IIntent* intent = receiver.currentIntent().get();
  // Walking goes before the intent's own action: a character told to punch or sit somewhere else
  // walks there first, returns to Idle and gets its action on a later tick.
  if (CharacterTargetUtils::RequireStep(c)) {
    CharacterStateUtils::RequestState<CharacterStateWalkRun>(fsm);
  } else if (intent) {
    // An intent of another kind, such as a followed move whose target is reached, requests nothing
    // here. It still keeps the character from pointing or talking, since those branches need an
    // empty intent.
    if (dynamic_cast<const CharacterIntent<PunchAction>*>(intent))
      CharacterStateUtils::RequestState<CharacterStatePunching>(fsm);
    else if (dynamic_cast<const CharacterIntent<LieAction>*>(intent))
      CharacterStateUtils::RequestState<CharacterStateLie>(fsm);
    else if (dynamic_cast<const CharacterIntent<SitAction>*>(intent))
      CharacterStateUtils::RequestState<CharacterStateSitting>(fsm);
  } else if (const CharacterPointingState* pointing = c.pointingState.get();
             pointing && CharacterPointingStateUtils::IsPointing(*pointing)) {
    // Pointing is tested before talking, so a character asked to do both points.
    CharacterStateUtils::RequestState<CharacterStatePointing>(fsm);
  } else if (const TalkingObject* talking = c.talkingObject.get(); talking && talking->isTalking()) {
    CharacterStateUtils::RequestState<CharacterStateTalking>(fsm);
  }
}

void CharacterSystem_FinishAnimations_FrameTick::OnUpdateInstance(CharacterStateManager& manager) {
  Character& c = manager.character.ref();
  SpriteAnimationPlayer& player = c.animationPlayer.ref();
  // Nothing has finished for this character, so there is nothing to react to.
  if (!player.finishedAnimation) return;
  ComponentFSM* fsm = MachineOf(c);
  const engine::Component* state = fsm ? fsm->currentStateComponent() : nullptr;
  if (!state) return;
  if (Is<CharacterStateIdle>(*state)) {
    // KeepBreathing can restart the player with the standing loop, so the test below calls it just
    // when the queue is empty; otherwise it would replace animations still waiting.
    manager.isIdle = player.animQueue.empty();
    // Nothing queued: a standing character breathes in its loop, anything else freezes on its
    // last frame.
    player.isPlaying = !manager.isIdle || fsm->GetState<CharacterStateIdle>()->KeepBreathing();
  } else if (Is<CharacterStateWalkRun>(*state)) {
    StepCycle(c, *fsm, *fsm->GetState<CharacterStateWalkRun>());
  } else if (Is<CharacterStateFallToGround>(*state) || Is<CharacterStateFallFromSky>(*state)) {
    // Brings the body to where the animation has carried the character. The two falls come before
    // the check for resources because they need none.
    CharacterStateUtils::MovePhysicsObjectToAnimObject(c);
  } else if (const CharacterResources* resources = Resources(); !resources) {
    return;
  } else if (Is<CharacterStateLie>(*state)) {
    // Each finished part of the way down moves the body along, but the lie intent ends with the
    // lie animation itself. Coming from Idle, that is the fourth animation, not the sitting down
    // before it.
    CharacterStateUtils::MovePhysicsObjectToAnimObject(c);
    if (IsOfKind(player.finishedAnimation, resources->lieAnims))
      c.intents().FinishCurrentIntentFiltered<CharacterIntent<LieAction>>();
  } else if (Is<CharacterStateSitting>(*state)) {
    CharacterStateUtils::MovePhysicsObjectToAnimObject(c);
    // The same rule for sitting: a finished transition moves the body, and the sit animation
    // completes the intent.
    if (IsOfKind(player.finishedAnimation, resources->sitAnims))
      c.intents().FinishCurrentIntentFiltered<CharacterIntent<SitAction>>();
  } else if (Is<CharacterStatePunching>(*state)) {
    CharacterStateUtils::MovePhysicsObjectToAnimObject(c);
    // The punch is over when the character is back on its feet, not at the impact. The intent ends
    // before Idle is requested, so that IdleTick doesn't start the same punch again.
    if (IsOfKind(player.finishedAnimation, resources->hitToStandAnims)) {
      c.intents().FinishCurrentIntentFiltered<CharacterIntent<PunchAction>>();
      CharacterStateUtils::RequestState<CharacterStateIdle>(*fsm);
    }
  }
}

// The walking step cycle, run when a step animation has finished.
void CharacterSystem_FinishAnimations_FrameTick::StepCycle(Character& c, ComponentFSM& fsm, CharacterStateWalkRun& walk) {
  CharacterMovementSettings& settings = c.settingsManager().settings();
  CharacterPhysicsRigidbodyState& body = c.bodyState();
  // The limit is set here for the step that has just ended and again below, after the choice of
  // sequence and step on which it may depend.
  body.maxSpeed = CharacterStateWalkRunUtils::GetMaxSpeed(walk, settings);
  if (CharacterPhysicsObject* object = body.physicsObject.get())
    if (engine::Rigidbody2D* rigidbody = object->physicsRigidbody())
      rigidbody->SetVelocity(CharacterMathUtils::ClampMagnitude(rigidbody->velocity(), body.maxSpeed));
  CharacterVisualTargetStateUtils::UpdateVisualTargetState(c);
  const CharacterVisualTargetState& v = c.visualTargetState();
  SpriteAnimationDirection& direction = c.animationPlayerDirectionComponent.ref();
  // Looks ahead to where the target will be. A target at (1, 0) moving at (0, 2) with an
  // extrapolation time of 0.5 gives (1, 1), so the character faces 45 degrees.
  const glm::vec2 look = v.vectorToTarget + v.targetVelocity * settings.lookDirExtrapolationTime;
  // The square is compared, so the threshold is a length of 0.01. A shorter vector has no
  // dependable direction, and the character keeps the one it has.
  if (glm::dot(look, look) > 1e-4f) direction.SetLookDirVector(look);
  // The order matters: the step is chosen within the active sequence and for the direction just
  // set, and the animation played last belongs to that step.
  CharacterStateWalkRunUtils::UpdateActiveSequence(walk, settings, v);
  CharacterStateWalkRunUtils::UpdateActiveStep(walk, settings, v, direction);
  body.maxSpeed = CharacterStateWalkRunUtils::GetMaxSpeed(walk, settings);
  CharacterStateWalkRunUtils::PlayCurrentAnim(walk, c.animationPlayer.ref());
  // The walk ends with no step running and none to come, or without a sequence. Current 0 with
  // next -1 ends it, while current 0 with next 2 goes on if there is a sequence.
  if ((walk.currentStepStateId <= 0 && walk.nextStepStateId < 0) || !walk.activeSequence) {
    // Cleared so that the next walk doesn't begin with the steps or the sequence of this one.
    walk.currentStepStateId = walk.nextStepStateId = 0;
    walk.activeSequence = nullptr;
    CharacterStateUtils::RequestState<CharacterStateIdle>(fsm);
  }
}

void CharacterSystem_UpdateState::OnUpdateInstance(CharacterStateManager& manager) {
  Character& c = manager.character.ref();
  // Whatever the state: no hover pulse while the character talks.
  if (InputFeedback* feedback = c.inputFeedback.get()) {
    const TalkingObject* talking = c.talkingObject.get();
    // A character without a talking object counts as silent and keeps its feedback.
    feedback->showFeedback = !(talking && talking->isTalking());
  }
  ComponentFSM* fsm = MachineOf(c);
  const engine::Component* state = fsm ? fsm->currentStateComponent() : nullptr;
  if (!state) return;
  if (Is<CharacterStateFallFromSky>(*state)) {
    // Called on each update because the fall plays in a separate sub-object, whose end doesn't
    // appear as a finished animation of the character's own player.
    CharacterStateFallFromSkyUtils::UpdateHandOver(c, *fsm->GetState<CharacterStateFallFromSky>());
  } else if (Is<CharacterStateLie>(*state)) {
    const CharacterStateLie& lie = *fsm->GetState<CharacterStateLie>();
    // Picks up an intent that was already waiting when the character went down. After a knock-over
    // minLieTime is 2: entered at 10.0 s, the character still lies at 11.5 s and may rise at 12.1
    // s.
    if (engine::Clock::time() - fsm->enterTime() > lie.minLieTime && !lie.isFinishing)
      CharacterStateLieUtils::CheckLieIntent(c);
  } else if (Is<CharacterStatePointing>(*state)) {
    // Both targets are refreshed before SetTargetSideIfNeeded, so that the side is chosen from
    // this update's values.
    CharacterPhysicsTargetStateUtils::UpdatePhysicsTargetState(c);
    CharacterVisualTargetStateUtils::UpdateVisualTargetState(c);
    CharacterStatePointing& pointing = *fsm->GetState<CharacterStatePointing>();
    CharacterStatePointingUtils::SetTargetSideIfNeeded(pointing);
    // A pointing character counts as idle once its transition is over, and idleTime then grows on
    // the ticks.
    manager.isIdle = !pointing.transitionIsActive;
  } else if (Is<CharacterStateTalking>(*state)) {
    CharacterPhysicsTargetStateUtils::UpdatePhysicsTargetState(c);
    CharacterVisualTargetStateUtils::UpdateVisualTargetState(c);
    const TalkingObject* talking = c.talkingObject.get();
    const CharacterPointingState* pointing = c.pointingState.get();
    // Talking gives way when the speech ends, a step is needed or a pointing request comes in. The
    // character goes back to Idle, where IdleTick chooses between walking and pointing.
    if (!talking || !talking->isTalking() || CharacterTargetUtils::RequireStep(c) ||
        (pointing && CharacterPointingStateUtils::IsPointing(*pointing)))
      CharacterStateUtils::RequestState<CharacterStateIdle>(*fsm);
  }
}

// The character finds its companions here, beside the manager, so that the character's own
// source needs neither the manager nor the states.
void Character::CacheCompanions() {
  // The lookup happens once. A component added to the object afterwards is not picked up, and one
  // that is missing leaves its handle empty, which is why optional companions are tested before
  // use.
  if (cached_) return;
  cached_ = true;
  const engine::GameObject& o = gameObject();
  animationFsm = o.GetComponent<ComponentFSM>();
  stateManager = o.GetComponent<CharacterStateManager>();
  outOfScreen = o.GetComponent<BoundsState>();
  material = o.GetComponent<CharacterMaterial>();
  radiusComponent = o.GetComponent<Radius>();
  intentReceiver = o.GetComponent<IntentReceiver>();
  talkingObject = o.GetComponent<TalkingObject>();
  animationPlayerRendering = o.GetComponent<SpriteAnimationRendering>();
  animationPlayerMovement = o.GetComponent<SpriteAnimationMovement>();
  animationPlayerDirectionComponent = o.GetComponent<SpriteAnimationDirection>();
  animationPlayer = o.GetComponent<SpriteAnimationPlayer>();
  groupItem = o.GetComponent<GroupItem>();
  randomValue = o.GetComponent<RandomValue>();
  instantiatorReference = o.GetComponent<InstantiatorReference>();
  destroyState = o.GetComponent<DestroyState>();
  movementSettingsManager = o.GetComponent<CharacterMovementSettingsManager>();
  currentTargetState = o.GetComponent<CharacterPhysicsTargetState>();
  currentVisualTargetState = o.GetComponent<CharacterVisualTargetState>();
  currentTargetSettings = o.GetComponent<CharacterTargetSettings>();
  physicsRigidbodyState = o.GetComponent<CharacterPhysicsRigidbodyState>();
  pointingState = o.GetComponent<CharacterPointingState>();
  inputFeedback = o.GetComponent<InputFeedback>();
  inputObjectState = o.GetComponent<CharacterInputObjectState>();
}

// These explicit instantiations generate the registration code in this source, where the component
// and the systems are complete types.
template void engine::ComponentRegistry::Register<CharacterStateManager>();
template void SystemRegistry::Register<CharacterSystem_State_FrameTick>(std::string_view);
template void SystemRegistry::Register<CharacterSystem_FinishAnimations_FrameTick>(std::string_view);
template void SystemRegistry::Register<CharacterSystem_UpdateState>(std::string_view);

}  // namespace kestrune
