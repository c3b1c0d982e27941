/*
 * Registers SiblingIndex with the engine's component registry when RegisterCollectionsComponents
 * is called.
 */
#include "engine/core/component_registry.h"
#include "framework/collections/sibling_index.h"
#include "framework/system/framework_systems.h"

namespace kestrune {

void RegisterCollectionsComponents() { engine::ComponentRegistry::Register<SiblingIndex>(); }

}  // namespace kestrune
