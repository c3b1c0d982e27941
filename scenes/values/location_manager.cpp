/*
 * Describes and registers the component that holds the scene's location, with currentLocation as
 * its one described field.
 */
#include "scenes/values/location_manager.h"

#include "engine/core/objects/component_registration.h"
#include "engine/core/files/fields.h"

namespace kestrune {

void LocationManager::DescribeFields(engine::FieldSet<LocationManager>& f) {
  f.Add("currentLocation", &LocationManager::currentLocation);
}

template void engine::ComponentRegistry::Register<LocationManager>();

}  // namespace kestrune
