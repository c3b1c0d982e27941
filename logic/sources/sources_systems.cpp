/*
 * Enters the value sources and consumers of this directory in the two registries. One function
 * lists the nested systems that do the work per frame, the other the component types that hold the
 * data. Both lists name the same types in the same order, which makes them easy to compare. A type
 * added to one belongs in the other too, since a system without its component, or a component
 * without its system, is only half registered.
 */
#include "logic/sources/sources_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "logic/sources/count_sources.h"
#include "logic/sources/float_value_consumers.h"
#include "logic/sources/int_value_to_keep_group_count.h"
#include "logic/sources/int_value_to_spawn_count.h"
#include "logic/sources/position_1d_to_float_value.h"
#include "logic/sources/position_sources.h"
#include "logic/sources/range_values.h"
#include "logic/sources/reset_int_if_end_reached.h"
#include "logic/sources/shared_pointing_angle_to_float.h"
#include "logic/sources/stopwatch.h"
#include "logic/sources/time_counter.h"
#include "logic/sources/time_sources.h"

namespace kestrune {

void RegisterSourcesSystems(SystemRegistry& registry) {
  // The selector writes Stopwatch::speed and the stopwatch reads it. Run in this order, a changed
  // bool acts on the clock in the same frame; the other way round it would act one frame late.
  registry.Register(KESTRUNE_SYSTEM(StopwatchSelectSpeed::Sys));
  registry.Register(KESTRUNE_SYSTEM(Stopwatch::Sys));
  registry.Register(KESTRUNE_SYSTEM(TimeCounter::Sys));
  registry.Register(KESTRUNE_SYSTEM(Position1DToFloatValue::Sys));
  registry.Register(KESTRUNE_SYSTEM(PositionToFloatValue::Sys));
  registry.Register(KESTRUNE_SYSTEM(RectToFloatValue::Sys));
  registry.Register(KESTRUNE_SYSTEM(SharedPointingAngleToFloat::Sys));
  registry.Register(KESTRUNE_SYSTEM(TimeToFloat::Sys));
  registry.Register(KESTRUNE_SYSTEM(LastInputTimeToFloat::Sys));
  registry.Register(KESTRUNE_SYSTEM(BoundsActionResultCountAddToInt::Sys));
  registry.Register(KESTRUNE_SYSTEM(TimeCounterToIntValue::Sys));
  registry.Register(KESTRUNE_SYSTEM(CharacterGroupCountToInt::Sys));
  registry.Register(KESTRUNE_SYSTEM(CharacterGroupCountOnScreenToInt::Sys));
  registry.Register(KESTRUNE_SYSTEM(RectanglePackingCountToInt::Sys));
  registry.Register(KESTRUNE_SYSTEM(PositionCountToInt::Sys));
  registry.Register(KESTRUNE_SYSTEM(CalculateDistance::Sys));
  // Consumes an IntValue, so it belongs after the systems that fill one. Run earlier, it would
  // pass on the integer of the previous frame.
  registry.Register(KESTRUNE_SYSTEM(IntValueToSpawnCount::Sys));
  registry.Register(KESTRUNE_SYSTEM(IntValueToKeepGroupCount::Sys));
  registry.Register(KESTRUNE_SYSTEM(FloatValueLerpPosition::Sys));
  registry.Register(KESTRUNE_SYSTEM(DestroyedCharactersToInt::Sys));
  // Listed after IntValueToSpawnCount: in that order a spawn count is still taken from the integer
  // before the integer goes back to 0.
  registry.Register(KESTRUNE_SYSTEM(ResetIntIfEndReached::Sys));
  registry.Register(KESTRUNE_SYSTEM(FloatValueToSceneAngle::Sys));
  // Writes the range that RangeToIntValue measures, so the two have to keep this order for the
  // integer to match the current ends.
  registry.Register(KESTRUNE_SYSTEM(FloatValuesToRange::Sys));
  registry.Register(KESTRUNE_SYSTEM(RangeToIntValue::Sys));
  registry.Register(KESTRUNE_SYSTEM(FloatValueToGroupCharacterRadius::Sys));
  registry.Register(KESTRUNE_SYSTEM(FloatValueToTimeCounterInterval::Sys));
  registry.Register(KESTRUNE_SYSTEM(FloatValueToZoom::Sys));
}

// Takes no registry argument, unlike the function above, because the component registry is a
// namespace of functions rather than an object passed in.
void RegisterSourcesComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  // Types such as Stopwatch and TimeCounter instantiate their Register template explicitly at the
  // end of their own .cpp file, and these calls link to that. A new type needs the same two
  // instantiations there, one for the component and one for its Sys.
  ComponentRegistry::Register<StopwatchSelectSpeed>();
  ComponentRegistry::Register<Stopwatch>();
  ComponentRegistry::Register<TimeCounter>();
  ComponentRegistry::Register<Position1DToFloatValue>();
  ComponentRegistry::Register<PositionToFloatValue>();
  ComponentRegistry::Register<RectToFloatValue>();
  ComponentRegistry::Register<SharedPointingAngleToFloat>();
  ComponentRegistry::Register<TimeToFloat>();
  ComponentRegistry::Register<LastInputTimeToFloat>();
  ComponentRegistry::Register<BoundsActionResultCountAddToInt>();
  ComponentRegistry::Register<TimeCounterToIntValue>();
  ComponentRegistry::Register<CharacterGroupCountToInt>();
  ComponentRegistry::Register<CharacterGroupCountOnScreenToInt>();
  ComponentRegistry::Register<RectanglePackingCountToInt>();
  ComponentRegistry::Register<PositionCountToInt>();
  ComponentRegistry::Register<CalculateDistance>();
  ComponentRegistry::Register<IntValueToSpawnCount>();
  ComponentRegistry::Register<IntValueToKeepGroupCount>();
  ComponentRegistry::Register<FloatValueLerpPosition>();
  ComponentRegistry::Register<DestroyedCharactersToInt>();
  ComponentRegistry::Register<ResetIntIfEndReached>();
  ComponentRegistry::Register<FloatValueToSceneAngle>();
  ComponentRegistry::Register<FloatValuesToRange>();
  ComponentRegistry::Register<RangeToIntValue>();
  ComponentRegistry::Register<FloatValueToGroupCharacterRadius>();
  ComponentRegistry::Register<FloatValueToTimeCounterInterval>();
  ComponentRegistry::Register<FloatValueToZoom>();
}

}  // namespace kestrune
