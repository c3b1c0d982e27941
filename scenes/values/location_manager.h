/*
 * Defines where a scene can take place, the component that stores it and the names of the values.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/files/field_set.h"
#include "engine/platform/enum_names.h"
#include "framework/system/all_instances.h"

namespace kestrune {

enum class Location { Undefined = -1, Inside = 0, Outside = 1 };

// Scene-wide: where the running scene takes place, which location looks follow.
class LocationManager : public AutoSystemData<LocationManager> {
  KESTRUNE_COMPONENT(LocationManager, AutoSystemData<LocationManager>)

 public:
  static void DescribeFields(engine::FieldSet<LocationManager>& f);
  // A scene that sets nothing counts as Inside, not Undefined.
  Location currentLocation = Location::Inside;
};

}  // namespace kestrune

template <>
struct kestrune::engine::EnumNames<kestrune::Location> {
  using E = kestrune::Location;
  // A new Location needs an entry here and a larger array size; an unfilled entry would be an
  // empty name paired with 0, which is Inside.
  static constexpr std::array<std::pair<std::string_view, E>, 3> values{
      {{"Undefined", E::Undefined}, {"Inside", E::Inside}, {"Outside", E::Outside}}};
};
