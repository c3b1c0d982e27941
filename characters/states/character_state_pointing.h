#pragma once

#include "animation_sound/animation/sprite_animation_player.h"
#include "characters/states/character_pointing_side_data.h"
#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"
#include "engine/core/objects/handle.h"
#include "framework/system/component_fsm.h"
#include "framework/system/pool_handlers.h"

namespace kestrune {

class Character;

// Pointing with one raised arm at the character's pointing request: the character turns toward
// the requested angle, changes arms at the end of an arm's range, drops the arm when the angle
// jumps too far and lowers it when the request ends. Arms are chosen by view angle: the look
// angle in the camera's frame.
class CharacterStatePointing : public engine::Component, public IState, public IPoolInitHandler {
  KESTRUNE_COMPONENT(CharacterStatePointing, engine::Component)

 public:
  enum class Side { None = 0, Left = 1, Right = 2 };

  static void DescribeFields(engine::FieldSet<CharacterStatePointing>& f);

  engine::Handle<Character> character;
  engine::Handle<ComponentFSM> fsm;
  Side preferredSide = Side::Left;  // drawn once when the object wakes: the arm used when both fit
  Side currentSide = Side::None;
  bool transitionIsActive = false;  // arm animations are queued through; the arm must not change
  AnimationCallback finishTransitionDelegate;
  CharacterPointingSideDataRef leftSideData;
  CharacterPointingSideDataRef rightSideData;

  void Awake() override;
  void OnEnterState() override;
  void OnExitState() override;
  // A pooled character comes back as a new one: it may report a missing arm again.
  void InitFromPoolBeforeEnable() override;
  void FinishTransition() { transitionIsActive = false; }

  // The character; entry can come before the object wakes.
  Character& Owner();
  // Reports that no arm fits the view angle: once per character, as an error.
  void ReportNoArm(const char* message);

 private:
  bool woken_ = false;
  bool noArmReported_ = false;
};

struct CharacterStatePointingUtils {
  using Side = CharacterStatePointing::Side;

  static constexpr float maxDeltaAngle = 60;       // degrees: a larger jump drops the arm
  static constexpr float maxAnglePerSecond = 270;  // turning speed while an arm is up

  // The arm asset of a side; none for None or an arm not authored.
  static const CharacterPointingSideData* GetSideData(const CharacterStatePointing& pointing, Side side);
  // The world angle to point at: toward the target (plus its offset) or along the direction,
  // on the game plane and plus the randomization; defaultAngle when not pointing, or when the
  // target is gone.
  static float GetTargetAngle(CharacterStatePointing& pointing, float defaultAngle);
  // The arm for a view angle: the preferred one when both fit. Throws "Can't find valid
  // pointing arm" with the angle when neither fits.
  static Side GetTargetSide(const CharacterStatePointing& pointing, float viewAngle);
  // The per-frame arm update while the character is in the state.
  static void SetTargetSideIfNeeded(CharacterStatePointing& pointing);
};

}  // namespace kestrune
