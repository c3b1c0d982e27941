#include "mechanics/schemes/schemes_systems.h"

#include "engine/core/component_registry.h"
#include "framework/system/system_registry.h"
#include "mechanics/schemes/input_falling_characters.h"

namespace kestrune {

void RegisterSchemesSystems(SystemRegistry& registry) { (void)registry; }

void RegisterSchemesComponents() { engine::ComponentRegistry::Register<Input_FallingCharacters>(); }

}  // namespace kestrune
