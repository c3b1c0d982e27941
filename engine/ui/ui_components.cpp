/*
 * Makes the user-interface component types known to the ComponentRegistry, with one Register call
 * for each concrete type. The widgets' own source files explicitly instantiate Register for their
 * types, so this file needs just the headers that declare them.
 */
#include "engine/ui/ui_components.h"

#include "engine/core/objects/component_registry.h"
#include "engine/ui/layout/aspect_ratio_fitter.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/layout/horizontal_layout_group.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/mask.h"
#include "engine/ui/widgets/raw_image.h"
#include "engine/ui/widgets/raycast_target.h"
#include "engine/ui/layout/rect_transform.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/toggle.h"

namespace kestrune::engine {

void RegisterUiComponents() {
  ComponentRegistry::Register<Canvas>();
  ComponentRegistry::Register<RectTransform>();
  // Graphic has no call of its own, though Image, RawImage and Text derive from it.
  ComponentRegistry::Register<RaycastTarget>();
  ComponentRegistry::Register<Selectable>();
  ComponentRegistry::Register<Image>();
  ComponentRegistry::Register<RawImage>();
  ComponentRegistry::Register<AspectRatioFitter>();
  ComponentRegistry::Register<Text>();
  ComponentRegistry::Register<Button>();
  ComponentRegistry::Register<Toggle>();
  ComponentRegistry::Register<Mask>();
  // Derives from Component, not from Mask, so the line above does not cover it; both types come
  // from mask.h.
  ComponentRegistry::Register<SoftMask>();
  ComponentRegistry::Register<EventSystem>();
  ComponentRegistry::Register<HorizontalLayoutGroup>();
  ComponentRegistry::Register<ContentSizeFitter>();
  ComponentRegistry::Register<ScrollRect>();
}

}  // namespace kestrune::engine
