/*
 * Enters the logging components in the engine's component registry, using the Register
 * instantiations that stand at the end of the neighbouring sources.
 */
#include "engine/core/objects/component_registry.h"
#include "framework/logging/debug_output.h"
#include "framework/logging/simple_screenshot.h"
#include "framework/logging/todo.h"
#include "framework/system/framework_systems.h"

namespace kestrune {

void RegisterLoggingComponents() {
  engine::ComponentRegistry::Register<DebugOutput>();
  engine::ComponentRegistry::Register<Todo>();
  engine::ComponentRegistry::Register<SimpleScreenshot>();
}

}  // namespace kestrune
