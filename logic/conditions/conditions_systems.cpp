/*
 * Puts the condition feature into the two registries: the systems into the SystemRegistry passed
 * in, the component types into engine::ComponentRegistry. The systems are listed in stages, from
 * the reset and default values through the conditions and the filters to the consumers. That order
 * carries the data flow: a BoolValue gets its starting value, conditions narrow it, filters and
 * groups work on the result, and consumers act on it. Each type with a ::Sys line in the first
 * function also has its component line in the second, so a new condition needs both.
 */
#include "logic/conditions/conditions_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "logic/conditions/action_start_count_to_int.h"
#include "logic/conditions/bool_filters.h"
#include "logic/conditions/condition_channel.h"
#include "logic/conditions/condition_characters.h"
#include "logic/conditions/condition_compare.h"
#include "logic/conditions/condition_consumers.h"
#include "logic/conditions/condition_dive.h"
#include "logic/conditions/condition_input.h"
#include "logic/conditions/condition_objects.h"
#include "logic/conditions/condition_slots.h"
#include "logic/conditions/condition_squeeze.h"
#include "logic/conditions/condition_streams.h"
#include "logic/conditions/condition_swim.h"
#include "logic/conditions/condition_waves.h"
#include "logic/conditions/gameplay_condition_group.h"

namespace kestrune {

void RegisterConditionsSystems(SystemRegistry& registry) {
  // UpdateSystems 100.
  registry.Register(KESTRUNE_SYSTEM(ActionStartCountToInt::Sys));
  // UpdateSystems 293-330: reset, defaults, the conditions, then the filters and groups.
  registry.Register(KESTRUNE_SYSTEM(GameplayConditionResetSystem));
  // The starting value has to be in place before the first condition runs: ConditionSystem can
  // turn a BoolValue false but never back to true.
  registry.Register(KESTRUNE_SYSTEM(GameplayConditionDefaultValueSystem));
  // From here on the conditions combine by AND, so those built on ConditionSystem give the same
  // BoolValue in whatever order they run. The lines still follow the UpdateSystems numbers.
  registry.Register(KESTRUNE_SYSTEM(Condition_CompareIntValue::Sys));
  registry.Register(KESTRUNE_SYSTEM(Condition_CompareFloatValue::Sys));
  registry.Register(KESTRUNE_SYSTEM(Condition_FromSlotsEmpty::Sys));
  registry.Register(KESTRUNE_SYSTEM(Condition_FromSlotEmpty::Sys));
  registry.Register(KESTRUNE_SYSTEM(Condition_AllCharactersAreIdle::Sys));
  registry.Register(KESTRUNE_SYSTEM(Condition_AllCharactersAreInState::Sys));
  registry.Register(KESTRUNE_SYSTEM(Condition_AllCharactersOnScreen::Sys));
  registry.Register(KESTRUNE_SYSTEM(Condition_AnyCharactersOnScreen::Sys));
  registry.Register(KESTRUNE_SYSTEM(Condition_CharactersOnScreenHaveNoIntent::Sys));
  registry.Register(KESTRUNE_SYSTEM(Condition_AllCharactersHaveNoIntent::Sys));
  // The condition types from condition_objects.h are spread over this stage and not kept together,
  // because the list goes by update number and not by header.
  registry.Register(KESTRUNE_SYSTEM(Condition_SceneFinishedPrewarming::Sys));
  registry.Register(KESTRUNE_SYSTEM(Condition_ActionIsFinished::Sys));
  registry.Register(KESTRUNE_SYSTEM(Condition_FinishedState::Sys));
  registry.Register(KESTRUNE_SYSTEM(Condition_SqueezeIsStuck::Sys));
  registry.Register(KESTRUNE_SYSTEM(Condition_GeometryShapeIsInside::Sys));
  registry.Register(KESTRUNE_SYSTEM(Condition_NoInputPressed::Sys));
  registry.Register(KESTRUNE_SYSTEM(Condition_GroupIsEmpty::Sys));
  registry.Register(KESTRUNE_SYSTEM(Condition_ChannelIsOpen::Sys));
  registry.Register(KESTRUNE_SYSTEM(Condition_SpawningFinished::Sys));
  registry.Register(KESTRUNE_SYSTEM(Condition_SpawnCountZero::Sys));
  registry.Register(KESTRUNE_SYSTEM(Condition_HoleGroupAllEmpty::Sys));
  // Its answer depends on how often it is evaluated, since each evaluation replaces lastCount. A
  // second run in a frame would erase the change.
  registry.Register(KESTRUNE_SYSTEM(Condition_IntValueChanged::Sys));
  // Counting from the reset at 293, this is the 25th line, which gives 317, the number noted in
  // condition_swim.h.
  registry.Register(KESTRUNE_SYSTEM(Condition_FromSwimState::Sys));
  registry.Register(KESTRUNE_SYSTEM(Condition_ObjectNotNull::Sys));
  registry.Register(KESTRUNE_SYSTEM(Condition_SlotTrackerState::Sys));
  registry.Register(KESTRUNE_SYSTEM(Condition_WaveIsEmpty::Sys));
  registry.Register(KESTRUNE_SYSTEM(Condition_InputPressed::Sys));
  registry.Register(KESTRUNE_SYSTEM(Condition_GroupHasRagdoll::Sys));
  registry.Register(KESTRUNE_SYSTEM(Condition_IsDivingUp::Sys));
  // Uses its own system and not ConditionSystem, but it also ANDs into the BoolValue, so it
  // belongs after the defaults and before the filters.
  registry.Register(KESTRUNE_SYSTEM(Condition_IsTurningStreamInteractive::Sys));
  // The filters and groups follow the conditions: read any earlier, a BoolValue could still be
  // true only because a later condition had not yet been ANDed in.
  registry.Register(KESTRUNE_SYSTEM(GameplayConditionGroupPreLatchSystem));
  registry.Register(KESTRUNE_SYSTEM(BoolValueInverterSystem));
  registry.Register(KESTRUNE_SYSTEM(BoolValueLatch::Sys));  // runs at 327 and again at 330
  registry.Register(KESTRUNE_SYSTEM(BoolValueDelayed::Sys));
  registry.Register(KESTRUNE_SYSTEM(GameplayConditionGroupSystem));
  // UpdateSystems 331-340: the consumers.
  registry.Register(KESTRUNE_SYSTEM(GameplayConditionToSound::Sys));
  registry.Register(KESTRUNE_SYSTEM(GameplayConditionToOpenSlot::Sys));
  registry.Register(KESTRUNE_SYSTEM(GameplayConditionToAutoFlutsch::Sys));
  // Fourth of the consumers that start at 331, hence 334. It copies settings according to the bool
  // it reads, so running before the conditions would act on an unfinished value.
  registry.Register(KESTRUNE_SYSTEM(GameplayConditionToVortexDownForce::Sys));
  registry.Register(KESTRUNE_SYSTEM(GameplayConditionToObjectActiveState::Sys));
  registry.Register(KESTRUNE_SYSTEM(GameplayConditionToComponentEnabledState::Sys));
  registry.Register(KESTRUNE_SYSTEM(GameplayConditionToPhysicsBody1DFixed::Sys));
  registry.Register(KESTRUNE_SYSTEM(GameplayConditionToSceneFinished::Sys));
  registry.Register(KESTRUNE_SYSTEM(GameplayConditionToActionRequest::Sys));
  registry.Register(KESTRUNE_SYSTEM(GameplayConditionToFloat::Sys));
}

// Takes no registry argument, unlike the function above, because component types go into the
// engine-wide functions of engine::ComponentRegistry.
void RegisterConditionsComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  // ComponentRegistry is a namespace alias local to this function, so these are calls to a free
  // function template.
  ComponentRegistry::Register<ActionStartCountToInt>();
  // Not each component has a nested Sys: DefaultBoolValue, BoolValueInverter and
  // GameplayConditionGroup have no ::Sys line above, where standalone systems such as
  // BoolValueInverterSystem are registered.
  ComponentRegistry::Register<DefaultBoolValue>();
  ComponentRegistry::Register<BoolValueInverter>();
  ComponentRegistry::Register<BoolValueLatch>();
  ComponentRegistry::Register<BoolValueDelayed>();
  ComponentRegistry::Register<GameplayConditionGroup>();
  ComponentRegistry::Register<Condition_CompareIntValue>();
  ComponentRegistry::Register<Condition_CompareFloatValue>();
  ComponentRegistry::Register<Condition_FromSlotsEmpty>();
  ComponentRegistry::Register<Condition_FromSlotEmpty>();
  ComponentRegistry::Register<Condition_AllCharactersAreIdle>();
  ComponentRegistry::Register<Condition_AllCharactersAreInState>();
  ComponentRegistry::Register<Condition_AllCharactersOnScreen>();
  ComponentRegistry::Register<Condition_AnyCharactersOnScreen>();
  ComponentRegistry::Register<Condition_CharactersOnScreenHaveNoIntent>();
  ComponentRegistry::Register<Condition_AllCharactersHaveNoIntent>();
  // The code behind this call is instantiated in condition_objects.cpp, as it is for the other
  // conditions of that file.
  ComponentRegistry::Register<Condition_SceneFinishedPrewarming>();
  ComponentRegistry::Register<Condition_ActionIsFinished>();
  ComponentRegistry::Register<Condition_FinishedState>();
  ComponentRegistry::Register<Condition_SqueezeIsStuck>();
  ComponentRegistry::Register<Condition_GeometryShapeIsInside>();
  ComponentRegistry::Register<Condition_NoInputPressed>();
  ComponentRegistry::Register<Condition_GroupIsEmpty>();
  ComponentRegistry::Register<Condition_ChannelIsOpen>();
  ComponentRegistry::Register<Condition_SpawningFinished>();
  ComponentRegistry::Register<Condition_SpawnCountZero>();
  ComponentRegistry::Register<Condition_HoleGroupAllEmpty>();
  // This list does not follow the update numbers: the turning stream condition comes before
  // Condition_FromSwimState here but after it among the systems.
  ComponentRegistry::Register<Condition_IsTurningStreamInteractive>();
  ComponentRegistry::Register<Condition_FromSwimState>();
  // Sits next to the swim condition that shares its header, although its system runs with the
  // consumers.
  ComponentRegistry::Register<GameplayConditionToVortexDownForce>();
  ComponentRegistry::Register<Condition_IntValueChanged>();
  ComponentRegistry::Register<Condition_ObjectNotNull>();
  ComponentRegistry::Register<Condition_SlotTrackerState>();
  ComponentRegistry::Register<Condition_WaveIsEmpty>();
  ComponentRegistry::Register<Condition_InputPressed>();
  ComponentRegistry::Register<Condition_GroupHasRagdoll>();
  ComponentRegistry::Register<Condition_IsDivingUp>();
  ComponentRegistry::Register<GameplayConditionToSound>();
  ComponentRegistry::Register<GameplayConditionToOpenSlot>();
  ComponentRegistry::Register<GameplayConditionToAutoFlutsch>();
  ComponentRegistry::Register<GameplayConditionToObjectActiveState>();
  ComponentRegistry::Register<GameplayConditionToComponentEnabledState>();
  ComponentRegistry::Register<GameplayConditionToPhysicsBody1DFixed>();
  ComponentRegistry::Register<GameplayConditionToSceneFinished>();
  ComponentRegistry::Register<GameplayConditionToActionRequest>();
  ComponentRegistry::Register<GameplayConditionToFloat>();
}

}  // namespace kestrune
