/*
 * Lets components replace single movement settings of the object they sit on. Each override type
 * describes one field for loading, and UpdateSettings copies the value of each override present
 * into the matching field of CharacterMovementSettings. It writes no defaults: a field whose
 * override is gone keeps its last value unless the caller resets it first. A new override type
 * needs its DescribeFields, a line in UpdateSettings and a Register line at the end.
 */
#include "characters/movement/movement_overrides.h"

#include "characters/movement/gait_files.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "engine/core/objects/game_object.h"

namespace kestrune {

// The collection is read by the codec declared in gait_files.h, so this source needs that include.
// It may be null or empty; UpdateSettings then passes over it.
void MovementOverride_Steps::DescribeFields(engine::FieldSet<MovementOverride_Steps>& f) {
  f.Add("steps", &MovementOverride_Steps::steps);
}
// The mode also decides how RequireStep judges: by distance, by target speed, or, with None, that
// no step is needed.
void MovementOverride_MovementMode::DescribeFields(engine::FieldSet<MovementOverride_MovementMode>& f) {
  f.Add("followMode", &MovementOverride_MovementMode::followMode);
}
void MovementOverride_MaxTargetDistance::DescribeFields(engine::FieldSet<MovementOverride_MaxTargetDistance>& f) {
  // The braces after the member are the field's bounds, here 0 to 1e6.
  f.Add("maxDistance", &MovementOverride_MaxTargetDistance::maxDistance, {0, 1e6});
}
void MovementOverride_Friction::DescribeFields(engine::FieldSet<MovementOverride_Friction>& f) {
  f.Add("useFriction", &MovementOverride_Friction::useFriction);
}
void MovementOverride_MaxSpeedMultiplier::DescribeFields(engine::FieldSet<MovementOverride_MaxSpeedMultiplier>& f) {
  f.Add("maxSpeedMultiplier", &MovementOverride_MaxSpeedMultiplier::maxSpeedMultiplier, {0, 100});
}
void MovementOverride_TargetLerp::DescribeFields(engine::FieldSet<MovementOverride_TargetLerp>& f) {
  f.Add("targetLerp", &MovementOverride_TargetLerp::targetLerp, {0, 1});
}
// UpdateVisualTargetState multiplies the body's velocity by this time. At 0 a sprite without a
// position target heads for the body itself.
void MovementOverride_ExtrapolationTime::DescribeFields(engine::FieldSet<MovementOverride_ExtrapolationTime>& f) {
  f.Add("extrapolationTime", &MovementOverride_ExtrapolationTime::extrapolationTime, {0, 100});
}
// The key has the same name as in the override above but feeds another setting,
// lookDirExtrapolationTime. An object can carry both without one changing the other.
void MovementOverride_LookDirExtrapolation::DescribeFields(
    engine::FieldSet<MovementOverride_LookDirExtrapolation>& f) {
  f.Add("extrapolationTime", &MovementOverride_LookDirExtrapolation::extrapolationTime, {0, 100});
}
void MovementOverride_UseTargetSpeed::DescribeFields(engine::FieldSet<MovementOverride_UseTargetSpeed>& f) {
  f.Add("useTargetSpeed", &MovementOverride_UseTargetSpeed::useTargetSpeed);
}
void MovementOverride_UseTargetPosition::DescribeFields(engine::FieldSet<MovementOverride_UseTargetPosition>& f) {
  f.Add("useTargetPosition", &MovementOverride_UseTargetPosition::useTargetPosition);
}
void MovementOverride_AllowSlide::DescribeFields(engine::FieldSet<MovementOverride_AllowSlide>& f) {
  f.Add("allowSlide", &MovementOverride_AllowSlide::allowSlide);
}
void MovementOverride_StepSide::DescribeFields(engine::FieldSet<MovementOverride_StepSide>& f) {
  f.Add("flipStepSide", &MovementOverride_StepSide::flipStepSide);
}

namespace CharacterMovementSettingsUtils {

void UpdateSettings(CharacterMovementSettings& settings) {
  // Overrides are looked up on the object that carries the settings. Each writes a field of its
  // own, so the order of the lines below does not matter. The steps are the one value checked
  // first, because users of the settings dereference the collection; the settings then share it
  // with the override instead of copying it.
  const engine::GameObject& object = settings.gameObject();
  // GetComponent finds disabled components too: an override counts while it is present.
  if (auto* o = object.GetComponent<MovementOverride_Steps>(); o && o->steps && !o->steps->stepSequences.empty())
    settings.steps = o->steps;
  if (auto* o = object.GetComponent<MovementOverride_MovementMode>()) settings.followMode = o->followMode;
  if (auto* o = object.GetComponent<MovementOverride_MaxTargetDistance>()) settings.maxTargetDistance = o->maxDistance;
  // False and 0 are values like any other: an override holding false turns friction off, and only
  // a missing component leaves the setting alone.
  if (auto* o = object.GetComponent<MovementOverride_Friction>()) settings.useFriction = o->useFriction;
  if (auto* o = object.GetComponent<MovementOverride_MaxSpeedMultiplier>())
    settings.maxSpeedMultiplier = o->maxSpeedMultiplier;
  if (auto* o = object.GetComponent<MovementOverride_TargetLerp>()) settings.targetLerp = o->targetLerp;
  if (auto* o = object.GetComponent<MovementOverride_ExtrapolationTime>())
    settings.extrapolationTime = o->extrapolationTime;
  if (auto* o = object.GetComponent<MovementOverride_LookDirExtrapolation>())
    settings.lookDirExtrapolationTime = o->extrapolationTime;
  if (auto* o = object.GetComponent<MovementOverride_UseTargetSpeed>()) settings.useTargetSpeed = o->useTargetSpeed;
  if (auto* o = object.GetComponent<MovementOverride_UseTargetPosition>())
    settings.useTargetPosition = o->useTargetPosition;
  if (auto* o = object.GetComponent<MovementOverride_AllowSlide>()) settings.allowSlide = o->allowSlide;
  if (auto* o = object.GetComponent<MovementOverride_StepSide>()) settings.flipStepSide = o->flipStepSide;
}

}  // namespace CharacterMovementSettingsUtils

// These explicit instantiations generate Register for each type in this source, where the
// DescribeFields bodies and the gait codecs are visible. They do not call it.
template void engine::ComponentRegistry::Register<MovementOverride_Steps>();
template void engine::ComponentRegistry::Register<MovementOverride_MovementMode>();
template void engine::ComponentRegistry::Register<MovementOverride_MaxTargetDistance>();
template void engine::ComponentRegistry::Register<MovementOverride_Friction>();
template void engine::ComponentRegistry::Register<MovementOverride_MaxSpeedMultiplier>();
template void engine::ComponentRegistry::Register<MovementOverride_TargetLerp>();
template void engine::ComponentRegistry::Register<MovementOverride_ExtrapolationTime>();
template void engine::ComponentRegistry::Register<MovementOverride_LookDirExtrapolation>();
template void engine::ComponentRegistry::Register<MovementOverride_UseTargetSpeed>();
template void engine::ComponentRegistry::Register<MovementOverride_UseTargetPosition>();
template void engine::ComponentRegistry::Register<MovementOverride_AllowSlide>();
template void engine::ComponentRegistry::Register<MovementOverride_StepSide>();

}  // namespace kestrune
