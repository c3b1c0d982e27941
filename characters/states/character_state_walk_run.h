#pragma once

#include <memory>

#include "characters/movement/step_sequence.h"
#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/component_fsm.h"
#include "framework/system/pool_handlers.h"

namespace kestrune {

class Character;
class CharacterMovementSettings;
class CharacterVisualTargetState;
class SpriteAnimationDirection;
class SpriteAnimationMovement;
class SpriteAnimationPlayer;

// The character walks or runs. It moves only by step animations of the active gait; each time
// a step finishes, the state machine's step cycle picks the gait, the next step state and the
// foot through CharacterStateWalkRunUtils and plays that step.
//
// The step being played goes from currentStepStateId to nextStepStateId with the pair of the
// current state chosen by the sign of their difference.
class CharacterStateWalkRun : public engine::Component, public IState, public IPoolReturnHandler {
  KESTRUNE_COMPONENT(CharacterStateWalkRun, engine::Component)

 public:
  static void DescribeFields(engine::FieldSet<CharacterStateWalkRun>&) {}

  std::shared_ptr<StepSequence> activeSequence;  // the gait in use, or none
  int stepCount = 0;                             // steps decided since the walk began
  StepSide currentStepSide = StepSide::None;     // None before the first step
  int currentStepStateId = 0;
  int nextStepStateId = 0;  // -1: stop
  // On entry, start at once with the step set up: velocity, position, random frame.
  bool requiresReset = false;
  int previousStepStateId = 0;
  // The current state's stop distances less the margin, world units, as GetNextStep last found.
  float minDistUntilStopForSpeedup = 0;
  float minDistUntilStopForSameSpeed = 0;
  float minDistUntilStopForSlowdown = 0;
  // Progress toward a target position: the nearest the body came in this walk and the game time
  // it last came nearer by a shortest walk (the gaits' minimum move distance). A walk that makes
  // no such progress for kMaxTimeWithoutProgress gives the target up (givenUp), slows down to
  // stand and, on leaving, blocks the target (CharacterPhysicsTargetState.hasBlockedTarget).
  static constexpr float kMaxTimeWithoutProgress = 2;  // s
  float closestTargetDistance = 0;
  double lastProgressTime = 0;
  bool givenUp = false;
  engine::Handle<Character> character;
  engine::Handle<ComponentFSM> fsm;

  void Awake() override;
  // Every field but character and fsm back to zero, none, false or None.
  void ResetForPooling() override;
  void OnEnterState() override;
  void OnExitState() override;
};

struct CharacterStateWalkRunUtils {
  // The element's speed-up pair for a positive change, slow-down for a negative one, keep-speed
  // for 0; each may be none.
  static const std::shared_ptr<StepPair>& GetStepPair(const StepSequenceElementData& element, int stepChange);
  // The body's maximum friction force while walking.
  static float GetFriction(const CharacterMovementSettings& settings);
  // The sprite's root-motion movement as the settings ask for it.
  static void UpdateMovementMode(const CharacterMovementSettings& settings, SpriteAnimationMovement& movement);
  // The body's speed limit, world units per second: the fastest gait's speed at the current
  // state plus the settings' offset (at least state 1, at most the last), times the multiplier.
  // Throws when the settings have no gait faster than 0.
  static float GetMaxSpeed(const CharacterStateWalkRun& state, CharacterMovementSettings& settings);
  // Plays the current step on the current foot, or a random shared stand animation when there
  // is no such step; throws when there is none of those either.
  static void PlayCurrentAnim(const CharacterStateWalkRun& state, SpriteAnimationPlayer& player);
  // Chooses the gait when there is none or the finished step led to state 0.
  static void UpdateActiveSequence(CharacterStateWalkRun& state, CharacterMovementSettings& settings,
                                   const CharacterVisualTargetState& visualTargetState);
  // Moves on to the next step: the foot after the finished step, the next state, the first foot.
  static void UpdateActiveStep(CharacterStateWalkRun& state, CharacterMovementSettings& settings,
                               const CharacterVisualTargetState& visualTargetState,
                               const SpriteAnimationDirection& direction);
  // The step state to go to from the current one, -1 to stop, planned with the stop distances
  // less minMoveDistance (states above 0 only). Distances compare strictly. The answer stays
  // within -1 .. the last state; a state outside the gait answers -1.
  static int GetNextStep(CharacterStateWalkRun& state, bool useTargetDistance, float targetDistance,
                         bool useTargetSpeed, float targetSpeed, float minMoveDistance);
};

}  // namespace kestrune
