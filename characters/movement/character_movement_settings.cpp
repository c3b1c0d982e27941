/*
 * Loads movement settings, makes sure they have gaits when enabled, and reapplies their overrides
 * on every update. ReactiveSys settles which step collection is used before it applies the
 * overrides; Sys then repeats only the override part. Since collections are shared by pointer,
 * several settings may read the same gaits.
 */
#include "characters/movement/character_movement_settings.h"

#include "characters/entity/character_manager.h"
#include "characters/movement/gait_files.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void CharacterMovementSettings::DescribeFields(engine::FieldSet<CharacterMovementSettings>& f) {
  using S = CharacterMovementSettings;
  // steps must stay the last field of this chain: the code below wraps the reader of whichever
  // field was added last.
  f.Add("useTargetPosition", &S::useTargetPosition)
      .Add("flipStepSide", &S::flipStepSide)
      .Add("useTargetSpeed", &S::useTargetSpeed)
      .Add("lookDirExtrapolationTime", &S::lookDirExtrapolationTime, {0, 100})
      .Add("targetLerp", &S::targetLerp, {0, 1})
      .Add("extrapolationTime", &S::extrapolationTime, {0, 100})
      .Add("maxSpeedStateOffset", &S::maxSpeedStateOffset, {0, 100})
      .Add("followMode", &S::followMode)
      .Add("useFriction", &S::useFriction)
      .Add("steps", &S::steps);
  // Every walk reads the gaits, so movement settings always hold a collection (an empty one
  // falls back to the default settings'); null is for MovementOverride_Steps only.
  f.out().back().read = [read = std::move(f.out().back().read)](void* target, const engine::json& value,
                                                                engine::LoadContext& ctx) {
    if (value.is_null()) ctx.Fail("movement settings can't have null steps; leave the field out for none");
    read(target, value, ctx);
  };
  // A separate chain, because these fields must be added after the reader of steps has been
  // wrapped.
  f.Add("maxSpeedMultiplier", &S::maxSpeedMultiplier, {0, 100})
      .Add("maxTargetDistance", &S::maxTargetDistance, {0, 1e6})
      .Add("allowSlide", &S::allowSlide);
}

// Because absent override kinds leave their field alone, removing an override keeps the last value
// it copied.
void CharacterMovementSettings::Sys::OnUpdateInstance(CharacterMovementSettings& settings) {
  CharacterMovementSettingsUtils::UpdateSettings(settings);
}

void CharacterMovementSettings::ReactiveSys::OnEnable(CharacterMovementSettings& settings) {
  // A missing and an empty collection are treated alike, so settings that leave steps out of their
  // file also get the default gaits.
  if (!settings.steps || settings.steps->stepSequences.empty()) {
    // The collection is shared with the default settings, not copied. The default settings
    // themselves keep their own (they are the fallback).
    const CharacterManager* manager = FirstInstance<CharacterManager>::Object();
    const CharacterMovementSettings* defaults = manager ? manager->defaultMovementSettings.get() : nullptr;
    // From here on both point to one collection, so a change made through these settings also
    // changes the default gaits.
    if (defaults && defaults != &settings && defaults->steps) settings.steps = defaults->steps;
  }
  // Still null only when there were no default gaits to share. Code such as
  // UpdatePhysicsTargetState dereferences steps without a check, so an empty collection takes its
  // place.
  if (!settings.steps) settings.steps = std::make_shared<StepSequenceCollection>();
  // Comes last so that a steps override replaces the collection chosen above; run earlier, it
  // could be overwritten by the default.
  CharacterMovementSettingsUtils::UpdateSettings(settings);
}

template void engine::ComponentRegistry::Register<CharacterMovementSettings>();
template void SystemRegistry::Register<CharacterMovementSettings::ReactiveSys>(std::string_view);
template void SystemRegistry::Register<CharacterMovementSettings::Sys>(std::string_view);

}  // namespace kestrune
