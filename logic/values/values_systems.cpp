/*
 * Registers this directory's value nodes: their update systems with the given SystemRegistry,
 * their component types with the engine's ComponentRegistry. A new node needs an entry in both
 * functions, plus the matching explicit instantiations in its own source file.
 */
#include "logic/values/values_systems.h"

#include "engine/core/objects/component_registry.h"
#include "framework/system/system_registry.h"
#include "logic/values/do_math.h"
#include "logic/values/float_move_towards_value.h"
#include "logic/values/int_value_limiter.h"
#include "logic/values/map_value.h"
#include "logic/values/multiply_value.h"
#include "logic/values/value_mapping.h"

namespace kestrune {

void RegisterLogicValuesSystems(SystemRegistry& registry) {
  // Listed by the UpdateSystems numbers in the headers, 102 to 109 and then 116. Writers come
  // before their readers: mapping bounds before MapValue, the cap before IntValueLimiter.
  registry.Register(KESTRUNE_SYSTEM(MultiplyValue::Sys));
  registry.Register(KESTRUNE_SYSTEM(ValueMappingComponentSource::Sys));
  registry.Register(KESTRUNE_SYSTEM(MapValue::Sys));
  registry.Register(KESTRUNE_SYSTEM(MapValueWithCurve::Sys));
  registry.Register(KESTRUNE_SYSTEM(IntValueToIntValueMax::Sys));
  // Ahead of IntValueLimiter, so a sum computed this frame is capped in the same frame.
  registry.Register(KESTRUNE_SYSTEM(DoMath::Sys));
  registry.Register(KESTRUNE_SYSTEM(IntValueLimiter::Sys));
  registry.Register(KESTRUNE_SYSTEM(IntValueDifference::Sys));
  registry.Register(KESTRUNE_SYSTEM(FloatMoveTowardsValue::Sys));
}

void RegisterLogicValuesComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<DoMath>();
  ComponentRegistry::Register<FloatMoveTowardsValue>();
  ComponentRegistry::Register<IntValueDifference>();
  ComponentRegistry::Register<IntValueLimiter>();
  ComponentRegistry::Register<IntValueToIntValueMax>();
  ComponentRegistry::Register<MapValue>();
  ComponentRegistry::Register<MapValueWithCurve>();
  ComponentRegistry::Register<MultiplyValue>();
  // The one component here without a system: it only holds data for MapValue and
  // ValueMappingComponentSource.
  ComponentRegistry::Register<ValueMappingComponent>();
  ComponentRegistry::Register<ValueMappingComponentSource>();
}

}  // namespace kestrune
