#include "mechanics/schemes/schemes_systems.h"

#include "engine/core/component_registry.h"
#include "framework/system/system_registry.h"
#include "mechanics/schemes/input_point_to_closest.h"
#include "mechanics/schemes/input_that_way.h"
#include "mechanics/schemes/input_this_way.h"
#include "mechanics/schemes/input_two_dir_pointing.h"
#include "mechanics/schemes/input_two_dir_pointing_simple.h"

namespace kestrune {

void RegisterSchemesSystems(SystemRegistry& registry) { (void)registry; }

void RegisterSchemesComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<Input_ThisWay>();
  ComponentRegistry::Register<Input_ThatWay>();
  ComponentRegistry::Register<Input_TwoDirPointing>();
  ComponentRegistry::Register<Input_TwoDirPointingSimple>();
  ComponentRegistry::Register<Input_PointToClosest>();
}

}  // namespace kestrune
