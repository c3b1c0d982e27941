#include "engine/ui/ui_components.h"

#include "engine/core/component_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raycast_target.h"
#include "engine/ui/rect_transform.h"

namespace kestrune::engine {

void RegisterUiComponents() {
  ComponentRegistry::Register<Canvas>();
  ComponentRegistry::Register<RectTransform>();
  ComponentRegistry::Register<RaycastTarget>();
  ComponentRegistry::Register<Selectable>();
}

}  // namespace kestrune::engine
