#include "mechanics/interactions/mechanics_systems.h"

#include "engine/core/component_registry.h"
#include "framework/system/system_registry.h"
#include "mechanics/character_parts/talking_object.h"

namespace kestrune {

// None of the mechanics' systems is built yet: their places hold placeholders.
void RegisterMechanicsSystems(SystemRegistry& /*registry*/) {}

void RegisterMechanicsComponents() {
  namespace ComponentRegistry = engine::ComponentRegistry;
  ComponentRegistry::Register<TalkingObject>();
}

}  // namespace kestrune
