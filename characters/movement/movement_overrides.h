/*
 * Components that each hold one value to take the place of a field in a character's movement
 * settings. They are data only: the header gives defaults and field descriptions but none of the
 * logic that applies them. They share no state with each other. Attaching a component is what
 * makes its value count, so a default below takes effect before anyone edits it.
 */
#pragma once

#include <limits>
#include <memory>

#include "characters/movement/character_movement_settings.h"
#include "engine/core/objects/component.h"
#include "engine/core/files/field_set.h"

namespace kestrune {

// Each override sits on the object of a CharacterMovementSettings and replaces one of its
// fields every frame, whether the override is enabled or not.

class MovementOverride_Steps : public engine::Component {
  KESTRUNE_COMPONENT(MovementOverride_Steps, engine::Component)
 public:
  static void DescribeFields(engine::FieldSet<MovementOverride_Steps>& f);
  // None (null in files) or empty leaves the settings' gaits in place: a character always has some.
  std::shared_ptr<StepSequenceCollection> steps;
};

class MovementOverride_MovementMode : public engine::Component {
  KESTRUNE_COMPONENT(MovementOverride_MovementMode, engine::Component)
 public:
  static void DescribeFields(engine::FieldSet<MovementOverride_MovementMode>& f);
  // The default is a real mode, with no value for "leave as it is", so a newly added component
  // already replaces the settings' mode with SlideOffsets.
  CharacterFollowMode followMode = CharacterFollowMode::SlideOffsets;
};

class MovementOverride_MaxTargetDistance : public engine::Component {
  KESTRUNE_COMPONENT(MovementOverride_MaxTargetDistance, engine::Component)
 public:
  static void DescribeFields(engine::FieldSet<MovementOverride_MaxTargetDistance>& f);
  // Infinity compares greater than every finite distance, so the default replaces a finite limit
  // in the settings with none.
  float maxDistance = std::numeric_limits<float>::infinity();
};

class MovementOverride_Friction : public engine::Component {
  KESTRUNE_COMPONENT(MovementOverride_Friction, engine::Component)
 public:
  static void DescribeFields(engine::FieldSet<MovementOverride_Friction>& f);
  // A bool has no unset state: true overwrites the settings as much as false does. Only leaving
  // the component off keeps the authored value.
  bool useFriction = true;
};

class MovementOverride_MaxSpeedMultiplier : public engine::Component {
  KESTRUNE_COMPONENT(MovementOverride_MaxSpeedMultiplier, engine::Component)
 public:
  static void DescribeFields(engine::FieldSet<MovementOverride_MaxSpeedMultiplier>& f);
  // This replaces the settings' multiplier and does not stack with it: with 2 in the settings, the
  // default still results in 1.
  float maxSpeedMultiplier = 1;
};

class MovementOverride_TargetLerp : public engine::Component {
  KESTRUNE_COMPONENT(MovementOverride_TargetLerp, engine::Component)
 public:
  static void DescribeFields(engine::FieldSet<MovementOverride_TargetLerp>& f);
  float targetLerp = 0.1f;
};

class MovementOverride_ExtrapolationTime : public engine::Component {
  KESTRUNE_COMPONENT(MovementOverride_ExtrapolationTime, engine::Component)
 public:
  static void DescribeFields(engine::FieldSet<MovementOverride_ExtrapolationTime>& f);
  float extrapolationTime = 0.2f;  // s; writes the settings' extrapolationTime
};

// Its member has the same name as the one in MovementOverride_ExtrapolationTime but goes to a
// different settings field, so the two can share an object without competing.
class MovementOverride_LookDirExtrapolation : public engine::Component {
  KESTRUNE_COMPONENT(MovementOverride_LookDirExtrapolation, engine::Component)
 public:
  static void DescribeFields(engine::FieldSet<MovementOverride_LookDirExtrapolation>& f);
  float extrapolationTime = 0.2f;  // s; writes the settings' lookDirExtrapolationTime
};

class MovementOverride_UseTargetSpeed : public engine::Component {
  KESTRUNE_COMPONENT(MovementOverride_UseTargetSpeed, engine::Component)
 public:
  static void DescribeFields(engine::FieldSet<MovementOverride_UseTargetSpeed>& f);
  bool useTargetSpeed = true;
};

class MovementOverride_UseTargetPosition : public engine::Component {
  KESTRUNE_COMPONENT(MovementOverride_UseTargetPosition, engine::Component)
 public:
  static void DescribeFields(engine::FieldSet<MovementOverride_UseTargetPosition>& f);
  bool useTargetPosition = true;
};

class MovementOverride_AllowSlide : public engine::Component {
  KESTRUNE_COMPONENT(MovementOverride_AllowSlide, engine::Component)
 public:
  static void DescribeFields(engine::FieldSet<MovementOverride_AllowSlide>& f);
  bool allowSlide = true;
};

class MovementOverride_StepSide : public engine::Component {
  KESTRUNE_COMPONENT(MovementOverride_StepSide, engine::Component)
 public:
  static void DescribeFields(engine::FieldSet<MovementOverride_StepSide>& f);
  // Unlike the other flags here this one defaults to false, and that false is written too.
  bool flipStepSide = false;
};

}  // namespace kestrune
