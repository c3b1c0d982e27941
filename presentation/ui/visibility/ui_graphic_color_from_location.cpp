/*
 * Colours a graphic and a text in black and white by the current location. The enable handler
 * applies the colours unconditionally, and the update system applies them again only when the
 * manager's location differs from the stored one. Both go through SetLocation, which keeps the
 * stored location in step with the colours.
 */
#include "presentation/ui/visibility/ui_graphic_color_from_location.h"

#include <stdexcept>

#include "engine/core/files/fields.h"
#include "engine/core/objects/component_registration.h"
#include "engine/core/objects/game_object.h"
#include "engine/platform/log.h"
#include "engine/ui/text/text.h"
#include "framework/system/system_registration.h"

namespace kestrune {

void UIGraphicColorFromLocation::DescribeFields(engine::FieldSet<UIGraphicColorFromLocation>& f) {
  f.Add("mode", &UIGraphicColorFromLocation::mode).Add("location", &UIGraphicColorFromLocation::location);
}

void UIGraphicColorFromLocation::SetLocation(Location newLocation) {
  constexpr engine::Color white{1, 1, 1, 1}, black{0, 0, 0, 1};
  // Any location other than Inside counts as outside.
  const engine::Color content = newLocation == Location::Inside ? white : black;
  const engine::Color background = newLocation == Location::Inside ? black : white;
  // In Background mode, Inside makes the graphic black and any other location makes it white. An
  // object with neither a graphic nor a text still has its location stored.
  if (auto* graphic = GetComponent<engine::Graphic>()) graphic->color = mode == Mode::Content ? content : background;
  if (auto* text = GetComponent<engine::Text>()) {
    text->faceColor = content;
    text->outlineColor = background;
  }
  location = newLocation;
}

void UIGraphicColorFromLocation::Sys::OnUpdateInstance(UIGraphicColorFromLocation& looks) {
  const LocationManager* manager = FirstInstance<LocationManager>::Object();
  if (!manager) throw std::runtime_error("UIGraphicColorFromLocation needs a LocationManager in the scene");
  // Changing mode alone does not recolour the graphic; that waits for the next location change or
  // enable.
  if (manager->currentLocation != looks.location) looks.SetLocation(manager->currentLocation);
}

// Runs inside whatever enabled the object (a scene load among them): a missing manager is logged.
void UIGraphicColorFromLocation::ReactiveSys::OnEnable(UIGraphicColorFromLocation& looks) {
  const LocationManager* manager = FirstInstance<LocationManager>::Object();
  if (!manager) {
    engine::Log::Error("UIGraphicColorFromLocation on " + looks.name() + " needs a LocationManager in the scene");
    return;
  }
  // No comparison here: the stored location starts as Inside before any colour has been applied,
  // so comparing would skip the first colouring of an object enabled inside.
  looks.SetLocation(manager->currentLocation);
}

template void engine::ComponentRegistry::Register<UIGraphicColorFromLocation>();
template void SystemRegistry::Register<UIGraphicColorFromLocation::Sys>(std::string_view);
template void SystemRegistry::Register<UIGraphicColorFromLocation::ReactiveSys>(std::string_view);

}  // namespace kestrune
